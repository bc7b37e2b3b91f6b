#include "scenes/column/placement_order.hpp"

namespace column {

PlacementOrder::PlacementOrder(const BoardLayout& layout)
    : layout_(layout), filled_(layout.slots.size(), false), orderFlag_(layout.slots.size(), false) {}

int PlacementOrder::openGroup() const {
    for (const SlotGroup& g : layout_.groups)
        if (counter_ >= g.start && counter_ < g.start + g.size())
            return layout_.slots.at(static_cast<std::size_t>(g.slots.front())).slotGroup;
    return 0;
}

bool PlacementOrder::slotOpen(int slot) const {
    if (slot < 0 || slot >= slotCount() || filled(slot)) return false;
    const SlotGroup& g = layout_.group(layout_.slots[static_cast<std::size_t>(slot)].slotGroup);
    // Every slot before the group is filled exactly when the counter has reached the
    // group's start, so an open group and an empty slot say all the guards need: the
    // second digit of a product is only ever the slot its first did not take.
    return counter_ >= g.start && counter_ < g.start + g.size();
}

Moments PlacementOrder::notePlacement(int slot) {
    Moments m;
    const BoardSlot& s = layout_.slots.at(static_cast<std::size_t>(slot));
    const SlotGroup& g = layout_.group(s.slotGroup);
    if (g.kind == GroupKind::Product && g.size() == 2 && counter_ == g.start) {
        orderFlag_[static_cast<std::size_t>(slot)] = true;
        m.firstOfTwo = true;
    }
    filled_[static_cast<std::size_t>(slot)] = true;
    ++counter_;
    if (counter_ == g.start + g.size()) {
        m.completesGroup = true;
        if (s.slotGroup < static_cast<int>(layout_.groups.size())) m.opensGroup = s.slotGroup + 1;
        m.completesLastProductRow = s.slotGroup == layout_.lastProductGroup;
    }
    m.lastPlacement = counter_ == slotCount();
    if (s.row == BoardRow::Result && layout_.columnTotals.at(static_cast<std::size_t>(s.column)) >= 10)
        m.carryColumn = s.column;
    return m;
}

}  // namespace column
