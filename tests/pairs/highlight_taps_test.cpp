// Highlight cards: the tap, its timing and what reaches the stage listener.
#include "tests/pairs/pairs_fixture.hpp"

namespace pairs_test {
namespace {

class HighlightTaps : public PairsFixture {};

TEST_F(HighlightTaps, ATapChangesTheLook100msLater) {
    auto b = enter("index71");
    const auto t0 = e().now();
    tap(*b, 3);
    EXPECT_EQ(lastPlayed("PutDown.mp3"), t0);
    advanceTo(t0 + 66);
    EXPECT_FALSE(b->cardSelected(3));
    EXPECT_TRUE(b->secondPicture(3).visible());
    advanceTo(t0 + 100);
    ASSERT_TRUE(b->cardSelected(3));
    engine::Node selected = b->firstPicture(3);
    EXPECT_TRUE(selected.visible());
    EXPECT_FALSE(b->secondPicture(3).visible());
    EXPECT_DOUBLE_EQ(selected.xScale(), 1.12);
    EXPECT_DOUBLE_EQ(selected.yScale(), 1.5);
    EXPECT_DOUBLE_EQ(selected.tint().g, 0.38823529411764707);
    EXPECT_DOUBLE_EQ(selected.tint().b, 0.2784313725490196);

    // A second tap takes the choice back, again 100 ms later.
    e().advance(200);
    tap(*b, 3);
    e().advance(100);
    EXPECT_FALSE(b->cardSelected(3));
    EXPECT_TRUE(b->secondPicture(3).visible());
    EXPECT_DOUBLE_EQ(b->secondPicture(3).xScale(), 1);
}

// The raised level board takes no touch where it has no button: a tap there still
// reaches the card beneath.
TEST_F(HighlightTaps, ATapOnTheRaisedBoardBetweenItsButtonsReachesTheCardBeneath) {
    auto b = enter("index71");
    frame.totalup();
    e().advance(400);
    const engine::Point between{790, 450};  // between button rows 3 and 4, on card 10
    ASSERT_TRUE(frame.onRaisedBoard(between));
    e().touch(1, engine::Phase::Began, between.x, between.y);
    e().touch(1, engine::Phase::Ended, between.x, between.y);
    e().advance(150);
    EXPECT_TRUE(b->cardSelected(10));
}

TEST_F(HighlightTaps, TwoQuickTapsOnOneCardActLikeOne) {
    auto b = enter("index71");
    tap(*b, 7);
    e().advance(33);
    tap(*b, 7);
    e().advance(400);
    EXPECT_TRUE(b->cardSelected(7));
    EXPECT_EQ(played("PutDown.mp3"), 2);
}

TEST_F(HighlightTaps, TouchesOffTheCardsOrOnlyBeginningOnOneDoNothing) {
    auto b = enter("index71");
    // The 20-point gap between cards 1 and 3 (x 595 to 615).
    e().touch(1, engine::Phase::Began, 605, 80);
    e().touch(1, engine::Phase::Ended, 605, 80);
    // Begins on card 1, ends in the gap below it (y 130 to 150).
    e().touch(1, engine::Phase::Began, 420, 80);
    e().touch(1, engine::Phase::Ended, 420, 140);
    e().advance(300);
    EXPECT_EQ(played("PutDown.mp3"), 0);
    for (int i = 1; i <= 18; ++i) EXPECT_FALSE(b->cardSelected(i)) << "card " << i;
    // Begins in the gap and ends on card 3: a tap on card 3.
    e().touch(1, engine::Phase::Began, 605, 80);
    e().touch(1, engine::Phase::Ended, 790, 80);
    e().advance(150);
    EXPECT_TRUE(b->cardSelected(3));
}

TEST_F(HighlightTaps, ASwipeThatEndsOnACardTogglesItAndStillLeavesTheScene) {
    auto b = enter("index71");
    frame.setPassFlag("pass71ok");
    e().touch(1, engine::Phase::Began, 650, 80);
    e().touch(1, engine::Phase::Moved, 540, 80);
    e().touch(1, engine::Phase::Ended, 420, 80);  // on card 1, 230 points left of the start
    EXPECT_TRUE(e().scenes.changing());
    EXPECT_FALSE(frame.passFlag("pass71ok"));
    e().advance(150);
    EXPECT_TRUE(b->cardSelected(1));
    e().advance(500);
    EXPECT_EQ(e().scenes.current(), "index712");
}

TEST_F(HighlightTaps, TwoFingersOnAPairFindItOnce) {
    auto b = enter("index71");
    e().input.enableMultitouch();
    const auto p1 = centreOf(*b, 9), p2 = centreOf(*b, 10);
    e().touch(1, engine::Phase::Began, p1.x, p1.y);
    e().touch(2, engine::Phase::Began, p2.x, p2.y);
    e().touch(1, engine::Phase::Ended, p1.x, p1.y);
    e().touch(2, engine::Phase::Ended, p2.x, p2.y);
    e().advance(2500);
    EXPECT_EQ(played("1x5.mp3"), 1);
    EXPECT_EQ(played("bomb.mp3"), 1);
    EXPECT_EQ(b->pairsCleared(), 1);
    EXPECT_FALSE(b->cardGroup(9).visible());
    EXPECT_FALSE(b->cardGroup(10).visible());
}

TEST_F(HighlightTaps, TwoFingersOnDifferentPairsAreTurnedBack) {
    auto b = enter("index71");
    e().input.enableMultitouch();
    const auto p1 = centreOf(*b, 1), p2 = centreOf(*b, 4);
    e().touch(1, engine::Phase::Began, p1.x, p1.y);
    e().touch(2, engine::Phase::Began, p2.x, p2.y);
    e().touch(2, engine::Phase::Ended, p2.x, p2.y);
    e().touch(1, engine::Phase::Ended, p1.x, p1.y);
    e().advance(500);
    EXPECT_TRUE(b->cardSelected(1));
    EXPECT_TRUE(b->cardSelected(4));
    e().advance(200);
    EXPECT_FALSE(b->cardSelected(1));
    EXPECT_FALSE(b->cardSelected(4));
    EXPECT_EQ(b->pairsCleared(), 0);
}

}  // namespace
}  // namespace pairs_test
