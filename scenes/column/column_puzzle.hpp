// What the two puzzle kinds share: one row's board, tray and placement order, the level
// badge and pass bubble, the arming of the tiles and the steps every win takes. Each
// kind builds its scene in its own order from these parts.
#pragma once

#include "frame/frame.hpp"
#include "scenes/column/column_board.hpp"
#include "scenes/column/column_problem.hpp"
#include "scenes/column/digit_tray.hpp"
#include "scenes/column/placement_order.hpp"

namespace column {

inline bool samePoint(engine::Point a, engine::Point b) { return a.x == b.x && a.y == b.y; }

class ColumnPuzzle : public frame::FrameScene {
public:
    // For tests and tools: the parts of one build of the scene.
    const BoardLayout& layout() const { return layout_; }
    const PlacementOrder& order() const { return order_; }
    const ColumnBoard& board() const { return board_; }
    const DigitTray& tray() const { return tray_; }
    Node nextButton() const { return nextButton_; }
    Node passBubble() const { return passBubble_; }

protected:
    ColumnPuzzle(frame::Frame& frame, const ColumnProblem& row, PuzzleKind kind, TraySettings traySettings);

    // Loads the pass sound, then makes the level badge and the hidden pass bubble in `view`.
    void makeBadgeAndPassBubble(Node view);
    // Loads the put-down and magic sounds, then makes the board picture, the tray and the
    // first rule line in `view`.
    void makeBoardAndTray(Node view);
    // A 160 x 114 button at x 850: "STEM1.png", "STEM2.png" while pressed.
    Node makeButton(Node view, const std::string& stem, double y, engine::ButtonHandler onEvent);
    // Every tile drags and runs `checkPosition` on release; once it rests (kept on
    // screen), every tile, also one whose digit fills no slot, runs `uncoverTheProblem`.
    void armTiles();
    // The drop test of a released tile: an open slot of its digit within reach of where
    // it was let go takes it.
    void checkPosition(int digit);
    // A loose tile whose centre lies on a mark of the problem (a factor digit, the times
    // sign, a placed digit, the carry mark) would sit hidden under it once the mark is
    // drawn above, so it goes back to its home in the tray, keeping its tint and scale; a
    // mark that a loose tile still overlaps comes to the front. The board thus never shows
    // a tile over the problem, which would read as another problem, and every loose tile
    // stays in sight, ready to be grabbed again. A held tile is left in its finger.
    void uncoverTheProblem();
    // The win steps both kinds take: the magic sound, the bubble at 1 s, the pass at 3 s
    // (never cancelled, they run also after the child has left the scene), the tiles hidden.
    void startWinSteps();

    // The kind's steps when `slot` takes the tile of `digit`.
    virtual void accept(int slot, int digit) = 0;

    engine::Engine& engine_;
    const ColumnProblem& row_;
    BoardLayout layout_;
    PlacementOrder order_{layout_};
    ColumnBoard board_{engine_, layout_};
    DigitTray tray_;
    Node view_, levelBadge_, passBubble_, nextButton_;
    engine::SoundId pass1_ = engine::kNoSound, putDown_ = engine::kNoSound, magic_ = engine::kNoSound;
};

}  // namespace column
