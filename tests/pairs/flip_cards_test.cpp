// Face-down memory cards: the turn, the turn-back of a mismatch and the touch lock.
#include "tests/pairs/pairs_fixture.hpp"

namespace pairs_test {
namespace {

class FlipCards : public PairsFixture {};

TEST_F(FlipCards, ATapTurnsTheCardOverIn200ms) {
    auto b = enter("index81");
    for (int i = 1; i <= 18; ++i) {
        ASSERT_EQ(b->secondPicture(i).file(), "patter.png");
        ASSERT_FALSE(b->firstPicture(i).visible());
    }
    const auto t0 = e().now();
    tap(*b, 5);
    EXPECT_EQ(lastPlayed("Flip.mp3"), t0);
    EXPECT_EQ(played("PutDown.mp3"), 0);
    advanceTo(t0 + 66);
    engine::Node face = b->firstPicture(5), back = b->secondPicture(5);
    EXPECT_TRUE(back.visible());
    EXPECT_LT(back.yScale(), 1);
    EXPECT_FALSE(b->cardSelected(5));
    advanceTo(t0 + 100);
    EXPECT_TRUE(b->cardSelected(5));
    EXPECT_TRUE(face.visible());
    EXPECT_FALSE(back.visible());
    EXPECT_NEAR(face.yScale(), 0.1, 1e-9);
    advanceTo(t0 + 200);
    EXPECT_DOUBLE_EQ(face.yScale(), 1);
    // Never enlarged, tinted or brought to the front.
    EXPECT_DOUBLE_EQ(face.xScale(), 1);
    EXPECT_DOUBLE_EQ(face.tint().g, 1);

    // A tap on a face-up card turns it face down again.
    tap(*b, 5);
    e().advance(100);
    EXPECT_FALSE(b->cardSelected(5));
    EXPECT_TRUE(back.visible());
    e().advance(100);
    EXPECT_DOUBLE_EQ(back.yScale(), 1);
}

TEST_F(FlipCards, AMismatchTurnsBothFaceDownFrom500to700ms) {
    auto b = enter("index812");
    tap(*b, 1);
    e().advance(300);
    const auto t = e().now();
    tap(*b, 3);
    advanceTo(t + 466);
    EXPECT_TRUE(b->firstPicture(3).visible());
    EXPECT_DOUBLE_EQ(b->firstPicture(3).yScale(), 1);
    advanceTo(t + 533);  // the faces are squashing
    EXPECT_LT(b->firstPicture(1).yScale(), 1);
    EXPECT_TRUE(b->cardSelected(1));
    advanceTo(t + 600);
    EXPECT_FALSE(b->cardSelected(1));
    EXPECT_FALSE(b->cardSelected(3));
    EXPECT_TRUE(b->secondPicture(1).visible());
    EXPECT_FALSE(b->firstPicture(1).visible());
    advanceTo(t + 700);
    EXPECT_DOUBLE_EQ(b->secondPicture(3).yScale(), 1);
    EXPECT_EQ(b->pairsCleared(), 0);
}

TEST_F(FlipCards, FastAndTwoFingerTapsFindAPairOnce) {
    auto b = enter("index81");
    e().input.enableMultitouch();
    // Partners turned 33 ms apart, then both fingers on the next pair at once.
    tap(*b, 1);
    e().advance(33);
    tap(*b, 2);
    e().advance(2400);
    const auto p1 = centreOf(*b, 3), p2 = centreOf(*b, 4);
    e().touch(1, engine::Phase::Began, p1.x, p1.y);
    e().touch(2, engine::Phase::Began, p2.x, p2.y);
    e().touch(1, engine::Phase::Ended, p1.x, p1.y);
    e().touch(2, engine::Phase::Ended, p2.x, p2.y);
    e().advance(300);
    // Locked: two more fingers on other cards do nothing, not even the tap sound.
    const int flips = played("Flip.mp3");
    const auto p3 = centreOf(*b, 5), p4 = centreOf(*b, 7);
    e().touch(1, engine::Phase::Began, p3.x, p3.y);
    e().touch(2, engine::Phase::Began, p4.x, p4.y);
    e().touch(1, engine::Phase::Ended, p3.x, p3.y);
    e().touch(2, engine::Phase::Ended, p4.x, p4.y);
    e().advance(2400);
    EXPECT_EQ(played("Flip.mp3"), flips);
    EXPECT_FALSE(b->cardSelected(5));
    EXPECT_EQ(played("1x1.mp3"), 1);
    EXPECT_EQ(played("1x2.mp3"), 1);
    EXPECT_EQ(b->pairsCleared(), 2);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(b->cardGroup(i).visible()) << "card " << i;
}

TEST_F(FlipCards, AQuickSecondTapTurnsTheSameWay) {
    auto b = enter("index81");
    tap(*b, 9);
    e().advance(33);
    tap(*b, 9);
    e().advance(400);
    EXPECT_TRUE(b->cardSelected(9));
    EXPECT_TRUE(b->firstPicture(9).visible());
    EXPECT_FALSE(b->secondPicture(9).visible());
}

}  // namespace
}  // namespace pairs_test
