// The row fields of scenes that depart from the board's rules, on the rows of the levels
// that use them.
#include <gtest/gtest.h>

#include "tests/column/column_fixture.hpp"

namespace column {
namespace {

TEST(SceneExceptions, BoxBroughtForwardAndBoxTwoLosingItsHintEarly) {
    // 27 x 3: the 21 of the first product, then the one-digit 6.
    ColumnRig rig;
    rig.enter("index42");
    auto p = rig.puzzle<EquationPuzzle>("index42");
    rig.openTray();
    const BoardLayout& b = p->layout();
    rig.dragTileToSlot(p->tray(), b, 1);  // the 2 of 21 first
    EXPECT_TRUE(ColumnRig::untinted(p->hints().box2()));
    EXPECT_TRUE(ColumnRig::isYellow(p->hints().box1()));
    rig.dragTileToSlot(p->tray(), b, 0);
    EXPECT_TRUE(ColumnRig::at(p->hints().box1(), 1200, 379));
    const int box = drawIndex(rig.host.engine, p->hints().box1());
    EXPECT_GT(box, drawIndex(rig.host.engine, p->board().slotPicture(2)));
    rig.dragTileToSlot(p->tray(), b, 2);  // the 6 lands on the box brought forward and shows over it
    EXPECT_GT(drawIndex(rig.host.engine, p->board().slotPicture(2)), drawIndex(rig.host.engine, p->hints().box1()));
    EXPECT_TRUE(ColumnRig::untinted(p->hints().box2()));  // for the rest of the scene
    rig.dragTileToSlot(p->tray(), b, 3);
    rig.dragTileToSlot(p->tray(), b, 4);
    EXPECT_TRUE(ColumnRig::untinted(p->hints().box2()));
    EXPECT_TRUE(p->hints().box1().visible());
}

TEST(SceneExceptions, PlacedDigitsBroughtForwardAndBoxesHiddenAtTheWin) {
    // 89 x 7 carries once, with the mark on the second rule line.
    ColumnRig rig;
    rig.enter("index43");
    auto p = rig.puzzle<EquationPuzzle>("index43");
    rig.openTray();
    const BoardLayout& b = p->layout();
    rig.dragTileToSlot(p->tray(), b, 0);  // the 3 of 63 first comes to the front
    EXPECT_GT(drawIndex(rig.host.engine, p->board().slotPicture(0)), drawIndex(rig.host.engine, p->tray().tile(9)));
    rig.dragTileToSlot(p->tray(), b, 1);
    rig.dragTileToSlot(p->tray(), b, 2);  // the 6 of 56, then its 5: box 1 comes above the new line
    rig.dragTileToSlot(p->tray(), b, 3);
    EXPECT_GT(drawIndex(rig.host.engine, p->hints().box1()), drawIndex(rig.host.engine, p->board().secondRuleLine()));
    rig.dragTileToSlot(p->tray(), b, 4);
    rig.dragTileToSlot(p->tray(), b, 5);  // 2 of 623: 6 + 6 carries
    EXPECT_TRUE(ColumnRig::at(p->carryMark(), 1100, 430));
    rig.dragTileToSlot(p->tray(), b, 6);
    EXPECT_FALSE(p->hints().box1().visible());
    EXPECT_FALSE(p->hints().box2().visible());
    EXPECT_FALSE(p->carryMark().visible());
}

TEST(SceneExceptions, OnlyTheNamedCellShowsTheSecondRuleLine) {
    // 564 x 6: the last product 30 puts its 0 at (1100, 482) and its 3 at (1000, 482).
    ColumnRig rig;
    rig.enter("index552");
    auto p = rig.puzzle<WordProblemPuzzle>("index552");
    rig.tap(850, 650);
    const BoardLayout& b = p->layout();
    for (int s = 0; s < 8; ++s) rig.dragTileToSlot(p->tray(), b, s);
    ASSERT_EQ(b.slots[8].point.x, 1100);
    rig.dragTileToSlot(p->tray(), b, 8);
    EXPECT_FALSE(p->board().secondRuleLine().visible());
    rig.dragTileToSlot(p->tray(), b, 9);
    EXPECT_TRUE(p->board().secondRuleLine().visible());
}

}  // namespace
}  // namespace column
