/*
 * Moves the target boxes from slot group to slot group and repaints the hint tints to match. Each
 * new group clears the factor and tile tints before setting its own, so no record of the previous
 * group is kept. The one state that lasts is box 2's lost tint, which notePlaced has to set before
 * advanceHints repaints the boxes.
 */
#include "scenes/column/guided_hints.hpp"

#include <algorithm>

namespace column {

namespace {

// The comparison is exact, so a row's point has to give the slot's very coordinates.
bool samePoint(engine::Point a, engine::Point b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// Group numbers start at 1. In a listed group the boxes trade places, so box 1 takes the tens slot
// and box 2 the ones.
bool GuidedHints::swapped(int k) const {
    return std::find(row_.swappedBoxGroups.begin(), row_.swappedBoxGroups.end(), k) != row_.swappedBoxGroups.end();
}

void GuidedHints::makeBoxes(Node view) {
    // Made before the first product's slots: box 1 on its ones slot, box 2 on its tens
    // cell even where the first product has one digit but a later one has two.
    const engine::Point ones{columnX(0), kProductRowY[0]};
    const engine::Point tens{columnX(1), kProductRowY[0]};
    const bool swap = swapped(1);
    box1_ = engine_.display.newImage(view, "empty.png", swap ? tens.x : ones.x, swap ? tens.y : ones.y, 100, 100);
    box1_.setName("targetBox1");
    // With only one-digit products, as in 12 x 2, box 2 is never made and its node stays empty.
    if (layout_.hasTwoDigitProduct()) {
        box2_ = engine_.display.newImage(view, "empty.png", swap ? ones.x : tens.x, swap ? ones.y : tens.y, 100, 100);
        box2_.setName("targetBox2");
    }
}

void GuidedHints::tintBoxes() {
    box1_.setTint(hintColor());
    if (!box2LostHint_) box2_.setTint(hintColor());
}

// For 27 x 3, group 1 is 7 x 3 = 21: the factors 7 and 3 and the tiles 1 and 2 take the hint
// colour. A group that is not a product tints no factor, only its tiles and the boxes.
void GuidedHints::tintGroup(int k) {
    for (std::size_t i = 0; i < layout_.factors.size(); ++i)
        board_.factorPicture(static_cast<int>(i)).setTint(kUntinted);
    for (int d = 0; d < 10; ++d) tray_.tile(d).setTint(kUntinted);
    const SlotGroup& g = layout_.group(k);
    if (g.kind == GroupKind::Product) {
        board_.factorAt(BoardRow::Multiplicand, g.multiplicandColumn).setTint(hintColor());
        board_.factorAt(BoardRow::Multiplier, g.multiplierColumn).setTint(hintColor());
    }
    for (int s : g.slots) tray_.tile(layout_.slots[static_cast<std::size_t>(s)].digit).setTint(hintColor());
    tintBoxes();
}

void GuidedHints::showFirstHints() { tintGroup(1); }

void GuidedHints::notePlaced(int slot) {
    const BoardSlot& s = layout_.slots.at(static_cast<std::size_t>(slot));
    if (row_.box2UntintedBy && samePoint(*row_.box2UntintedBy, s.point)) {
        // The flag is never cleared, so box 2 stays untinted through every later group.
        box2LostHint_ = true;
        box2_.setTint(kUntinted);
    }
}

void GuidedHints::advanceHints(int k) {
    const SlotGroup& g = layout_.group(k);
    // A group lists its ones slot first and its tens slot last; with a single slot both are the
    // same.
    const engine::Point ones = layout_.slots[static_cast<std::size_t>(g.slots.front())].point;
    if (g.size() == 2) {
        const engine::Point tens = layout_.slots[static_cast<std::size_t>(g.slots.back())].point;
        const bool swap = swapped(k);
        box1_.setPos(swap ? tens.x : ones.x, swap ? tens.y : ones.y);
        box2_.setPos(swap ? ones.x : tens.x, swap ? ones.y : tens.y);
    } else {
        // Box 2 rests where it stood.
        box1_.setPos(ones.x, ones.y);
    }
    tintGroup(k);
}

void GuidedHints::hideBoxes() {
    box1_.hide();
    box2_.hide();
}

}  // namespace column
