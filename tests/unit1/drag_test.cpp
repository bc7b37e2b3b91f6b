// The group pictures as drag pieces: held by the finger that grabbed them, kept within
// reach wherever they are let go, and never grabbed from under the raised level board.
#include <gtest/gtest.h>

#include "tests/unit1/unit1_game.hpp"

namespace unit1 {
namespace {

using engine::Node;
using engine::Phase;
using engine::Point;

// The picture's scaled bounds lie inside the content area.
bool whollyInside(Node n) {
    const double halfW = n.width() * n.xScale() / 2, halfH = n.height() * n.yScale() / 2;
    return n.x() - halfW >= 0 && n.x() + halfW <= engine::kContentWidth && n.y() - halfH >= 0 &&
           n.y() + halfH <= engine::kContentHeight;
}

// Past the window's edge in the real app: the chick is let go at (1800, 900).
TEST(DragPiece, AChickDroppedOutsideTheContentAreaStaysWithinReachAndTheLessonEnds) {
    Game g;
    g.clearRecord(1);
    g.enter("index11");
    auto lesson = g.lesson("index11");
    g.drag(Game::at(lesson->dragChick()), {1800, 900});
    EXPECT_TRUE(whollyInside(lesson->dragChick()));
    EXPECT_EQ(lesson->dropStep(), 1);
    for (int k = 1; k <= 9; ++k) {
        g.drag(Game::at(lesson->dragChick()), tableGrid[static_cast<std::size_t>(k)]);
        ASSERT_EQ(lesson->dropStep(), std::min(k + 1, 9)) << "drop " << k;
    }
    g.engine.advance(5100);
    EXPECT_TRUE(g.frame.passFlag("pass11ok"));
    EXPECT_EQ(g.recordFile(1), "1");
}

TEST(DragPiece, AReviewChickDroppedOutsideTheContentAreaCanStillBePlaced) {
    Game g;
    g.enter("index12end");
    auto review = g.review("index12end");
    g.engine.advance(3000);
    for (Point out : {Point{1800, 900}, Point{-300, -200}}) {
        g.drag(Game::at(review->dragChick()), out);
        EXPECT_TRUE(whollyInside(review->dragChick()));
    }
    g.drag(Game::at(review->dragChick()), groupPoint(4));
    EXPECT_TRUE(review->slotFilled(4));
}

// Multitouch is on once a court has been played. A second finger on the held chick
// neither takes it over nor lets the first finger's end reach the swipe listener.
TEST(DragPiece, ASecondFingerOnAHeldChickTakesNothing) {
    Game g;
    g.engine.input.enableMultitouch();
    g.enter("index11");
    auto lesson = g.lesson("index11");
    g.frame.setPassFlag("pass11ok");  // an armed swipe entry: a swipe would leave the lesson
    Node chick = lesson->dragChick();
    const Point home = Game::at(chick);
    g.touch(Phase::Began, home, 1);
    g.touch(Phase::Moved, {700, 400}, 1);
    // The second finger lands on the chick, drags to the left and lets go.
    g.touch(Phase::Began, {700, 400}, 2);
    g.touch(Phase::Moved, {300, 420}, 2);
    EXPECT_DOUBLE_EQ(chick.x(), 700);
    g.touch(Phase::Ended, {300, 420}, 2);
    // The first finger still holds it, and its long move to the left is no swipe.
    g.touch(Phase::Moved, {650, 380}, 1);
    EXPECT_DOUBLE_EQ(chick.x(), 650);
    EXPECT_DOUBLE_EQ(chick.y(), 380);
    g.touch(Phase::Ended, {650, 380}, 1);
    g.engine.advance(700);
    EXPECT_EQ(g.engine.scenes.onScreen(), "index11");
    EXPECT_TRUE(g.frame.passFlag("pass11ok"));
    EXPECT_EQ(g.engine.input.activeTouches(), 0u);
}

// With the board up, a finger that starts on it over the group picture (whose lower
// edge, at home near the top right, lies under the board) pulls the board down; the
// picture stays where it lay.
TEST(DragPiece, ASwipeDownOnTheRaisedBoardOverTheGroupPictureLowersTheBoard) {
    Game g;
    g.enter("index11");
    auto lesson = g.lesson("index11");
    const Node chick = lesson->dragChick();
    const Point home = Game::at(chick);
    g.drag({683, 760}, {683, 500});
    g.engine.advance(400);
    ASSERT_TRUE(g.frame.uppage());
    const Point onBoth{home.x, home.y + chick.height() * chick.yScale() / 2 - 5};
    ASSERT_TRUE(g.frame.onRaisedBoard(onBoth));
    g.drag(onBoth, {onBoth.x, onBoth.y + 300});
    EXPECT_FALSE(g.frame.uppage());
    EXPECT_DOUBLE_EQ(chick.x(), home.x);
    EXPECT_DOUBLE_EQ(chick.y(), home.y);
    // Lowered, the picture drags again.
    g.engine.advance(400);
    g.drag(onBoth, {onBoth.x - 100, onBoth.y});
    EXPECT_DOUBLE_EQ(chick.x(), home.x - 100);
}

}  // namespace
}  // namespace unit1
