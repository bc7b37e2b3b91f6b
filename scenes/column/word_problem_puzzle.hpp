// The unit-5 scene: a pictured and narrated word problem that the child answers by
// writing the whole multiplication on the column board, the factors too, closed by
// the red answer text.
#pragma once

#include "column_board.hpp"
#include "column_problem.hpp"
#include "digit_tray.hpp"
#include "frame/frame.hpp"
#include "placement_order.hpp"

namespace column {

// Tray, tile homes and scales of the word-problem puzzle.
TraySettings wordProblemTraySettings();

class WordProblemPuzzle : public frame::FrameScene {
public:
    WordProblemPuzzle(frame::Frame& frame, const ColumnProblem& row);
    void create(Node view) override;

    const BoardLayout& layout() const { return layout_; }
    const PlacementOrder& order() const { return order_; }
    const ColumnBoard& board() const { return board_; }
    const DigitTray& tray() const { return tray_; }
    Node nextButton() const { return nextButton_; }
    Node answerTextNode() const { return answerText_; }
    Node passBubble() const { return passBubble_; }
    Node slotHint(int slot) const;

private:
    void oneButtonPressed(const engine::Touch& t);
    void checkPosition(int digit);
    void accept(int slot, int digit);
    void startSuccessSequence();

    engine::Engine& engine_;
    const ColumnProblem& row_;
    BoardLayout layout_;
    PlacementOrder order_{layout_};
    ColumnBoard board_{engine_, layout_};
    DigitTray tray_;
    Node view_, levelBadge_, passBubble_, wordProblemPicture_, nextButton_, answerText_;
    std::vector<Node> slotHints_ = std::vector<Node>(layout_.slots.size());
    engine::SoundId pass1_ = engine::kNoSound, putDown_ = engine::kNoSound, magic_ = engine::kNoSound,
                    narration_ = engine::kNoSound;
};

}  // namespace column
