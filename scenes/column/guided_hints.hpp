// The target boxes that stand on the slots of the open group, and in guided mode the
// yellow tint on those boxes, on the two factor digits being multiplied and on the
// tiles of the digits still to place. Unguided mode runs the same steps with the
// untinted colour, so its boxes move alike and nothing turns yellow.
#pragma once

#include "scenes/column/column_board.hpp"
#include "scenes/column/column_problem.hpp"
#include "scenes/column/digit_tray.hpp"

namespace column {

class GuidedHints {
public:
    GuidedHints(engine::Engine& engine, const ColumnProblem& row, const BoardLayout& layout, ColumnBoard& board,
                DigitTray& tray)
        : engine_(engine), row_(row), layout_(layout), board_(board), tray_(tray) {}

    // Box 1 on the first product's ones slot and, where some product has two digits,
    // box 2 on its tens slot; both shown and untinted.
    void makeBoxes(Node view);
    // The trayButton's hint step: slot group 1's hints take the tint.
    void showFirstHints();
    // A placement filled `slot` (its tile's tint is already cleared).
    void notePlaced(int slot);
    // Slot group `k` opens: its hints become the tinted set and the boxes move onto it.
    void advanceHints(int k);
    void hideBoxes();

    Node box1() const { return box1_; }
    Node box2() const { return box2_; }

private:
    engine::Color hintColor() const { return row_.mode == Mode::Guided ? kHintTint : kUntinted; }
    bool swapped(int k) const;
    void tintGroup(int k);
    void tintBoxes();

    engine::Engine& engine_;
    const ColumnProblem& row_;
    const BoardLayout& layout_;
    ColumnBoard& board_;
    DigitTray& tray_;
    Node box1_, box2_;
    bool box2LostHint_ = false;
};

}  // namespace column
