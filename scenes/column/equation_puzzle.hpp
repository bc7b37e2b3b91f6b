// The unit-4 scene: an equation picture with a question mark, a button that writes
// the factors in column form, a second button that opens the tray, and the products
// and the answer placed with digit tiles.
#pragma once

#include "column_board.hpp"
#include "column_problem.hpp"
#include "digit_tray.hpp"
#include "frame/frame.hpp"
#include "guided_hints.hpp"
#include "placement_order.hpp"

namespace column {

// Tray, tile homes and scales of the equation puzzle.
TraySettings equationTraySettings();

class EquationPuzzle : public frame::FrameScene {
public:
    // The module set-up: loads the press sound of the two buttons.
    EquationPuzzle(frame::Frame& frame, const ColumnProblem& row);
    void create(Node view) override;

    // For tests and tools: the parts of one build of the scene.
    const BoardLayout& layout() const { return layout_; }
    const PlacementOrder& order() const { return order_; }
    const ColumnBoard& board() const { return board_; }
    const DigitTray& tray() const { return tray_; }
    const GuidedHints& hints() const { return hints_; }
    Node nextButton() const { return nextButton_; }
    Node trayButton() const { return trayButton_; }
    Node equationPicture() const { return equationPicture_; }
    Node questionMark() const { return questionMark_; }
    Node carryMark() const { return carryMark_; }
    Node passBubble() const { return passBubble_; }

private:
    void oneButtonPressed(const engine::Touch& t);
    void oneButton2Pressed(const engine::Touch& t);
    void checkPosition(int digit);
    void accept(int slot, int digit);
    void showSecondRuleLine();
    void showCarry(int column);
    void startSuccessSequence();
    bool marked(const std::vector<PlacementMark>& marks, int slot) const;

    engine::Engine& engine_;
    const ColumnProblem& row_;
    BoardLayout layout_;
    PlacementOrder order_{layout_};
    ColumnBoard board_{engine_, layout_};
    DigitTray tray_;
    GuidedHints hints_{engine_, row_, layout_, board_, tray_};
    Node view_, levelBadge_, passBubble_, equationPicture_, questionMark_, carryMark_;
    Node nextButton_, trayButton_;
    bool box1Raised_ = false;
    engine::SoundId pageFlip_ = engine::kNoSound, pass1_ = engine::kNoSound, putDown_ = engine::kNoSound,
                    magic_ = engine::kNoSound;
};

}  // namespace column
