// The unit-4 scene: an equation picture with a question mark, a button that writes
// the factors in column form, a second button that opens the tray, and the products
// and the answer placed with digit tiles.
#pragma once

#include "scenes/column/column_puzzle.hpp"
#include "scenes/column/guided_hints.hpp"

namespace column {

class EquationPuzzle : public ColumnPuzzle {
public:
    // The module set-up: loads the press sound of the two buttons.
    EquationPuzzle(frame::Frame& frame, const ColumnProblem& row);
    void create(Node view) override;

    const GuidedHints& hints() const { return hints_; }
    Node trayButton() const { return trayButton_; }
    Node equationPicture() const { return equationPicture_; }
    Node questionMark() const { return questionMark_; }
    Node carryMark() const { return board_.carryMark(); }

private:
    void oneButtonPressed(const engine::Touch& t);
    void oneButton2Pressed(const engine::Touch& t);
    void accept(int slot, int digit) override;
    void showSecondRuleLine();
    void startSuccessSequence();
    bool marked(const std::vector<PlacementMark>& marks, int slot) const;

    GuidedHints hints_{engine_, row_, layout_, board_, tray_};
    Node equationPicture_, questionMark_, trayButton_;
    bool box1Raised_ = false;
    engine::SoundId pageFlip_ = engine::kNoSound;
};

}  // namespace column
