// The pictures of the column board: the board itself, the two rule lines, the times
// sign, the factor digits, one hidden digit picture per slot and the carry mark. The
// puzzles call these in their own create order, since the two kinds interleave them
// differently.
#pragma once

#include <vector>

#include "engine/engine.hpp"
#include "scenes/column/slot_rule.hpp"

namespace column {

using engine::Node;

// Salmon fill of every placed answer digit and of the solved equation picture.
inline constexpr engine::Color kAnswerTint{250.0 / 255, 128.0 / 255, 114.0 / 255};
inline constexpr engine::Color kHintTint{1, 1, 0};
inline constexpr engine::Color kUntinted{1, 1, 1};

inline constexpr double kDigitSize = 100;

// "a0.png" to "a9.png": the tiles and the board's digits.
std::string digitFile(int digit);

class ColumnBoard {
public:
    ColumnBoard(engine::Engine& engine, const BoardLayout& layout) : engine_(engine), layout_(layout) {}

    void makeBoardPicture(Node view);
    void makeFirstRuleLine(Node view);  // hidden
    // The second rule line; `shown` makes it visible at once.
    void makeSecondRuleLine(Node view, bool shown);
    // The hidden pictures of one digit: its factor pictures (when `withFactors`) and
    // the picture of every slot that takes it.
    void makeDigitPictures(Node view, int digit, bool withFactors);
    void makeTimesSign(Node view);  // hidden
    // The small "1" of a carry, hidden, for a problem whose carries stand on row `y`.
    void makeCarryMark(Node view, double y);

    // The first rule line, the times sign and every factor picture.
    void showFactors();
    // Shows the slot's digit; an answer digit takes the answer tint.
    void fill(int slot);
    // Shows the carry mark over the column left of `column`, in front; later carries
    // move it on. Nothing for a problem without a carry.
    void showCarry(int column);

    // The pictures that write the problem and are shown now: the factor digits, the
    // times sign, every placed digit and the carry mark. No tile may lie over them.
    std::vector<Node> shownMarks() const;

    Node board() const { return board_; }
    Node firstRuleLine() const { return firstRuleLine_; }
    Node secondRuleLine() const { return secondRuleLine_; }
    Node timesSign() const { return timesSign_; }
    Node carryMark() const { return carryMark_; }  // null for a problem without a carry
    Node slotPicture(int slot) const { return slotPictures_.at(static_cast<std::size_t>(slot)); }
    // Factor picture i of `BoardLayout::factors` (equation puzzle only).
    Node factorPicture(int i) const { return factorPictures_.at(static_cast<std::size_t>(i)); }
    // The factor picture of a factor row and column.
    Node factorAt(BoardRow row, int column) const;

private:
    engine::Engine& engine_;
    const BoardLayout& layout_;
    Node board_, firstRuleLine_, secondRuleLine_, timesSign_, carryMark_;
    double carryMarkY_ = 0;
    std::vector<Node> slotPictures_ = std::vector<Node>(layout_.slots.size());
    std::vector<Node> factorPictures_ = std::vector<Node>(layout_.factors.size());
};

}  // namespace column
