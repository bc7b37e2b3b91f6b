/*
 * Runs the equation scene as a chain of steps: the first button writes the factors, the second
 * opens the tray and arms the tiles, and each accepted drop goes through accept until the last one
 * starts the win. The placement order reports what a drop completes or opens, and the board, tray
 * and hints act on that report. The steps in accept depend on their order, since they share the
 * placement counter, the tile tints and the position of box 1.
 */
#include "scenes/column/equation_puzzle.hpp"

#include <algorithm>

namespace column {

namespace {

// Tray, tile homes and scales of the equation puzzle.
TraySettings traySettings() {
    return {.picture = "direction.png",
            .width = 790,
            .height = 360,
            .centre = {545, 605},
            .homes = twoRowsOfFive(320, 580, 690),
            .restScale = 1,
            .heldScale = 1.2,
            .tapScale = 1.1};
}

}  // namespace

EquationPuzzle::EquationPuzzle(frame::Frame& frame, const ColumnProblem& row)
    : ColumnPuzzle(frame, row, PuzzleKind::Equation, traySettings()) {
    pageFlip_ = engine_.audio.load("PageFlip.mp3", engine::SoundKind::Sound);
}

void EquationPuzzle::create(Node view) {
    view_ = view;
    engine::Display& display = engine_.display;
    // Creation order is also drawing order: the target boxes come after the board and before the
    // tiles and digit pictures, so digits show above them until a box is brought forward.
    makeBadgeAndPassBubble(view);
    makeBoardAndTray(view);
    hints_.makeBoxes(view);
    equationPicture_ =
        display.newImage(view, equationPictureFile(row_), row_.equationPicture.centre.x, row_.equationPicture.centre.y,
                         row_.equationPicture.width, row_.equationPicture.height);
    equationPicture_.setName("equationPicture");
    const PictureAt& mark = row_.questionMark;
    questionMark_ = display.newImage(view, "quesmark.png", mark.centre.x, mark.centre.y, mark.width, mark.height);
    questionMark_.setName("questionMark");
    for (int d = 0; d < 10; ++d) {
        tray_.makeTile(view, d);
        board_.makeDigitPictures(view, d, true);
        // The carry mark's place in the drawing order does not matter: it comes to the front when shown.
        if (d == 1 && row_.carryMarkY) board_.makeCarryMark(view, *row_.carryMarkY);
    }
    board_.makeTimesSign(view);

    nextButton_ = makeButton(view, "nextt", 100, [this](const engine::Touch& t) { oneButtonPressed(t); });
    nextButton_.setScale(0.9, 0.9).setName("nextButton");
    trayButton_ = makeButton(view, "button", 100, [this](const engine::Touch& t) { oneButton2Pressed(t); });
    trayButton_.setScale(0.9, 0.9).setName("trayButton").hide();
}

void EquationPuzzle::oneButtonPressed(const engine::Touch& t) {
    // The sound answers the press, but the scene moves on only at Ended; other phases change
    // nothing.
    if (t.phase == engine::Phase::Began) engine_.audio.play(pageFlip_);
    if (t.phase != engine::Phase::Ended) return;
    board_.showFactors();
    nextButton_.hide();
    trayButton_.show();
}

void EquationPuzzle::oneButton2Pressed(const engine::Touch& t) {
    if (t.phase == engine::Phase::Began) engine_.audio.play(pageFlip_);
    if (t.phase != engine::Phase::Ended) return;
    trayButton_.hide();
    tray_.showTray();
    // The tint goes on while the tiles are still hidden, so in guided mode they appear already
    // yellow.
    hints_.showFirstHints();
    armTiles();
    tray_.showTiles();
}

// A placement of 0 matches any count and a missing slot matches any slot. For 89 x 7, the mark {4,
// {1100, 379}} matches only if the fourth placement lands on that point, so it fails when the
// other digit of 56 goes last.
bool EquationPuzzle::marked(const std::vector<PlacementMark>& marks, int slot) const {
    const engine::Point at = layout_.slots.at(static_cast<std::size_t>(slot)).point;
    return std::any_of(marks.begin(), marks.end(), [&](const PlacementMark& m) {
        return (m.placement == 0 || m.placement == order_.placementCounter()) && (!m.slot || samePoint(*m.slot, at));
    });
}

void EquationPuzzle::accept(int slot, int digit) {
    engine_.audio.play(putDown_);
    // Comes before the calls to marked, which compare against the counter with this placement
    // already included.
    const Moments moments = order_.notePlacement(slot);
    if (moments.carryColumn) board_.showCarry(*moments.carryColumn);
    // Clears the tile's tint before advanceHints below may tint the same tile again for the next
    // group; the other way round, a digit needed twice running would lose its yellow.
    tray_.sendHome(digit);
    board_.fill(slot);
    hints_.notePlaced(slot);
    // A placed digit shows over a box standing on its slot, also one brought forward.
    const engine::Point at = layout_.slots[static_cast<std::size_t>(slot)].point;
    // Box 1 must still stand on the slot just filled, so this is read before advanceHints moves
    // it. Once raised, the box counts as raised for the rest of the scene.
    const bool onRaisedBox = box1Raised_ && hints_.box1().x() == at.x && hints_.box1().y() == at.y;
    if (onRaisedBox || marked(row_.digitToFront, slot)) board_.slotPicture(slot).toFront();
    // The group number is 0 when this placement opens none, as after the last group, and the boxes
    // then stay where they are.
    if (moments.opensGroup) hints_.advanceHints(moments.opensGroup);
    if (moments.completesLastProductRow) showSecondRuleLine();
    // Comes after the box has moved and after the rule line is made, so the box rises on its new
    // slot and above that line.
    if (marked(row_.boxToFront, slot)) {
        hints_.box1().toFront();
        box1Raised_ = true;
    }
    if (moments.lastPlacement) startSuccessSequence();
}

void EquationPuzzle::showSecondRuleLine() { board_.makeSecondRuleLine(view_, true); }

void EquationPuzzle::startSuccessSequence() {
    // Only rows with a carryMarkY make a carry mark, so the node is tested first.
    if (Node carry = board_.carryMark()) carry.hide();
    equationPicture_.setTint(kAnswerTint);
    questionMark_.hide();
    startWinSteps();
    tray_.hideTray();
    if (row_.boxesHiddenAtWin) hints_.hideBoxes();
}

}  // namespace column
