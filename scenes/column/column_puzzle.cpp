/*
 * Holds what the column puzzles share: building the badge, board and tray, judging where a tile
 * lies, and starting the win. The tiles are armed with checkPosition, which looks for a slot near
 * the tile and hands an open one to accept, and with uncoverTheProblem, which keeps tiles from
 * covering the written problem. The two make steps also load the sounds that the win uses, so both
 * must come before it.
 */
#include "scenes/column/column_puzzle.hpp"

#include <cmath>

#include "frame/win_steps.hpp"

namespace column {

namespace {
constexpr int kBubbleDelayMs = 1000;
// Counted from the win like the bubble's delay, so the bubble shows for two seconds before the
// scene passes.
constexpr int kPassDelayMs = 3000;
}  // namespace

ColumnPuzzle::ColumnPuzzle(frame::Frame& frame, const ColumnProblem& row, PuzzleKind kind, TraySettings traySettings)
    : FrameScene(frame, row.scene),
      engine_(frame.engine()),
      row_(row),
      layout_(layOut(row.multiplicand, row.multiplier, kind)),
      tray_(engine_, std::move(traySettings)) {}

void ColumnPuzzle::makeBadgeAndPassBubble(Node view) {
    pass1_ = engine_.audio.load("pass1.mp3", engine::SoundKind::Sound);
    levelBadge_ = engine_.display.newImage(view, levelBadgeFile(row_), row_.levelBadge.centre.x,
                                           row_.levelBadge.centre.y, row_.levelBadge.width, row_.levelBadge.height);
    levelBadge_.setName("levelBadge");
    passBubble_ = frame_.makePassBubble(view);
}

void ColumnPuzzle::makeBoardAndTray(Node view) {
    putDown_ = engine_.audio.load("PutDown.mp3", engine::SoundKind::Sound);
    magic_ = engine_.audio.load("Magic.mp3", engine::SoundKind::Sound);
    board_.makeBoardPicture(view);
    tray_.makeTray(view);
    tray_.tray().setName("digitTray");
    board_.makeFirstRuleLine(view);
}

Node ColumnPuzzle::makeButton(Node view, const std::string& stem, double y, engine::ButtonHandler onEvent) {
    return engine_.display.newButton(view, {.normal = stem + "1.png",
                                            .pressed = stem + "2.png",
                                            .x = 850,
                                            .y = y,
                                            .width = 160,
                                            .height = 114,
                                            .onEvent = std::move(onEvent)});
}

void ColumnPuzzle::armTiles() {
    for (int d = 0; d < 10; ++d)
        tray_.arm(
            d, [this](int digit) { checkPosition(digit); }, [this] { uncoverTheProblem(); });
}

// Judges the tile by its current centre against the slots that take its digit. If the slot in
// reach is not open, nothing is accepted here.
void ColumnPuzzle::checkPosition(int digit) {
    Node tile = tray_.tile(digit);
    const engine::Point at{tile.x(), tile.y()};
    for (int s : layout_.slotsOfDigit(digit)) {
        if (!withinReach(at, layout_.slots[static_cast<std::size_t>(s)].point)) continue;
        // Slots stand 100 points apart, so no other slot of the digit is within reach.
        if (order_.slotOpen(s)) accept(s, digit);
        break;
    }
}

// Treats each shown mark in one of two ways: a tile whose centre lies inside the mark goes back to
// its home place, while a tile that only overlaps the edge stays and the mark is raised above it.
// Held and hidden tiles are left alone.
void ColumnPuzzle::uncoverTheProblem() {
    for (Node mark : board_.shownMarks()) {
        // Half sizes include the scale, so a carry mark of 100 points at 0.3 reaches only 15
        // points from its centre.
        const double halfWidth = mark.width() * mark.xScale() / 2, halfHeight = mark.height() * mark.yScale() / 2;
        bool overlapped = false;
        for (int d = 0; d < 10; ++d) {
            Node tile = tray_.tile(d);
            if (tray_.held(d) || !tile.visible()) continue;
            const double dx = std::abs(tile.x() - mark.x()), dy = std::abs(tile.y() - mark.y());
            if (dx < halfWidth && dy < halfHeight) {
                const engine::Point home = tray_.settings().homes.at(static_cast<std::size_t>(d));
                tile.setPos(home.x, home.y);
                // A tile sent home no longer counts as overlapping this mark.
                continue;
            }
            // The boxes overlap when the centres are closer than both half sizes together: with
            // two 100-point pictures, 60 points apart in x and level in y overlaps, since 60 is
            // under 100, but the centre is outside.
            if (dx < halfWidth + tile.width() * tile.xScale() / 2 &&
                dy < halfHeight + tile.height() * tile.yScale() / 2)
                overlapped = true;
        }
        if (overlapped) mark.toFront();
    }
}

// The sound plays and the tiles vanish at once, while the bubble and the pass follow on their
// timers.
void ColumnPuzzle::startWinSteps() {
    engine_.audio.play(magic_);
    frame::scheduleWinSteps(frame_, passBubble_, pass1_, kBubbleDelayMs, kPassDelayMs, name());
    tray_.hideTiles();
}

}  // namespace column
