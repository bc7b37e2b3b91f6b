/*
 * Plays the review exercises of unit 1 by touch in a headless game and checks board state,
 * pictures, sounds, pass flags and the saved record. A test enters a review scene, taps the
 * draggable picture to choose a group size, drags groups onto table pictures and, where a verdict
 * matters, lets the clock run until the confirm button is out before tapping it. Time moves only
 * when the test advances the engine or a helper does so, so the waits are part of the checks. Each
 * test builds its own Game, because sound counts and pass flags accumulate within one.
 */
#include <gtest/gtest.h>

#include "frame/course.hpp"
#include "tests/unit1/unit1_game.hpp"

namespace unit1 {
namespace {

using engine::Phase;
using engine::Point;

// Where the draggable picture starts and where it returns after a group is placed. A drag from
// here grips it only at those times; after a drop that placed nothing, take its position from
// Game::at.
constexpr Point kHome{1240, 85};
constexpr Point kConfirm{145, 185};
// Holds until a failed verdict, which moves the button 50 points down.
constexpr Point kReplay{150, 435};

// `k` counts from 1, so exercise(1) is kReviewRows[0]; 0 would index far out of range.
const ReviewRow& exercise(int k) { return kReviewRows[static_cast<std::size_t>(k - 1)]; }

// Taps the group picture until it stands for `size`, then drags it onto table picture `slot`.
void placeGroup(Game& g, const std::string& scene, int size, int slot) {
    while (g.review(scene)->groupSize() != size) g.tap(Game::at(g.review(scene)->dragChick()));
    // The position is read again here, so the drag starts wherever the picture now lies. The loop
    // above ends only for sizes 1 to 9, the ones the taps cycle through; from 8, a size of 2 takes
    // three taps: 9, 1, 2.
    g.drag(Game::at(g.review(scene)->dragChick()), groupPoint(slot));
}

struct AnswerCase {
    int exercise;
    // Entry i goes to table i + 1, so a case can't leave a gap between filled tables.
    std::vector<int> groups;  // the size of each group placed, on table pictures 1, 2, ...
    bool right;
};

TEST(ReviewBoard, ConfirmJudgesTheCountsOfPlacedGroups) {
    // A pass needs the exact number of right groups and no wrong one. Exercise 5 wants seven
    // groups of 3: seven threes and a 5 fail although the right groups are complete, and eight
    // threes fail although none has a wrong size.
    const AnswerCase cases[] = {
        {1, {}, false},  // an empty board
        {1, {4, 4, 4, 4, 4}, true},
        {1, {4, 4, 4, 4}, false},
        {3, {8, 8, 8}, true},
        {3, {8, 8, 8, 8}, false},  // one group too many
        {3, {8, 8, 2}, false},
        {4, {6, 6, 6, 6, 6, 6, 6, 6, 6}, true},  // only a full board answers 6 x 9
        {4, {6, 6, 6, 6, 6, 6, 6, 6}, false},
        {5, {3, 3, 3, 3, 3, 3, 3}, true},
        {5, {3, 3, 3, 3, 3, 3, 3, 5}, false},
        {5, {3, 3, 3, 3, 3, 3, 3, 3}, false},
        {6, {7, 7, 7, 7}, true},
        {6, {7, 7, 7}, false},
        {9, {1, 1, 1}, true},  // size 1 needs no tap
        {9, {1, 1, 2}, false},
    };
    // A fresh Game per case keeps the counts of "oo.mp3" and "xx.mp3" at 0 or 1 and stops a pass
    // flag from reaching the next case.
    for (const AnswerCase& c : cases) {
        const ReviewRow& row = exercise(c.exercise);
        SCOPED_TRACE(testing::Message() << row.scene << " with " << c.groups.size() << " groups");
        Game g;
        g.enter(row.scene);
        auto review = g.review(row.scene);
        g.engine.advance(3000);
        int slot = 0;
        for (int size : c.groups) placeGroup(g, row.scene, size, ++slot);
        // The fill order is the number the next group will get, so it starts at 1: five placed
        // groups leave it at 6, an empty board at 1.
        EXPECT_EQ(review->fillOrder(), slot + 1);
        g.tap(kConfirm);

        EXPECT_EQ(g.frame.passFlag(frame::passFlagOf(row.scene)), c.right);
        EXPECT_FALSE(review->confirmButton().visible());
        EXPECT_FALSE(review->confirmPlate().visible());
        EXPECT_FALSE(review->dragChick().visible());
        EXPECT_EQ(review->passBubble().visible(), c.right);
        EXPECT_EQ(g.shownAnywhere("oo.png"), c.right);
        EXPECT_EQ(g.shownAnywhere("failure.png"), !c.right);
        EXPECT_EQ(g.played("oo.mp3"), c.right ? 1 : 0);
        EXPECT_EQ(g.played("pass1.mp3"), c.right ? 1 : 0);
        EXPECT_EQ(g.played("xx.mp3"), c.right ? 0 : 1);
        EXPECT_EQ(g.frame.stage().giraffe11end.visible(), c.right);
        EXPECT_EQ(g.frame.stage().giraffefailure.visible(), !c.right);
        EXPECT_FALSE(g.frame.stage().giraffeAnimation.visible());
        // Passed, only the way on is left; failed, only the replay, 50 points lower.
        EXPECT_EQ(review->replayButton().visible(), !c.right);
        EXPECT_EQ(review->reviewPrompt().visible(), !c.right);
        if (!c.right) {
            EXPECT_DOUBLE_EQ(review->replayButton().y(), 485);
            EXPECT_DOUBLE_EQ(review->reviewPrompt().y(), 480);
        }

        // The mascot comes back after the reaction, and no second verdict is possible.
        g.engine.advance(c.right ? 1150 : 5050);
        EXPECT_TRUE(g.frame.stage().giraffeAnimation.visible());
        EXPECT_FALSE(g.frame.stage().giraffe11end.visible());
        EXPECT_FALSE(g.frame.stage().giraffefailure.visible());
        g.tap(kConfirm);
        // One of the two sounds was already played by the first verdict, so a sum of 1 means the
        // second tap added neither.
        EXPECT_EQ(g.played("oo.mp3") + g.played("xx.mp3"), 1);
    }
}

TEST(ReviewBoard, TapsCycleTheGroupSizeAndADragKeepsIt) {
    Game g;
    g.enter("index12end");
    auto review = g.review("index12end");
    // A new board shows size 1 as "chick11.png", while coming round to 1 again by taps shows
    // "chick1.png". The size is the same, so the file name alone doesn't tell it.
    EXPECT_EQ(review->dragChick().file(), "chick11.png");
    EXPECT_DOUBLE_EQ(review->dragChick().x(), kHome.x);
    EXPECT_DOUBLE_EQ(review->dragChick().xScale(), 0.6);
    // The controls aren't awaited here: the picture takes taps before the confirm button appears.
    // Nine taps bring the size back to 1, which the checks below start from.
    for (int expected : {2, 3, 4, 5, 6, 7, 8, 9, 1}) {
        g.tap(Game::at(review->dragChick()));
        EXPECT_EQ(review->groupSize(), expected);
    }
    EXPECT_EQ(review->dragChick().file(), "chick1.png");

    // 7 points on both axes is still a tap; 8 on one axis is a drag that keeps the size.
    const Point p = Game::at(review->dragChick());
    // The size goes from 1 to 2, and the picture stays at x 1233 instead of springing back. The
    // next drag takes it to 1225 with the size still 2.
    g.drag(p, {p.x - 7, p.y + 7});
    EXPECT_EQ(review->groupSize(), 2);
    EXPECT_DOUBLE_EQ(review->dragChick().x(), p.x - 7);
    const Point q = Game::at(review->dragChick());
    g.drag(q, {q.x - 8, q.y});
    EXPECT_EQ(review->groupSize(), 2);
    EXPECT_DOUBLE_EQ(review->dragChick().x(), q.x - 8);
    EXPECT_DOUBLE_EQ(review->dragChick().xScale(), 0.6);

    // A cancelled touch is a tap, however far it went; the new picture stays where it ended.
    const Point r = Game::at(review->dragChick());
    g.touch(Phase::Began, r);
    // The picture is enlarged while held and goes back to 0.6 on release.
    EXPECT_DOUBLE_EQ(review->dragChick().xScale(), 0.7);
    g.touch(Phase::Moved, {600, 600});
    g.touch(Phase::Cancelled, {600, 600});
    EXPECT_EQ(review->groupSize(), 3);
    EXPECT_EQ(Game::at(review->dragChick()).x, 600);
    EXPECT_EQ(review->dragChick().file(), "chick3.png");
    // Still 1: no table was within reach of (600, 600), so the tap changed the size without
    // placing a group.
    EXPECT_EQ(review->fillOrder(), 1);
}

struct ReachCase {
    double dx, dy;
    bool placed;
};

TEST(ReviewBoard, GroupsLandStrictlyWithin50PointsOfAFreeTable) {
    // Reach is measured on each axis by itself: (49, 49) is about 69 points away and still lands,
    // while (50, 0) is nearer and doesn't.
    const ReachCase cases[] = {{49, 49, true}, {-49, -49, true}, {50, 0, false}, {0, 50, false}, {0, -50, false}};
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Game g;
        g.enter("index13end");
        auto review = g.review("index13end");
        const Point target{groupPoint(5).x + c.dx, groupPoint(5).y + c.dy};
        g.drag(kHome, target);
        EXPECT_EQ(review->slotFilled(5), c.placed);
        EXPECT_EQ(review->fillOrder(), c.placed ? 2 : 1);
        // A placed group sends the picture home; a miss leaves it at the drop point.
        EXPECT_EQ(Game::at(review->dragChick()).x, c.placed ? kHome.x : target.x);
    }
}

TEST(ReviewBoard, LabelsCountInFillingOrderAndATableTakesOneGroup) {
    Game g;
    g.enter("index18end");
    auto review = g.review("index18end");
    placeGroup(g, "index18end", 5, 9);
    placeGroup(g, "index18end", 5, 1);
    // Table 9 was filled first and so carries label 1. These lookups come before the third drag,
    // because shownAt lists every picture centred on the point and the refused one ends up on
    // table 9 too.
    EXPECT_EQ(g.shownAt(countLabelPoint(9)), std::vector<std::string>{"n1.png"});
    EXPECT_EQ(g.shownAt(countLabelPoint(1)), std::vector<std::string>{"n2.png"});
    EXPECT_EQ(g.shownAt(groupPoint(9)), std::vector<std::string>{"chick5.png"});

    g.drag(kHome, groupPoint(9));
    EXPECT_EQ(review->fillOrder(), 3);
    EXPECT_EQ(review->rightGroups(), 2);
    EXPECT_EQ(Game::at(review->dragChick()).x, groupPoint(9).x);  // lies over the placed group
}

// A tap on a picture that lies within reach of a free table places a group of the size
// the tap has just chosen, and sends the new picture home.
TEST(ReviewBoard, ATapWithinReachPlacesTheNewSize) {
    Game g;
    g.enter("index14end");
    auto review = g.review("index14end");
    // Cancelled makes this a tap despite the distance. An ordinary lift would be a drag, and size
    // 1 would be placed instead of 2.
    g.touch(Phase::Began, kHome);
    g.touch(Phase::Moved, groupPoint(2));
    g.touch(Phase::Cancelled, groupPoint(2));
    EXPECT_TRUE(review->slotFilled(2));
    EXPECT_EQ(review->groupSize(), 2);
    // Counted as wrong because 2 isn't this exercise's group size.
    EXPECT_EQ(review->wrongGroups(), 1);
    EXPECT_EQ(Game::at(review->dragChick()).x, kHome.x);
    // One for the tap and one for the placed group.
    EXPECT_EQ(g.played("PutDown.mp3"), 2);
    EXPECT_EQ(g.shownAt(groupPoint(2)), std::vector<std::string>{"chick2.png"});
}

TEST(ReviewBoard, ControlsAppearAt3000AndConfirmActsWhenTheTouchEnds) {
    Game g;
    // Read before entering, since `enter` itself runs the clock 100 ms. Advancing by 2900 after it
    // would already reach the moment the controls appear.
    const engine::TimeMs built = g.engine.now();
    g.enter("index16end");
    auto review = g.review("index16end");
    g.advanceTo(built + 2900);
    EXPECT_FALSE(review->confirmButton().visible());
    g.tap(kConfirm);
    EXPECT_EQ(g.played("xx.mp3"), 0);
    g.advanceTo(built + 3000);
    for (engine::Node c :
         {review->confirmButton(), review->replayButton(), review->reviewPrompt(), review->confirmPlate()})
        EXPECT_TRUE(c.visible());

    g.touch(Phase::Began, kConfirm);
    g.engine.advance(500);
    EXPECT_EQ(g.played("xx.mp3"), 0);
    // Pressing confirm makes no "PutDown.mp3", unlike pressing replay.
    EXPECT_EQ(g.played("PutDown.mp3"), 0);
    g.touch(Phase::Ended, kConfirm);
    EXPECT_EQ(g.played("xx.mp3"), 1);
}

TEST(ReviewBoard, FirstExerciseOpensWithTheIntroBubble) {
    Game g;
    const engine::TimeMs built = g.engine.now();
    g.enter("index11end");
    auto review = g.review("index11end");
    // The checks stand 40 ms either side of 1700 and 11700, so the bubble shows for about ten
    // seconds without the test depending on the exact frame.
    g.advanceTo(built + 1660);
    EXPECT_FALSE(review->introBubble().visible());
    g.advanceTo(built + 1740);
    EXPECT_TRUE(review->introBubble().visible());
    g.advanceTo(built + 11660);
    EXPECT_TRUE(review->introBubble().visible());
    g.advanceTo(built + 11740);
    EXPECT_FALSE(review->introBubble().visible());

    Game later;
    later.enter("index12end");
    // In other exercises the bubble isn't merely hidden: its node doesn't exist.
    EXPECT_FALSE(later.review("index12end")->introBubble().alive());
}

TEST(ReviewBoard, ReplayBuildsTheExerciseAfresh) {
    Game g;
    // A flag of another exercise, set so that the end of the test can show replay leaves it alone.
    g.frame.setPassFlag("pass16endok");
    g.enter("index17end");
    // Holding the old board keeps its memory in use, so the new board can't get the same address
    // and the inequality below is a real check.
    auto old = g.review("index17end");
    const engine::Node oldView = old->view();
    g.engine.advance(3000);
    placeGroup(g, "index17end", 3, 1);
    g.tap(kConfirm);
    ASSERT_TRUE(g.frame.stage().giraffefailure.visible());

    // The verdict has failed, so the button is at y 485, not 435.
    g.touch(Phase::Began, {kReplay.x, kReplay.y + 50});
    EXPECT_EQ(g.played("PutDown.mp3"), 4);  // two taps, one placed group, the press
    g.touch(Phase::Ended, {kReplay.x, kReplay.y + 50});
    g.engine.advance(60);
    // The rebuild comes some time after the lift: the old board is still there 60 ms later and
    // replaced by 160 ms.
    EXPECT_EQ(g.review("index17end"), old);
    g.engine.advance(100);

    auto fresh = g.review("index17end");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(g.engine.scenes.onScreen(), "index17end");
    EXPECT_FALSE(oldView.alive());
    EXPECT_NE(fresh->view(), oldView);
    EXPECT_EQ(fresh->groupSize(), 1);
    EXPECT_EQ(fresh->fillOrder(), 1);
    EXPECT_EQ(fresh->rightGroups() + fresh->wrongGroups(), 0);
    EXPECT_EQ(fresh->dragChick().file(), "chick11.png");
    EXPECT_FALSE(fresh->confirmButton().visible());
    EXPECT_FALSE(g.shownAnywhere("failure.png"));
    EXPECT_TRUE(g.frame.stage().giraffeAnimation.visible());
    EXPECT_FALSE(g.frame.stage().giraffefailure.visible());
    EXPECT_TRUE(g.frame.passFlag("pass16endok"));
    EXPECT_FALSE(g.frame.passFlag("pass17endok"));

    // The old build's timers find nothing of theirs in the new one.
    g.engine.advance(5000);
    EXPECT_TRUE(fresh->confirmButton().visible());
    // Back at 435: the shift after a failure belonged to the old build.
    EXPECT_DOUBLE_EQ(fresh->replayButton().y(), 435);
    placeGroup(g, "index17end", 9, 4);
    EXPECT_EQ(fresh->rightGroups(), 1);

    // And a second replay does the same again.
    g.tap(kReplay);
    g.engine.advance(200);
    auto third = g.review("index17end");
    EXPECT_NE(third, fresh);
    EXPECT_EQ(third->fillOrder(), 1);
}

TEST(ReviewBoard, TheSeriesRunsBySwipeAndTheLastWritesRecord10) {
    Game g;
    // Starts the record at "0", so the "1" at the end must come from this run.
    g.clearRecord(10);
    g.enter("index11end", {engine::TransitionKind::Fade, 500});
    for (std::size_t i = 0; i < kReviewRows.size(); ++i) {
        const ReviewRow& row = kReviewRows[i];
        const bool last = i + 1 == kReviewRows.size();
        SCOPED_TRACE(row.scene);
        ASSERT_EQ(g.engine.scenes.onScreen(), row.scene);
        auto review = g.review(row.scene);
        EXPECT_EQ(review->fillOrder(), 1);
        g.engine.advance(3000);
        // The multiplication itself: `groupCount` groups of `factor`, on tables 1 upwards.
        for (int slot = 1; slot <= row.groupCount; ++slot) placeGroup(g, row.scene, row.factor, slot);
        g.tap(kConfirm);
        ASSERT_TRUE(g.frame.passFlag(frame::passFlagOf(row.scene)));
        if (last) {
            EXPECT_TRUE(g.frame.record(10).passed());
            // The record is on file as soon as the last verdict passes, before the swipe.
            EXPECT_EQ(g.recordFile(10), "1");
        } else {
            EXPECT_EQ(g.recordFile(10), "0");
        }
        g.swipeLeft();
        // Leaving by swipe clears the flag of the exercise just passed.
        EXPECT_FALSE(g.frame.passFlag(frame::passFlagOf(row.scene)));
        const std::string successor = last ? "index31" : kReviewRows[i + 1].scene;
        // Skips the check when the successor isn't registered, as can happen with the scene after
        // the series. Between exercises the assertion at the top of the loop still demands the
        // right scene.
        if (g.engine.scenes.has(successor)) {
            EXPECT_EQ(g.engine.scenes.onScreen(), successor);
        }
    }
}

// The confirm and replay handlers share their names with the level board's first two
// buttons; each button still runs the handler it was made with, and a lesson kept
// while a review was built still plays on its own board.
TEST(ReviewBoard, EveryButtonKeepsTheHandlerItWasMadeWith) {
    Game g;
    // An upward drag from the bottom edge brings in the level board; the waits let it arrive
    // before the tap and let the scene change finish afterwards.
    auto openBoardAndTap = [&](Point button) {
        g.drag({683, 760}, {683, 500});
        g.engine.advance(400);
        g.tap(button);
        g.engine.advance(700);
    };
    openBoardAndTap({300, 200});  // Button11
    ASSERT_EQ(g.engine.scenes.onScreen(), "index11");
    auto lesson = g.lesson("index11");
    for (int k = 1; k <= 3; ++k) g.drag(Game::at(lesson->dragChick()), tableGrid[k]);

    openBoardAndTap({1290, 200});  // Button11end
    ASSERT_EQ(g.engine.scenes.onScreen(), "index11end");
    g.engine.advance(3000);
    g.tap(kConfirm);
    EXPECT_EQ(g.played("xx.mp3"), 1);

    openBoardAndTap({300, 200});
    ASSERT_EQ(g.engine.scenes.onScreen(), "index11");
    // The same object as before the review, with its three drops kept: the step stands at 4 and
    // the next drop makes it 5.
    EXPECT_EQ(g.lesson("index11"), lesson);
    EXPECT_EQ(lesson->dropStep(), 4);
    g.drag(Game::at(lesson->dragChick()), tableGrid[4]);
    EXPECT_EQ(lesson->dropStep(), 5);

    openBoardAndTap({410, 200});  // Button12
    EXPECT_EQ(g.engine.scenes.onScreen(), "index12");
}

TEST(ReviewBoard, ALongDragToTheLeftIsNoSwipe) {
    Game g;
    g.enter("index15end");
    // Set by hand so that a swipe would show: the series test checks that one clears the flag. The
    // drag runs 640 points left, more than twice the 300 of `swipeLeft`, but begins on the
    // picture.
    g.frame.setPassFlag("pass15endok");
    g.drag(kHome, {600, 90});
    g.engine.advance(700);
    EXPECT_EQ(g.engine.scenes.onScreen(), "index15end");
    EXPECT_TRUE(g.frame.passFlag("pass15endok"));
}

}  // namespace
}  // namespace unit1
