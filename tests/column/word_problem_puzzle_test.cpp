// The unit-5 scenes played with a finger: the narration, the factor slots, the rule
// line moments, the answer text, the success timers and the records.
#include <gtest/gtest.h>

#include <string>

#include "tests/column/column_fixture.hpp"

namespace column {
namespace {

// Plays whole word-problem boards by touch and checks what the child sees, hears and has saved.
// Each test enters a scene on a fresh ColumnRig, taps the button that brings up the tray, then
// drags digit tiles to slots, named by their index in the puzzle's layout. Slots must be filled
// group by group, and the last one wins. Narration and success effects run on the engine's clock,
// so they appear only once a test advances it.
void openTray(ColumnRig& rig) { rig.tap(850, 650); }

TEST(WordProblemPuzzle, PlaysFromFactorsToTheAnswerText) {
    ColumnRig rig;
    rig.enter("index57");  // 60 x 12 = 720
    auto p = rig.puzzle<WordProblemPuzzle>("index57");
    ASSERT_TRUE(p);
    const BoardLayout& b = p->layout();
    // Hints on every slot above the answer, from the start; no tile to touch yet.
    int hints = 0;
    for (std::size_t s = 0; s < b.slots.size(); ++s)
        if (p->slotHint(static_cast<int>(s))) {
            ++hints;
            EXPECT_TRUE(ColumnRig::isYellow(p->slotHint(static_cast<int>(s))));
        }
    // 60 x 12 has twelve slots, and the three for the answer 720 carry no hint: 12 - 3 = 9.
    EXPECT_EQ(hints, 9);
    EXPECT_FALSE(p->tray().tile(0).visible());
    // The two advances bracket the narration's start: still silent after 1900 ms, begun by 2050
    // ms.
    rig.host.engine.advance(1900);
    EXPECT_EQ(rig.played("57.mp3"), 0);
    rig.host.engine.advance(150);
    EXPECT_EQ(rig.played("57.mp3"), 1);

    openTray(rig);
    EXPECT_EQ(rig.played("PutDown.mp3"), 1);  // the button's press
    EXPECT_FALSE(p->nextButton().visible());
    EXPECT_TRUE(p->board().timesSign().visible());
    EXPECT_TRUE(p->tray().tray().visible());
    EXPECT_TRUE(ColumnRig::at(p->tray().tile(7), 580, 670));
    EXPECT_EQ(p->tray().tile(7).xScale(), 0.7);

    rig.dragTileToSlot(p->tray(), b, 1);  // the 6 of 60 first
    rig.dragTileToSlot(p->tray(), b, 0);
    EXPECT_FALSE(p->board().firstRuleLine().visible());
    rig.dragTileToSlot(p->tray(), b, 3);  // the multiplier's 1 before its 2
    // Slot 2 is still empty here, so the line does not wait for both digits of the multiplier.
    EXPECT_TRUE(p->board().firstRuleLine().visible());
    // Slot 2 goes first because it completes the multiplier's group, which comes before the
    // products in slots 4 to 8.
    for (int s : {2, 4, 5, 6, 7}) rig.dragTileToSlot(p->tray(), b, s);
    EXPECT_FALSE(p->board().secondRuleLine().visible());
    rig.dragTileToSlot(p->tray(), b, 8);  // 6 x 1, the last product row
    EXPECT_TRUE(p->board().secondRuleLine().visible());
    rig.dragTileToSlot(p->tray(), b, 9);
    rig.dragTileToSlot(p->tray(), b, 10);
    EXPECT_EQ(p->board().slotPicture(9).tint().g, kAnswerTint.g);
    EXPECT_FALSE(p->answerTextNode());
    rig.dragTileToSlot(p->tray(), b, 11);  // the 7 at (1100, 682) wins

    ASSERT_TRUE(p->answerTextNode());
    EXPECT_EQ(p->answerTextNode().text(), "總共720分鐘");
    EXPECT_EQ(p->answerTextNode().fontSize(), 80);
    EXPECT_TRUE(ColumnRig::at(p->answerTextNode(), 565, 630));
    EXPECT_TRUE(p->answerTextNode().visible());
    EXPECT_EQ(rig.played("Magic.mp3"), 1);
    // All ten tiles disappear, including those whose digit had no slot on this board.
    for (int d = 0; d < 10; ++d) EXPECT_FALSE(p->tray().tile(d).visible());
    EXPECT_TRUE(p->tray().tray().visible());  // the panel stays under the answer
    rig.host.engine.advance(1050);
    EXPECT_TRUE(p->passBubble().visible());
    // The bubble comes before the flag: 1050 ms after the win only the bubble shows, and by 3050
    // ms the flag is armed too.
    EXPECT_FALSE(rig.frame.passFlag("pass57ok"));
    rig.host.engine.advance(2000);
    EXPECT_TRUE(rig.frame.passFlag("pass57ok"));
    // Winning index57 saves no record; record 57 belongs to index572, as the table of cases below
    // shows.
    EXPECT_FALSE(rig.fileExists("passa57.data"));
}

TEST(WordProblemPuzzle, ADigitOutOfTurnStaysWhereItLiesUntilATapPlacesIt) {
    ColumnRig rig;
    rig.enter("index57");
    auto p = rig.puzzle<WordProblemPuzzle>("index57");
    openTray(rig);
    // The spot is slot 2, the right place for a 2, but its group is not due while slots 0 and 1
    // are empty. The counter therefore stays at 0 and the tile is not sent back.
    rig.dragTile(p->tray(), 2, 1300, 175);  // the multiplier's 2 before the multiplicand
    EXPECT_EQ(p->order().placementCounter(), 0);
    EXPECT_TRUE(ColumnRig::at(p->tray().tile(2), 1300, 175));
    EXPECT_EQ(p->tray().tile(2).xScale(), 0.7);
    rig.dragTileToSlot(p->tray(), p->layout(), 0);
    rig.dragTileToSlot(p->tray(), p->layout(), 1);
    // With the multiplicand complete, slot 2 is due, so touching the tile where it lies counts as
    // the third placement and sends it back to the tray.
    rig.tap(1300, 175);
    EXPECT_EQ(p->order().placementCounter(), 3);
    EXPECT_TRUE(ColumnRig::at(p->tray().tile(2), 580, 580));
    EXPECT_EQ(p->tray().tile(2).xScale(), 0.9);  // a tap keeps the tile enlarged
    // A tile whose digit fills no slot only drags.
    rig.dragTile(p->tray(), 9, 1300, 279);
    EXPECT_EQ(p->order().placementCounter(), 3);
}

TEST(WordProblemPuzzle, EveryRowWinsWithItsAnswerTextFlagAndRecord) {
    struct Case {
        std::string scene, text;
        double fontSize;
        std::string flag;
        // 0 means the scene saves no record, and the file check is then skipped.
        int record;
        bool hints;
    };
    const Case cases[] = {
        {"index56", "總共5328元", 90, "pass56ok", 0, true},  {"index562", "總共6216元", 90, "pass562ok", 56, false},
        {"index57", "總共720分鐘", 80, "pass57ok", 0, true}, {"index572", "總共1440分鐘", 70, "pass572ok", 57, false},
        {"index58", "總共864顆", 70, "pass58ok", 0, true},   {"index582", "總共972顆", 70, "pass582ok", 58, false},
        {"index59", "總共2295元", 70, "pass59ok", 0, true},  {"index592", "總共3060元", 70, "pass592ok", 59, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // A new rig for each row keeps flags, records and files of one scene from satisfying the
        // checks of the next.
        ColumnRig rig;
        rig.enter(c.scene);
        auto p = rig.puzzle<WordProblemPuzzle>(c.scene);
        EXPECT_EQ(static_cast<bool>(p->slotHint(0)), c.hints);
        openTray(rig);
        // Index order is also group order, so no digit is dropped out of turn.
        for (int s = 0; s < static_cast<int>(p->layout().slots.size()); ++s)
            rig.dragTileToSlot(p->tray(), p->layout(), s);
        ASSERT_TRUE(p->answerTextNode());
        EXPECT_EQ(p->answerTextNode().text(), c.text);
        EXPECT_EQ(p->answerTextNode().fontSize(), c.fontSize);
        rig.host.engine.advance(3100);
        EXPECT_TRUE(rig.frame.passFlag(c.flag));
        const std::string file = "passa" + std::to_string(c.record) + ".data";
        if (c.record) {
            EXPECT_TRUE(rig.frame.record(c.record).passed());
            EXPECT_EQ(rig.fileText(file), "1");
        }
    }
}

TEST(WordProblemPuzzle, TheNarrationPlaysAlsoAfterTheChildHasLeft) {
    ColumnRig rig;
    rig.enter("index58");
    rig.enter("index582");
    // The clock is advanced only after both entries, so a narration cancelled on leaving index58
    // would leave the first count at 0.
    rig.host.engine.advance(2100);
    EXPECT_EQ(rig.played("58.mp3"), 1);
    EXPECT_EQ(rig.played("582.mp3"), 1);
}

}  // namespace
}  // namespace column
