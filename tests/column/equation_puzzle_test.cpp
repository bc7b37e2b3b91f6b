// The unit-4 scenes played with a finger: hints and boxes per slot group, the drop
// reach, the tap rule, refusals, the carry mark, the success timers and the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/stage_strips.hpp"
#include "tests/column/column_fixture.hpp"

namespace column {
namespace {

struct HintState {
    std::vector<engine::Point> factors;  // the tinted factor pictures
    std::vector<int> tiles;              // the tinted tiles
    engine::Point box1, box2;
};

// While each slot group is open, before any of its digits is placed.
const std::vector<HintState> kLevel9Hints = {
    {{{1300, 75}, {1300, 175}}, {4, 5}, {1300, 279}, {1200, 279}},
    {{{1200, 75}, {1300, 175}}, {4, 8}, {1200, 379}, {1100, 379}},
    {{{1300, 75}, {1200, 175}}, {2, 7}, {1200, 482}, {1100, 482}},
    {{{1200, 75}, {1200, 175}}, {4, 6}, {1100, 582}, {1000, 582}},
    {{}, {4}, {1300, 682}, {1000, 582}},
    {{}, {5}, {1200, 682}, {1000, 582}},
    {{}, {6}, {1100, 682}, {1000, 582}},
    {{}, {7}, {1000, 682}, {1000, 582}},
};
// Level 6 writes 56 with box 1 on its tens slot.
const std::vector<HintState> kLevel6Hints = {
    {{{1300, 75}, {1300, 175}}, {3, 6}, {1300, 279}, {1200, 279}},
    {{{1200, 75}, {1300, 175}}, {3, 5}, {1200, 379}, {1100, 379}},
    {{{1100, 75}, {1300, 175}}, {5, 6}, {1000, 482}, {1100, 482}},
    {{}, {3}, {1300, 582}, {1100, 482}},
    {{}, {1}, {1200, 582}, {1100, 482}},
    {{}, {0}, {1100, 582}, {1100, 482}},
    {{}, {6}, {1000, 582}, {1100, 482}},
};

struct HintWalk {
    std::string scene;
    const std::vector<HintState>* states;
    bool guided;
};

TEST(EquationPuzzle, HintsAndBoxesFollowTheOpenGroup) {
    const HintWalk walks[] = {{"index49", &kLevel9Hints, true},
                              {"index492", &kLevel9Hints, false},
                              {"index46", &kLevel6Hints, true},
                              {"index462", &kLevel6Hints, false}};
    for (const HintWalk& w : walks) {
        SCOPED_TRACE(w.scene);
        ColumnRig rig;
        rig.enter(w.scene);
        auto p = rig.puzzle<EquationPuzzle>(w.scene);
        ASSERT_TRUE(p);
        const BoardLayout& b = p->layout();
        // Before either button the boxes stand untinted on the first product.
        EXPECT_TRUE(ColumnRig::at(p->hints().box1(), 1300, 279));
        EXPECT_TRUE(ColumnRig::at(p->hints().box2(), 1200, 279));
        EXPECT_TRUE(ColumnRig::untinted(p->hints().box1()));
        rig.openTray();
        for (std::size_t k = 0; k < w.states->size(); ++k) {
            SCOPED_TRACE("slot group " + std::to_string(k + 1));
            const HintState& want = (*w.states)[k];
            for (std::size_t f = 0; f < b.factors.size(); ++f) {
                bool tinted = false;
                for (engine::Point pt : want.factors)
                    tinted = tinted || (pt.x == b.factors[f].point.x && pt.y == b.factors[f].point.y);
                EXPECT_EQ(ColumnRig::isYellow(p->board().factorPicture(static_cast<int>(f))), tinted && w.guided)
                    << "factor " << f;
            }
            for (int d = 0; d < 10; ++d) {
                const bool tinted = std::find(want.tiles.begin(), want.tiles.end(), d) != want.tiles.end();
                EXPECT_EQ(ColumnRig::isYellow(p->tray().tile(d)), tinted && w.guided) << "tile " << d;
            }
            EXPECT_TRUE(ColumnRig::at(p->hints().box1(), want.box1.x, want.box1.y));
            EXPECT_TRUE(ColumnRig::at(p->hints().box2(), want.box2.x, want.box2.y));
            EXPECT_EQ(ColumnRig::isYellow(p->hints().box1()), w.guided);
            EXPECT_EQ(ColumnRig::isYellow(p->hints().box2()), w.guided);
            for (int s : b.group(static_cast<int>(k + 1)).slots) rig.dragTileToSlot(p->tray(), b, s);
        }
        // Solved: the boxes stay where they last stood, no factor picture is tinted.
        EXPECT_EQ(p->order().placementCounter(), static_cast<int>(b.slots.size()));
        EXPECT_TRUE(ColumnRig::at(p->hints().box1(), w.states->back().box1.x, w.states->back().box1.y));
        EXPECT_TRUE(p->hints().box1().visible());
        for (std::size_t f = 0; f < b.factors.size(); ++f)
            EXPECT_FALSE(ColumnRig::isYellow(p->board().factorPicture(static_cast<int>(f))));
    }
}

TEST(EquationPuzzle, DropReachesStrictlyUnderThirtyPointsOnBothAxes) {
    struct Case {
        double dx, dy;
        bool accepted;
    };
    const Case cases[] = {{29, 29, true}, {-29, -29, true}, {30, 0, false}, {0, 30, false}, {-30, 29, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        ColumnRig rig;
        rig.enter("index49");
        auto p = rig.puzzle<EquationPuzzle>("index49");
        rig.openTray();
        rig.dragTile(p->tray(), 4, 1300 + c.dx, 279 + c.dy);
        EXPECT_EQ(p->order().placementCounter(), c.accepted ? 1 : 0);
        EXPECT_EQ(p->board().slotPicture(0).visible(), c.accepted);
        EXPECT_EQ(rig.played("PutDown.mp3"), c.accepted ? 1 : 0);
        const Node tile = p->tray().tile(4);
        if (c.accepted) {
            EXPECT_TRUE(ColumnRig::at(tile, 760, 580));  // home, untinted
            EXPECT_TRUE(ColumnRig::untinted(tile));
        } else {
            // Left where it was dropped, drawn in just far enough to lie wholly on screen
            // (the tile is 100 points wide).
            EXPECT_TRUE(ColumnRig::at(tile, std::min(1300 + c.dx, engine::kContentWidth - 50), 279 + c.dy));
            EXPECT_TRUE(ColumnRig::isYellow(tile));
        }
    }
}

TEST(EquationPuzzle, ALiftWithinSevenPointsIsATap) {
    struct Case {
        double dx, dy;
        bool cancelled;
        double scale;
    };
    const Case cases[] = {
        {7, 7, false, 1.1}, {-7, 0, false, 1.1}, {8, 0, false, 1}, {0, -8, false, 1}, {200, -150, true, 1.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        ColumnRig rig;
        rig.enter("index49");
        auto p = rig.puzzle<EquationPuzzle>("index49");
        rig.openTray();
        Node tile = p->tray().tile(9);  // drag only
        rig.host.engine.touch(1, engine::Phase::Began, 760, 690);
        EXPECT_EQ(tile.xScale(), 1.2);
        rig.host.engine.touch(1, engine::Phase::Moved, 760 + c.dx, 690 + c.dy);
        rig.host.engine.touch(1, c.cancelled ? engine::Phase::Cancelled : engine::Phase::Ended, 760 + c.dx, 690 + c.dy);
        EXPECT_EQ(tile.xScale(), c.scale);
        EXPECT_EQ(tile.yScale(), c.scale);
        // The tray's lower row reaches 10 points into the bottom strip: a tapped tile
        // stays where it lies, a dragged one, however short the drag, rests clear of it.
        const bool tapped = c.scale != 1;
        const double y = tapped ? 690 + c.dy : std::min(690 + c.dy, frame::kPullStripTop - 50);
        EXPECT_TRUE(ColumnRig::at(tile, 760 + c.dx, y));
    }
}

TEST(EquationPuzzle, ACancelledTouchRunsTheDropTestWhereTheTileIs) {
    ColumnRig rig;
    rig.enter("index49");
    auto p = rig.puzzle<EquationPuzzle>("index49");
    rig.openTray();
    rig.host.engine.touch(1, engine::Phase::Began, 760, 580);
    rig.host.engine.touch(1, engine::Phase::Moved, 1300, 279);
    rig.host.engine.touch(1, engine::Phase::Cancelled, 1300, 279);
    EXPECT_EQ(p->order().placementCounter(), 1);
    EXPECT_TRUE(ColumnRig::at(p->tray().tile(4), 760, 580));
    EXPECT_EQ(p->tray().tile(4).xScale(), 1.1);
}

TEST(EquationPuzzle, ADigitOutOfTurnIsRefusedAndPlacedByATapOnceItsGroupOpens) {
    ColumnRig rig;
    rig.enter("index49");
    auto p = rig.puzzle<EquationPuzzle>("index49");
    rig.openTray();
    // The 8 of 48 before 54 is written; the 8 on the multiplicand's own 8; a second 4.
    rig.dragTile(p->tray(), 8, 1200, 379);
    EXPECT_EQ(p->order().placementCounter(), 0);
    EXPECT_TRUE(ColumnRig::at(p->tray().tile(8), 1200, 379));
    rig.dragTileToSlot(p->tray(), p->layout(), 0);  // 4 at (1300, 279)
    rig.dragTile(p->tray(), 4, 1300, 279);
    EXPECT_EQ(p->order().placementCounter(), 1);
    EXPECT_EQ(rig.played("PutDown.mp3"), 1);
    rig.dragTileToSlot(p->tray(), p->layout(), 1);  // 5 at (1200, 279)
    // The 8 still lies on its slot: a tap places it.
    rig.tap(1200, 379);
    EXPECT_EQ(p->order().placementCounter(), 3);
    EXPECT_TRUE(ColumnRig::at(p->tray().tile(8), 650, 690));
    EXPECT_EQ(p->tray().tile(8).xScale(), 1.1);
}

TEST(EquationPuzzle, TheCarryMarkMovesLeftAndGoesWithTheWin) {
    ColumnRig rig;
    rig.enter("index46");
    auto p = rig.puzzle<EquationPuzzle>("index46");
    rig.openTray();
    const BoardLayout& b = p->layout();
    auto lines = [&] {
        int n = 0;
        rig.host.engine.display.forEach([&](const engine::DrawItem& item) {
            if (item.file && *item.file == "line.png" && item.shown) ++n;
        });
        return n;
    };
    for (int s = 0; s < 5; ++s) rig.dragTileToSlot(p->tray(), b, s);
    EXPECT_EQ(lines(), 1);
    rig.dragTileToSlot(p->tray(), b, 5);  // completes 56: the second rule line
    EXPECT_EQ(lines(), 2);
    EXPECT_TRUE(ColumnRig::at(p->board().secondRuleLine(), 1150, 532));
    rig.dragTileToSlot(p->tray(), b, 6);  // 3: no carry
    EXPECT_FALSE(p->carryMark().visible());
    rig.dragTileToSlot(p->tray(), b, 7);  // 1: total 11
    EXPECT_TRUE(p->carryMark().visible());
    EXPECT_TRUE(ColumnRig::at(p->carryMark(), 1100, 535));
    EXPECT_EQ(p->carryMark().xScale(), 0.3);
    EXPECT_TRUE(ColumnRig::untinted(p->carryMark()));
    rig.dragTileToSlot(p->tray(), b, 8);  // 0: total 10
    EXPECT_TRUE(ColumnRig::at(p->carryMark(), 1000, 535));
    rig.dragTileToSlot(p->tray(), b, 9);  // 6: the win
    EXPECT_FALSE(p->carryMark().visible());
    EXPECT_EQ(lines(), 2);
    // Levels 7 and 8 never carry and have no mark.
    ColumnRig other;
    other.enter("index48");
    EXPECT_FALSE(other.puzzle<EquationPuzzle>("index48")->carryMark());
}

TEST(EquationPuzzle, TheWinShowsTheBubbleAtOneSecondAndArmsTheFlagAtThree) {
    ColumnRig rig;
    rig.enter("index48");
    auto p = rig.puzzle<EquationPuzzle>("index48");
    rig.openTray();
    const BoardLayout& b = p->layout();
    for (int s = 0; s + 1 < static_cast<int>(b.slots.size()); ++s) rig.dragTileToSlot(p->tray(), b, s);
    EXPECT_FALSE(rig.frame.passFlag("pass48ok"));
    rig.dragTileToSlot(p->tray(), b, static_cast<int>(b.slots.size()) - 1);
    const engine::TimeMs won = rig.host.engine.now();
    // The placing sound and "Magic.mp3" start together.
    ASSERT_FALSE(rig.host.audio.played().empty());
    EXPECT_EQ(rig.host.audio.played().back().file, "Magic.mp3");
    EXPECT_EQ(rig.host.audio.played().back().t, won);
    EXPECT_FALSE(p->questionMark().visible());
    EXPECT_EQ(p->equationPicture().tint().g, kAnswerTint.g);
    EXPECT_TRUE(ColumnRig::untinted(p->board().slotPicture(0)));    // a product digit
    EXPECT_EQ(p->board().slotPicture(11).tint().b, kAnswerTint.b);  // an answer digit
    EXPECT_FALSE(p->tray().tray().visible());
    for (int d = 0; d < 10; ++d) EXPECT_FALSE(p->tray().tile(d).visible());
    rig.host.engine.advance(900);
    EXPECT_FALSE(p->passBubble().visible());
    rig.host.engine.advance(150);
    EXPECT_TRUE(p->passBubble().visible());
    EXPECT_EQ(rig.played("pass1.mp3"), 1);
    rig.host.engine.advance(1800);
    EXPECT_FALSE(rig.frame.passFlag("pass48ok"));
    rig.host.engine.advance(150);
    EXPECT_TRUE(rig.frame.passFlag("pass48ok"));
    EXPECT_FALSE(rig.fileExists("passa48.data"));  // game A writes no record
}

TEST(EquationPuzzle, GameBWritesItsRecordThreeSecondsAfterTheWin) {
    struct Case {
        std::string scene, flag, file;
        int record;
    };
    const Case cases[] = {{"index462", "pass462ok", "passa46.data", 46},
                          {"index472", "pass472ok", "passa47.data", 47},
                          {"index482", "pass482ok", "passa48.data", 48},
                          {"index492", "pass492ok", "passa49.data", 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ColumnRig rig;
        rig.enter(c.scene);
        auto p = rig.puzzle<EquationPuzzle>(c.scene);
        rig.openTray();
        for (int s = 0; s < static_cast<int>(p->layout().slots.size()); ++s)
            rig.dragTileToSlot(p->tray(), p->layout(), s);
        rig.host.engine.advance(2900);
        EXPECT_FALSE(rig.fileExists(c.file));
        rig.host.engine.advance(200);
        EXPECT_TRUE(rig.frame.passFlag(c.flag));
        EXPECT_TRUE(rig.frame.record(c.record).passed());
        EXPECT_EQ(rig.fileText(c.file), "1");
    }
}

TEST(EquationPuzzle, ATileDragHoldsItsTouchAndStaysOnScreen) {
    ColumnRig rig;
    rig.enter("index49");
    auto p = rig.puzzle<EquationPuzzle>("index49");
    rig.openTray();
    rig.frame.setPassFlag("pass46ok");  // an armed swipe entry
    // A long drag to the left on a tile is no swipe.
    rig.dragTile(p->tray(), 0, 60, 580);
    rig.host.engine.advance(600);
    EXPECT_EQ(rig.host.engine.scenes.onScreen(), "index49");
    EXPECT_TRUE(rig.frame.passFlag("pass46ok"));
    EXPECT_TRUE(ColumnRig::at(p->tray().tile(0), 60, 580));
    // Dropped at or past the edge, the tile (100 points wide at rest) lies wholly inside
    // the content area, clear of the bottom strip.
    rig.dragTile(p->tray(), 9, 1500, 900);
    EXPECT_TRUE(ColumnRig::at(p->tray().tile(9), engine::kContentWidth - 50, frame::kPullStripTop - 50));
    rig.dragTile(p->tray(), 7, -100, -40);
    EXPECT_TRUE(ColumnRig::at(p->tray().tile(7), 50, 50));
    rig.dragTile(p->tray(), 8, 20, 300);
    EXPECT_TRUE(ColumnRig::at(p->tray().tile(8), 50, 300));
}

// A second finger on a held tile neither takes it over nor lets the first finger's end
// reach the swipe listener.
TEST(EquationPuzzle, ASecondFingerOnAHeldTileTakesNothing) {
    ColumnRig rig;
    engine::Engine& e = rig.host.engine;
    e.input.enableMultitouch();
    rig.enter("index49");
    auto p = rig.puzzle<EquationPuzzle>("index49");
    rig.openTray();
    rig.frame.setPassFlag("pass46ok");  // an armed swipe entry
    const Node tile = p->tray().tile(4);
    e.touch(1, engine::Phase::Began, tile.x(), tile.y());
    e.touch(1, engine::Phase::Moved, 1000, 600);
    e.touch(2, engine::Phase::Began, 1000, 600);
    e.touch(2, engine::Phase::Moved, 500, 620);
    EXPECT_TRUE(ColumnRig::at(tile, 1000, 600));
    e.touch(2, engine::Phase::Ended, 500, 620);
    e.touch(1, engine::Phase::Moved, 450, 580);
    EXPECT_TRUE(ColumnRig::at(tile, 450, 580));
    e.touch(1, engine::Phase::Ended, 450, 580);
    e.advance(600);
    EXPECT_EQ(e.scenes.onScreen(), "index49");
    EXPECT_TRUE(rig.frame.passFlag("pass46ok"));
    EXPECT_EQ(e.input.activeTouches(), 0u);
}

}  // namespace
}  // namespace column
