// The unit-5 scene: a pictured and narrated word problem that the child answers by
// writing the whole multiplication on the column board, the factors too, closed by
// the red answer text.
#pragma once

#include "scenes/column/column_puzzle.hpp"

namespace column {

class WordProblemPuzzle : public ColumnPuzzle {
public:
    WordProblemPuzzle(frame::Frame& frame, const ColumnProblem& row);
    void create(Node view) override;

    Node answerTextNode() const { return answerText_; }
    Node slotHint(int slot) const;

private:
    void oneButtonPressed(const engine::Touch& t);
    void accept(int slot, int digit) override;
    void startSuccessSequence();

    Node wordProblemPicture_, answerText_;
    std::vector<Node> slotHints_ = std::vector<Node>(layout_.slots.size());
    engine::SoundId narration_ = engine::kNoSound;
};

}  // namespace column
