// The order in which the board takes its digits: slot groups open one after another,
// the slots of the open group fill in any order, and the answer fills from right to
// left. One counter of accepted placements decides which group is open.
#pragma once

#include <optional>
#include <vector>

#include "scenes/column/slot_rule.hpp"

namespace column {

// What one accepted placement marks.
struct Moments {
    bool firstOfTwo = false;  // the first digit of a two-digit product; its group stays open
    bool completesGroup = false;
    int opensGroup = 0;  // the group that opens now, 0 for none
    bool completesLastProductRow = false;
    bool lastPlacement = false;
    std::optional<int> carryColumn;  // a placed answer digit whose column total reaches 10
};

class PlacementOrder {
public:
    explicit PlacementOrder(const BoardLayout& layout);

    // True when `slot` is an empty slot of the open group.
    bool slotOpen(int slot) const;
    // Records an accepted placement on `slot`, which `slotOpen` admitted.
    Moments notePlacement(int slot);

    int placementCounter() const { return counter_; }
    // The open group's number, 0 once the last placement is made.
    int openGroup() const;
    bool filled(int slot) const { return filled_.at(static_cast<std::size_t>(slot)); }
    // Raised on the slot that took the first placement of a two-digit product.
    bool orderFlag(int slot) const { return orderFlag_.at(static_cast<std::size_t>(slot)); }
    int slotCount() const { return static_cast<int>(filled_.size()); }

private:
    const BoardLayout& layout_;
    int counter_ = 0;
    std::vector<bool> filled_;
    std::vector<bool> orderFlag_;
};

}  // namespace column
