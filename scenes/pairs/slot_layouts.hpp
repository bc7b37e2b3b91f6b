// The board grid, its four slot layouts and the card slots `l1x`..`l18x`, `l1y`..`l18y`
// that a layout gives a board.
#pragma once

#include <array>

#include "engine/random.hpp"
#include "scenes/pairs/pairs_board_row.hpp"

namespace pairs {

inline constexpr int kCards = 18;
inline constexpr int kPairs = 9;

// Three columns and six rows of cell centres; a 350 × 100 card leaves 20 points to
// each neighbour.
inline constexpr std::array<double, 3> kGridColumns{420, 790, 1160};
inline constexpr std::array<double, 6> kGridRows{80, 200, 320, 440, 560, 680};

// `kSlotLayouts[n][row][column]` is the card that lies in that cell under slot layout n.
// Layout 0 stacks each pair in one column (card 2k − 1 above card 2k); layouts 1 to 3
// are the shuffled boards' three fixed arrangements.
using SlotLayout = std::array<std::array<int, 3>, 6>;
extern const std::array<SlotLayout, 4> kSlotLayouts;

// The card slots of one board: card i stands at (`lx[i]`, `ly[i]`), i from 1 to 18
// (`l1x`, `l1y` to `l18x`, `l18y`); index 0 is unused.
struct CardSlots {
    int layout = 0;  // the slot layout they come from
    std::array<double, kCards + 1> lx{};
    std::array<double, kCards + 1> ly{};
};

// The 36 card slots of layout `n`.
CardSlots slotLayout(int n);

// The slots for `mode`: layout 0 when fixed; when shuffled, layout 1, 2 or 3, drawn with
// the generator freshly seeded from the clock's whole second.
CardSlots drawSlotLayout(LayoutMode mode, engine::Random& random);

}  // namespace pairs
