/*
 * Creates the board's pictures, mostly hidden, and reveals them as play goes on. Slot and factor
 * pictures are stored at the same index as their entry in the layout, which the board holds by
 * reference, so the layout must outlive the board and keep its size. The make methods have to run
 * before the methods that show their pictures.
 */
#include "scenes/column/column_board.hpp"

namespace column {

std::string digitFile(int digit) { return "a" + std::to_string(digit) + ".png"; }

void ColumnBoard::makeBoardPicture(Node view) {
    board_ = engine_.display.newImage(view, "abackground.png", 1100, 380, 500, 713);
}

void ColumnBoard::makeFirstRuleLine(Node view) {
    firstRuleLine_ = engine_.display.newImage(view, "line.png", kRuleLineX, kFirstRuleLineY, 430, 25);
    firstRuleLine_.hide();
}

void ColumnBoard::makeSecondRuleLine(Node view, bool shown) {
    secondRuleLine_ = engine_.display.newImage(view, "line.png", kRuleLineX, layout_.secondRuleLineY, 430, 25);
    secondRuleLine_.setVisible(shown);
}

// Call it once for each digit in use: a slot whose digit was never made keeps a null picture. The
// index i is shared with the layout, so skipped factors still hold their place.
void ColumnBoard::makeDigitPictures(Node view, int digit, bool withFactors) {
    if (withFactors) {
        for (std::size_t i = 0; i < layout_.factors.size(); ++i) {
            const FactorDigit& f = layout_.factors[i];
            if (f.digit != digit) continue;
            factorPictures_[i] =
                engine_.display.newImage(view, digitFile(digit), f.point.x, f.point.y, kDigitSize, kDigitSize);
            factorPictures_[i].hide();
        }
    }
    for (int s : layout_.slotsOfDigit(digit)) {
        const BoardSlot& slot = layout_.slots[static_cast<std::size_t>(s)];
        Node picture =
            engine_.display.newImage(view, digitFile(digit), slot.point.x, slot.point.y, kDigitSize, kDigitSize);
        picture.hide();
        slotPictures_[static_cast<std::size_t>(s)] = picture;
    }
}

void ColumnBoard::makeTimesSign(Node view) {
    timesSign_ = engine_.display.newImage(view, "ax.png", layout_.timesSign.x, layout_.timesSign.y, 100, 100);
    timesSign_.hide();
}

void ColumnBoard::makeCarryMark(Node view, double y) {
    carryMarkY_ = y;
    // Column 1 is only a starting place; showCarry sets the real column and keeps the row stored
    // in carryMarkY_.
    carryMark_ = engine_.display.newImage(view, digitFile(1), columnX(1), y, kDigitSize, kDigitSize);
    carryMark_.setName("carryMark").hide();
}

void ColumnBoard::showFactors() {
    firstRuleLine_.show();
    timesSign_.show();
    for (Node& f : factorPictures_) f.show();
}

void ColumnBoard::fill(int slot) {
    Node picture = slotPicture(slot);
    picture.show();
    if (layout_.slots.at(static_cast<std::size_t>(slot)).row == BoardRow::Result) picture.setTint(kAnswerTint);
}

void ColumnBoard::showCarry(int column) {
    if (!carryMark_) return;
    // A carry out of column 0 lands over column 1. Scale 0.3 makes the 100-point digit 30 points
    // wide.
    carryMark_.setPos(columnX(column + 1), carryMarkY_).setScale(0.3, 0.3).show().toFront();
}

// The null check matters because factor pictures and the carry mark are not made for every
// problem. The carry mark comes last, so a caller that raises the marks in turn leaves it on top.
std::vector<Node> ColumnBoard::shownMarks() const {
    std::vector<Node> marks;
    auto add = [&marks](Node n) {
        if (n && n.visible()) marks.push_back(n);
    };
    for (Node f : factorPictures_) add(f);
    add(timesSign_);
    for (Node s : slotPictures_) add(s);
    add(carryMark_);
    return marks;
}

// Gives a null node when no factor digit stands on that row and column.
Node ColumnBoard::factorAt(BoardRow row, int column) const {
    for (std::size_t i = 0; i < layout_.factors.size(); ++i)
        if (layout_.factors[i].row == row && layout_.factors[i].column == column) return factorPictures_[i];
    return Node();
}

}  // namespace column
