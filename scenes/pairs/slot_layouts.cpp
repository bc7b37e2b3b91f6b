/*
 * Turns a layout, stored by grid cell, into coordinates indexed by card number. drawSlotLayout
 * chooses the layout number, and slotLayout walks that layout's cells to fill the slots.
 */
#include "scenes/pairs/slot_layouts.hpp"

namespace pairs {

// Each layout must hold every number from 1 to 18 once; a card left out would keep the slot (0,
// 0).
const std::array<SlotLayout, 4> kSlotLayouts{{
    {{{1, 3, 5}, {2, 4, 6}, {7, 9, 11}, {8, 10, 12}, {13, 15, 17}, {14, 16, 18}}},
    {{{11, 13, 15}, {2, 4, 6}, {17, 8, 1}, {9, 10, 12}, {3, 5, 7}, {14, 16, 18}}},
    {{{10, 5, 3}, {12, 14, 16}, {7, 9, 11}, {18, 1, 2}, {13, 17, 8}, {4, 6, 15}}},
    {{{5, 10, 16}, {12, 14, 3}, {7, 15, 11}, {18, 1, 2}, {13, 6, 8}, {4, 17, 9}}},
}};

CardSlots slotLayout(int n) {
    CardSlots slots;
    slots.layout = n;
    const SlotLayout& layout = kSlotLayouts.at(static_cast<std::size_t>(n));
    for (std::size_t row = 0; row < kGridRows.size(); ++row) {
        for (std::size_t column = 0; column < kGridColumns.size(); ++column) {
            // In layout 1 the cell at row 2, column 0 holds 17, so card 17 gets the point (420,
            // 320).
            const auto card = static_cast<std::size_t>(layout[row][column]);
            slots.lx[card] = kGridColumns[column];
            slots.ly[card] = kGridRows[row];
        }
    }
    return slots;
}

CardSlots drawSlotLayout(LayoutMode mode, engine::Random& random) {
    int n = 0;
    if (mode == LayoutMode::Shuffled) {
        // Two shuffled boards built within the same second therefore get the same layout.
        random.seedFromClock();
        n = random.uniform(3);
    }
    return slotLayout(n);
}

}  // namespace pairs
