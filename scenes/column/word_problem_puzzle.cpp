/*
 * Runs a word problem from narration to answer text. `create` builds the picture, board, tray and
 * button; releasing the button shows the times sign and the tray and arms the tiles. From then on
 * each accepted digit passes through `accept`, which records it in the placement order, reveals
 * the rule lines as their rows are reached, and starts the success sequence on the last placement.
 */
#include "scenes/column/word_problem_puzzle.hpp"

namespace column {

namespace {

// Tray, tile homes and scales of the word-problem puzzle. A tapped tile stays enlarged
// until a later drag ends.
TraySettings traySettings() {
    return {.picture = "direction2.png",
            .width = 800,
            .height = 360,
            .centre = {575, 625},
            .xScale = 0.7,
            .yScale = 0.6,
            .homes = twoRowsOfFive(360, 580, 670),
            .restScale = 0.7,
            .heldScale = 0.9,
            .tapScale = 0.9};
}

}  // namespace

WordProblemPuzzle::WordProblemPuzzle(frame::Frame& frame, const ColumnProblem& row)
    : ColumnPuzzle(frame, row, PuzzleKind::WordProblem, traySettings()) {}

// Answer slots, and every slot outside guided mode, keep the default node they were constructed
// with; an index out of range throws.
Node WordProblemPuzzle::slotHint(int slot) const { return slotHints_.at(static_cast<std::size_t>(slot)); }

void WordProblemPuzzle::create(Node view) {
    view_ = view;
    engine::Display& display = engine_.display;
    makeBadgeAndPassBubble(view);
    wordProblemPicture_ = display.newImage(view, wordProblemPictureFile(row_), 550, 280, 800, 560);
    wordProblemPicture_.setName("wordProblemPicture");
    // The delayed callback holds the engine's audio and the sound's id, not this puzzle, so it
    // does not depend on the puzzle still existing.
    narration_ = engine_.audio.load(problemNarrationFile(row_), engine::SoundKind::Stream);
    // Played once, also when the child has left the scene by then.
    engine_.after(2000, [&audio = engine_.audio, sound = narration_] { audio.play(sound); });
    makeBoardAndTray(view);
    board_.makeSecondRuleLine(view, false);
    if (row_.mode == Mode::Guided) {
        // Hints share the index of their slot, so skipped answer slots leave gaps in `slotHints_`
        // instead of shifting the later entries.
        for (std::size_t s = 0; s < layout_.slots.size(); ++s) {
            const BoardSlot& slot = layout_.slots[s];
            if (slot.row == BoardRow::Result) continue;
            slotHints_[s] = display.newImage(view, "empty.png", slot.point.x, slot.point.y, 100, 100);
            slotHints_[s].setTint(kHintTint).setName("slotHint");
        }
    }
    for (int d = 0; d < 10; ++d) {
        tray_.makeTile(view, d);
        board_.makeDigitPictures(view, d, false);
    }
    board_.makeTimesSign(view);

    nextButton_ = makeButton(view, "nextt", 650, [this](const engine::Touch& t) { oneButtonPressed(t); });
    nextButton_.setName("nextButton");
}

void WordProblemPuzzle::oneButtonPressed(const engine::Touch& t) {
    if (t.phase == engine::Phase::Began) engine_.audio.play(putDown_);
    // The press only sounds; the board opens on release.
    if (t.phase != engine::Phase::Ended) return;
    board_.timesSign().show();
    armTiles();
    tray_.showTray();
    tray_.showTiles();
    nextButton_.hide();
}

void WordProblemPuzzle::accept(int slot, int digit) {
    engine_.audio.play(putDown_);
    board_.slotPicture(slot).show();
    tray_.sendHome(digit);
    const Moments moments = order_.notePlacement(slot);
    const BoardSlot& s = layout_.slots[static_cast<std::size_t>(slot)];
    if (s.row == BoardRow::Multiplier) board_.firstRuleLine().show();
    // Without a named slot, either digit of the last product shows the line: for 45 x 3 that
    // product is 12, and its 1 or its 2 will do. A row that names a slot waits for the digit at
    // exactly that point.
    if (s.row == BoardRow::Product && s.slotGroup == layout_.lastProductGroup &&
        (!row_.secondRuleLineSlot || samePoint(*row_.secondRuleLineSlot, s.point)))
        board_.secondRuleLine().show();
    if (s.row == BoardRow::Result) board_.fill(slot);
    if (moments.lastPlacement) startSuccessSequence();
}

// Reached once the final answer digit is in; the text goes into the view that `create` stored.
void WordProblemPuzzle::startSuccessSequence() {
    startWinSteps();
    engine::TextDef text{answerText(row_), 565, 630, row_.word.answerFontSize, {1, 0, 0}};
    answerText_ = engine_.display.newText(view_, text);
    answerText_.setName("answerText");
}

}  // namespace column
