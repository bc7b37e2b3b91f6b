/*
 * Plays the multiplication lessons with simulated touches on an engine clock that the tests move
 * by hand. A test enters a scene in a fresh Game, drags the chick onto the table pictures in
 * order, and then reads the lesson's nodes, the header pictures, the log of played sounds and the
 * saved record. The first tests cover where a drop counts and what each of the nine steps changes.
 * The later ones cover timing: sounds, overlapping header flips, the delayed pass, and delayed
 * steps that outlive the scene that started them.
 */
#include <gtest/gtest.h>

#include "tests/unit1/unit1_game.hpp"

namespace unit1 {
namespace {

using engine::Phase;
using engine::Point;

// Finds the table number behind a scene name. An unknown name throws, which fails the test at once
// instead of checking against a wrong row.
const LessonRow& rowOf(const std::string& scene) {
    for (const LessonRow& r : kLessonRows)
        if (scene == r.scene) return r;
    throw std::runtime_error("no lesson " + scene);
}

// Picks the chick up at its centre and lets go with its centre at `to`.
void dropChickAt(Game& g, const std::string& scene, Point to) { g.drag(Game::at(g.lesson(scene)->dragChick()), to); }

struct ToleranceCase {
    double dx, dy;  // where the finger lets go, from the centre of table picture 1
    double grabX;   // where the chick is picked up, from its centre
    bool accepted;
};

// The chick's centre must be less than 120 from the picture's centre on each axis. The last two
// rows separate centre from finger: grabbed 20 left of its centre and let go at +110, the chick is
// centred at +130 and misses; grabbed 20 to the right and let go at +130, it is centred at +110
// and counts.
TEST(GroupLesson, DropToleranceIsStrictOnBothAxes) {
    const ToleranceCase cases[] = {
        {0, 0, 0, true},
        {119, 119, 0, true},
        {-119, -119, 0, true},
        {119, -119, 0, true},
        {120, 0, 0, false},
        {0, 120, 0, false},
        {-120, 0, 0, false},
        {0, -120, 0, false},
        // Only the chick's centre counts, not the finger.
        {110, 0, -20, false},
        {130, 0, 20, true},
    };
    for (const ToleranceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy << " grab " << c.grabX);
        // A new game for each case, because an accepted drop moves the lesson on to table picture
        // 2.
        Game g;
        g.enter("index15");
        auto lesson = g.lesson("index15");
        const Point home = Game::at(lesson->dragChick());
        const Point finger{tableGrid[1].x + c.dx, tableGrid[1].y + c.dy};
        g.drag({home.x + c.grabX, home.y}, finger);
        if (c.accepted) {
            EXPECT_EQ(lesson->dropStep(), 2);
            EXPECT_EQ(g.played("PutDown.mp3"), 1);
            // No time has been advanced since the drop, so the chick is back at its home place and
            // size at once, not by a tween.
            EXPECT_DOUBLE_EQ(lesson->dragChick().x(), 1230);
            EXPECT_DOUBLE_EQ(lesson->dragChick().xScale(), 0.7);
        } else {
            EXPECT_EQ(lesson->dropStep(), 1);
            EXPECT_EQ(g.played("PutDown.mp3"), 0);
            // A refused chick stays where it was let go and keeps its held scale of 0.9. It does
            // not return home.
            EXPECT_DOUBLE_EQ(lesson->dragChick().x(), finger.x - c.grabX);
            EXPECT_DOUBLE_EQ(lesson->dragChick().xScale(), 0.9);
        }
    }
}

// Each table in turn: the chick waits at its row's home, only the current table picture
// takes the drop, and every step writes its sum, places its group and flips the header.
TEST(GroupLesson, EveryTablePlaysItsNineStepsInOrder) {
    for (const LessonRow& row : kLessonRows) {
        SCOPED_TRACE(row.scene);
        Game g;
        g.enter(row.scene);
        auto lesson = g.lesson(row.scene);
        ASSERT_TRUE(lesson);
        const int n = row.table;
        EXPECT_DOUBLE_EQ(lesson->dragChick().x(), row.home.x);
        EXPECT_DOUBLE_EQ(lesson->dragChick().y(), row.home.y);
        EXPECT_DOUBLE_EQ(lesson->dragChick().xScale(), row.homeScale);
        EXPECT_EQ(lesson->dragChick().file(), "chick" + std::to_string(n) + "1.png");
        EXPECT_EQ(g.shownAt({kHeaderCountX, kHeaderY}), std::vector<std::string>{"n0.png"});
        EXPECT_EQ(g.shownAt({kHeaderProductX, kHeaderY}), std::vector<std::string>{"sum0.png"});

        // A tap at home and a drop on the next table picture are both misses.
        g.tap(row.home);
        EXPECT_EQ(lesson->dropStep(), 1);
        EXPECT_DOUBLE_EQ(lesson->dragChick().xScale(), 0.9);
        // The drag starts from wherever the chick lies now, so it can follow a miss without a
        // reset.
        dropChickAt(g, row.scene, tableGrid[2]);
        EXPECT_EQ(lesson->dropStep(), 1);

        for (int k = 1; k <= 9; ++k) {
            SCOPED_TRACE(k);
            dropChickAt(g, row.scene, tableGrid[k]);
            // The header flips run on the engine's clock; reading the pictures before time has
            // moved would catch them midway.
            g.engine.advance(450);
            // The step names the table picture awaited next. It stops at 9, so after the last drop
            // it no longer tells whether that drop was made.
            EXPECT_EQ(lesson->dropStep(), k < 9 ? k + 1 : 9);
            EXPECT_EQ(lesson->sumTextNode().text(), sumText(n, k));
            EXPECT_DOUBLE_EQ(lesson->sumTextNode().fontSize(), k < 9 ? 23 : 20);
            EXPECT_TRUE(lesson->stepGroup(k).visible());
            EXPECT_EQ(Game::at(lesson->stepGroup(k)).y, groupPoint(k).y);
            EXPECT_DOUBLE_EQ(lesson->stepGroup(k).xScale(), 0.6);
            EXPECT_TRUE(lesson->countLabel(k).visible());
            EXPECT_EQ(g.shownAt({kHeaderFactorX, kHeaderY}), std::vector<std::string>{digitPicture(n)});
            EXPECT_EQ(g.shownAt({kHeaderCountX, kHeaderY}), std::vector<std::string>{digitPicture(k)});
            EXPECT_EQ(g.shownAt({kHeaderProductX, kHeaderY}), std::vector<std::string>{productPicture(n * k)});
            if (k < 9) {
                EXPECT_DOUBLE_EQ(lesson->dragChick().x(), row.home.x);
                EXPECT_DOUBLE_EQ(lesson->dragChick().xScale(), row.homeScale);
                // The arrow stands 150 left of and 60 above the next table picture; after step 1
                // it points to tableGrid[2].
                EXPECT_DOUBLE_EQ(lesson->stepArrow().x(), tableGrid[k + 1].x - 150);
                EXPECT_DOUBLE_EQ(lesson->stepArrow().y(), tableGrid[k + 1].y - 60);
            }
        }
        EXPECT_FALSE(lesson->dragChick().visible());
        EXPECT_FALSE(lesson->stepArrow().visible());
        // The hidden chick takes no touch: nothing runs twice.
        dropChickAt(g, row.scene, tableGrid[9]);
        // Nine, although ten drops were tried on the awaited pictures: the one after the chick was
        // hidden made no sound.
        EXPECT_EQ(g.played("PutDown.mp3"), 9);
        // Two at the first step and one at each of the other eight.
        EXPECT_EQ(g.played("Magic.mp3"), 10);  // twice at the first step
        // The spoken sum comes about 1000 ms after its drop and only 450 have passed since the
        // ninth, so the count must wait.
        g.engine.advance(1000);
        for (int k = 1; k <= 9; ++k) EXPECT_EQ(g.played(std::to_string(n) + "x" + std::to_string(k) + ".mp3"), 1);
    }
}

// A point within reach of two pictures must count for the awaited one alone. The same drop takes
// step 1 to 2 and later 4 to 5, but does nothing at 5.
TEST(GroupLesson, OverlappingWindowsServeWhicheverTableIsCurrent) {
    Game g;
    g.enter("index17");
    auto lesson = g.lesson("index17");
    const Point between{420, 360};  // inside the windows of table pictures 1 and 4
    dropChickAt(g, "index17", between);
    EXPECT_EQ(lesson->dropStep(), 2);
    dropChickAt(g, "index17", tableGrid[2]);
    dropChickAt(g, "index17", tableGrid[3]);
    dropChickAt(g, "index17", between);
    EXPECT_EQ(lesson->dropStep(), 5);
    dropChickAt(g, "index17", between);
    EXPECT_EQ(lesson->dropStep(), 5);
}

TEST(GroupLesson, SoundsFollowTheDropAtTheirDelays) {
    Game g;
    g.enter("index13");
    // Read before the drag. That PutDown.mp3 then starts at exactly 0 shows that the drag itself
    // takes no engine time.
    const engine::TimeMs drop = g.engine.now();
    dropChickAt(g, "index13", tableGrid[1]);
    g.engine.advance(1100);
    // Start times relative to the drop, by file. Looking up a file that never played gives an
    // empty list, so the size is asserted before any element is read.
    std::map<std::string, std::vector<engine::TimeMs>> at;
    for (const auto& p : g.host.audio.played()) at[p.file].push_back(p.t - drop);
    ASSERT_EQ(at["PutDown.mp3"].size(), 1u);
    EXPECT_EQ(at["PutDown.mp3"][0], 0);
    ASSERT_EQ(at["Magic.mp3"].size(), 2u);
    EXPECT_NEAR(at["Magic.mp3"][0], 200, 34);
    EXPECT_EQ(at["Magic.mp3"][0], at["Magic.mp3"][1]);
    ASSERT_EQ(at["3x1.mp3"].size(), 1u);
    EXPECT_NEAR(at["3x1.mp3"][0], 1000, 34);
}

// Drops closer together than a flip: once every flip has ended the header shows the
// later step alone, at full height, with and without the regrow tween.
TEST(GroupLesson, CloseDropsLeaveTheHeaderOnTheLatestStep) {
    for (const char* scene : {"index12", "index18"}) {
        SCOPED_TRACE(scene);
        Game g;
        g.enter(scene);
        const int n = rowOf(scene).table;
        dropChickAt(g, scene, tableGrid[1]);
        g.engine.advance(100);
        dropChickAt(g, scene, tableGrid[2]);
        g.engine.advance(100);
        dropChickAt(g, scene, tableGrid[3]);
        // The last drop came at 200 ms; this leaves its flip time to finish, along with the two it
        // overlapped.
        g.engine.advance(800);
        // The list must hold one picture only, so a digit left over from step 1 or 2 fails here
        // too.
        EXPECT_EQ(g.shownAt({kHeaderCountX, kHeaderY}), std::vector<std::string>{"n3.png"});
        EXPECT_EQ(g.shownAt({kHeaderProductX, kHeaderY}), std::vector<std::string>{productPicture(3 * n)});
        // A flip cut short could leave a picture squashed, so each shown item on the header's line
        // must be back at full scale.
        g.engine.display.forEach([&](const engine::DrawItem& d) {
            if (d.shown && d.y == kHeaderY) {
                EXPECT_DOUBLE_EQ(d.yScale, kHeaderScale) << *d.file;
            }
        });
    }
}

// Needs a lesson at step 1. No time passes between the drops, which works because the chick is
// home again as soon as a drop is accepted. All nine steps' delayed effects are still pending on
// return.
void playToTheEnd(Game& g, const std::string& scene) {
    for (int k = 1; k <= 9; ++k) dropChickAt(g, scene, tableGrid[k]);
}

TEST(GroupLesson, SuccessShowsTheBubbleAt3000AndPassesAt5000) {
    Game g;
    g.enter("index16");
    // Starts the record at "0", so the "1" at the end must come from this run.
    g.clearRecord(6);
    auto lesson = g.lesson("index16");
    playToTheEnd(g, "index16");
    const engine::TimeMs drop = g.engine.now();
    // Times count from the ninth drop. Looking 40 ms before each moment and again at it catches an
    // effect that comes early as well as one that comes late.
    g.advanceTo(drop + 2960);
    EXPECT_FALSE(lesson->passBubble().visible());
    EXPECT_EQ(g.played("pass1.mp3"), 0);
    g.advanceTo(drop + 3000);
    EXPECT_TRUE(lesson->passBubble().visible());
    EXPECT_EQ(g.played("pass1.mp3"), 1);
    g.advanceTo(drop + 4960);
    EXPECT_FALSE(g.frame.passFlag("pass16ok"));
    EXPECT_EQ(g.recordFile(6), "0");
    g.advanceTo(drop + 5000);
    EXPECT_TRUE(g.frame.passFlag("pass16ok"));
    EXPECT_TRUE(g.frame.record(6).passed());
    EXPECT_EQ(g.recordFile(6), "1");
}

// The pass is still pending when the scene is left and unloaded, yet the sound, the flag and the
// saved record must all arrive.
TEST(GroupLesson, RecordIsWrittenAfterTheChildHasLeft) {
    Game g;
    g.enter("index19");
    g.clearRecord(9);
    playToTheEnd(g, "index19");
    g.enter("index18", {engine::TransitionKind::Fade, 500});
    ASSERT_EQ(g.engine.scenes.onScreen(), "index18");
    EXPECT_EQ(g.engine.scenes.state("index19"), engine::SceneState::NotLoaded);
    // The whole 5000 ms again, so the delayed pass is due however much of it the fade has used.
    g.engine.advance(5000);
    EXPECT_EQ(g.played("pass1.mp3"), 1);
    EXPECT_TRUE(g.frame.passFlag("pass19ok"));
    EXPECT_EQ(g.recordFile(9), "1");
    // The fresh visit of the table-8 lesson was not touched by the late steps.
    EXPECT_EQ(g.lesson("index18")->dropStep(), 1);
}

// Going through index15 makes the second index16 a new build while the first one's steps are
// pending. Those steps may set the pass flag but must not touch the new nodes.
TEST(GroupLesson, LateStepsNeverReachAFreshBuild) {
    Game g;
    g.enter("index16");
    playToTheEnd(g, "index16");
    g.enter("index15");
    g.enter("index16");
    auto fresh = g.lesson("index16");
    EXPECT_EQ(fresh->dropStep(), 1);
    EXPECT_TRUE(fresh->dragChick().visible());
    g.engine.advance(5000);
    EXPECT_FALSE(fresh->passBubble().visible());
    EXPECT_TRUE(g.frame.passFlag("pass16ok"));
    // The armed flag leads on from the fresh visit at whatever step it stands.
    g.swipeLeft();
    EXPECT_EQ(g.engine.scenes.onScreen(), "index17");
}

TEST(GroupLesson, ALongDragToTheLeftIsNoSwipe) {
    Game g;
    g.enter("index11");
    // Without the flag a swipe might lead nowhere, and the test would pass for the wrong reason.
    // The real swipe at the end shows that it was armed all along.
    g.frame.setPassFlag("pass11ok");
    auto lesson = g.lesson("index11");
    g.drag(Game::at(lesson->dragChick()), {600, 70});
    g.engine.advance(700);
    EXPECT_EQ(g.engine.scenes.onScreen(), "index11");
    EXPECT_TRUE(g.frame.passFlag("pass11ok"));
    g.swipeLeft();
    EXPECT_EQ(g.engine.scenes.onScreen(), "index12");
}

TEST(GroupLesson, FirstLessonHintShowsFor6000MsOrUntilTheChickMoves) {
    Game g;
    // Taken before the scene is entered. The bubble must appear between 1660 and 1740 ms after
    // this and go between 7660 and 7740, which brackets 1700 and 1700 + 6000.
    const engine::TimeMs built = g.engine.now();
    g.enter("index11");
    auto lesson = g.lesson("index11");
    ASSERT_TRUE(lesson->hintBubble().alive());
    g.advanceTo(built + 1660);
    EXPECT_FALSE(lesson->hintBubble().visible());
    g.advanceTo(built + 1740);
    EXPECT_TRUE(lesson->hintBubble().visible());
    g.advanceTo(built + 7660);
    EXPECT_TRUE(lesson->hintBubble().visible());
    g.advanceTo(built + 7740);
    EXPECT_FALSE(lesson->hintBubble().visible());

    Game moved;
    moved.enter("index11");
    // Past the moment the bubble appears and well before it would go by itself, so its hiding
    // below is due to the touch.
    moved.engine.advance(2000);
    auto early = moved.lesson("index11");
    ASSERT_TRUE(early->hintBubble().visible());
    const Point home = Game::at(early->dragChick());
    moved.touch(Phase::Began, home);
    // Five points are enough, and the finger is still down: the hint goes with the movement, not
    // with the drop.
    moved.touch(Phase::Moved, {home.x - 5, home.y + 5});
    EXPECT_FALSE(early->hintBubble().visible());

    Game other;
    other.enter("index12");
    // The second lesson has no hint bubble at all, rather than a hidden one.
    EXPECT_FALSE(other.lesson("index12")->hintBubble().alive());
}

}  // namespace
}  // namespace unit1
