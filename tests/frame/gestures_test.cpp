/*
 * Checks how a touch becomes one of the frame's three actions: raise the board, lower it, or
 * follow the swipe chain to the next scene. The threshold test hands finished touches straight to
 * `justTouchScreen`; others swipe through the engine. A left swipe takes the first chain entry
 * whose flag is set and whose records, if it names some, are passed, then clears that flag. Flags
 * are therefore both the input of a case and the trace it leaves. The last test checks the chain's
 * table itself.
 */
#include <algorithm>
#include <set>

#include "frame/course.hpp"
#include "frame/release_lists.hpp"
#include "frame/swipe_chain.hpp"
#include "tests/frame/fixture.hpp"

namespace frame::testing {
namespace {

// Every scene of the course answers as a stand-in, so the chain's entries land.
struct Gestures : FrameFixture {
    void SetUp() override {
        FrameFixture::SetUp();
        for (const auto& [name, list] : releaseLists())
            if (!engine.scenes.has(name)) addStandIn(name);
        start();
    }
    // Calls the listener's function directly, so a row can set phase and points freely. The touch
    // takes its current point before its start, hence `to` ahead of `from`.
    void judge(engine::Phase phase, engine::Point from, engine::Point to) {
        frame.justTouchScreen(engine::Touch{1, phase, to.x, to.y, from.x, from.y});
    }
};

enum class Act { None, Up, Down, Left };

struct GestureCase {
    const char* what;
    engine::Phase phase;
    engine::Point from, to;
    bool boardUp;
    Act expected;
};

// A raise needs a start below y 730 and a rise of 150 or more: 731 - 581 = 150 acts, 731 - 582 =
// 149 does not. Lowering needs the board up, a start below y 100 and a drop of 150; a left swipe
// needs 150 too. The diagonal rows fix the order: raising and lowering both come before left, so
// one swipe acts once.
const GestureCase kGestures[] = {
    {"150 up from y 731", engine::Phase::Ended, {683, 731}, {683, 581}, false, Act::Up},
    {"starts on the strip's edge", engine::Phase::Ended, {683, 730}, {683, 400}, false, Act::None},
    {"149 up from y 731", engine::Phase::Ended, {683, 731}, {683, 582}, false, Act::None},
    {"up again while up", engine::Phase::Ended, {683, 760}, {683, 500}, true, Act::Up},
    {"150 down from y 101", engine::Phase::Ended, {683, 101}, {683, 251}, true, Act::Down},
    {"down from y 100", engine::Phase::Ended, {683, 100}, {683, 400}, true, Act::None},
    {"149 down", engine::Phase::Ended, {683, 101}, {683, 250}, true, Act::None},
    {"down while the board is down", engine::Phase::Ended, {683, 200}, {683, 400}, false, Act::None},
    {"down and left while down", engine::Phase::Ended, {800, 200}, {650, 400}, false, Act::Left},
    {"down and left while up", engine::Phase::Ended, {800, 200}, {650, 400}, true, Act::Down},
    {"up and left from the bottom", engine::Phase::Ended, {900, 750}, {700, 550}, false, Act::Up},
    {"149 left", engine::Phase::Ended, {800, 300}, {651, 300}, false, Act::None},
    {"150 left", engine::Phase::Ended, {800, 300}, {650, 300}, false, Act::Left},
    {"left while up keeps the board", engine::Phase::Ended, {800, 300}, {300, 300}, true, Act::Left},
    {"right swipe", engine::Phase::Ended, {300, 300}, {800, 300}, false, Act::None},
    {"cancelled left", engine::Phase::Cancelled, {800, 300}, {300, 300}, false, Act::None},
    {"cancelled up", engine::Phase::Cancelled, {683, 760}, {683, 300}, false, Act::None},
    {"moved far left", engine::Phase::Moved, {800, 300}, {300, 300}, false, Act::None},
    {"tap", engine::Phase::Ended, {400, 400}, {403, 398}, false, Act::None},
};

TEST_F(Gestures, ThresholdsAndOrderOfTheTests) {
    for (const GestureCase& c : kGestures) {
        SCOPED_TRACE(c.what);
        if (c.boardUp)
            frame.totalup();
        else
            frame.totaldown();
        engine.advance(400);
        // pass11ok serves as a probe: following the chain clears it, so a cleared flag means the
        // touch was taken as a left swipe.
        frame.setPassFlag("pass11ok");
        const int flips = played("Flip.mp3");
        judge(c.phase, c.from, c.to);
        const bool left = !frame.passFlag("pass11ok");
        EXPECT_EQ(left, c.expected == Act::Left);
        // After a raise the board is up; a board already up stays so unless lowered, so left
        // swipes and touches that do nothing leave it.
        const bool upAfter = c.expected == Act::Up || (c.boardUp && c.expected != Act::Down);
        EXPECT_EQ(frame.uppage(), upAfter);
        // Raising, lowering and the chain each play the page sound once.
        EXPECT_EQ(played("Flip.mp3") - flips, c.expected == Act::None ? 0 : 1);
        engine.advance(700);  // let an entry finish before the next row
    }
}

TEST_F(Gestures, ARealSwipeFromAButtonStillReachesTheListener) {
    // The start button sits at (1255, 75): a left swipe that begins on it still swipes.
    frame.setPassFlag("pass11ok");
    swipe(1255, 75, 900, 75);
    engine.advance(600);
    EXPECT_EQ(onScreen(), "index12");
    EXPECT_FALSE(frame.passFlag("pass11ok"));
}

struct ChainCase {
    const char* what;
    std::vector<std::string> armed;
    std::vector<int> notPassed;  // record values read as 0
    std::string entered;
    std::string cleared;
};

// The chain's order decides, not the order of `armed`: pass743endok wins although pass31endok is
// listed before it. Forks read the records: pass19ok goes to index11end when unit 1 is passed, but
// to index31 with record 5 at 0. pass492ok has no such condition, so record 41 at 0 changes
// nothing.
const ChainCase kChain[] = {
    {"first of two armed", {"pass11ok", "pass31ok"}, {}, "index12", "pass11ok"},
    {"lessons before reviews", {"pass11endok", "pass12ok"}, {}, "index13", "pass12ok"},
    {"unit-1 reviews open", {"pass19ok"}, {}, "index11end", "pass19ok"},
    {"unit-1 reviews closed", {"pass19ok"}, {5}, "index31", "pass19ok"},
    {"unit-2 review open", {"pass39ok"}, {}, "index31end", "pass39ok"},
    {"unit-2 review needs record 10", {"pass39ok"}, {10}, "index71", "pass39ok"},
    {"unit-3 reviews open", {"pass793ok"}, {}, "index713end", "pass793ok"},
    {"unit-3 reviews need record 30", {"pass793ok"}, {30}, "index11", "pass793ok"},
    {"unit 3 game C to the next table", {"pass713ok"}, {}, "index72", "pass713ok"},
    {"unit 4 into unit 5", {"pass492ok"}, {41}, "index51", "pass492ok"},
    {"special unit back to the start", {"pass892ok"}, {}, "index11", "pass892ok"},
    {"end page flag", {"pass100ok"}, {}, "index", "pass100ok"},
    {"fourth unit-3 review before the unit-2 review", {"pass31endok", "pass743endok"}, {}, "index41", "pass743endok"},
};

TEST_F(Gestures, LeftSwipeFollowsTheFirstArmedEntry) {
    for (const ChainCase& c : kChain) {
        SCOPED_TRACE(c.what);
        // Values are set afresh, since a 0 from the row before would still close a fork.
        for (int k : recordNumbers()) frame.setRecordValue(k, RecordValue{1.0});
        for (int k : c.notPassed) frame.setRecordValue(k, RecordValue{0.0});
        for (const auto& f : c.armed) frame.setPassFlag(f);
        swipe(900, 300, 600, 300);
        engine.advance(700);
        EXPECT_EQ(onScreen(), c.entered);
        for (const auto& f : c.armed) EXPECT_EQ(frame.passFlag(f), f != c.cleared) << f;
        // Flags that did not win stay set, so they are cleared here; one left over could win the
        // next row's swipe.
        for (const auto& f : c.armed) frame.clearPassFlag(f);
    }
}

TEST_F(Gestures, NoArmedFlagMeansNoEntryAndNoSound) {
    const int flips = played("Flip.mp3");
    swipe(900, 300, 400, 300);
    engine.advance(700);
    EXPECT_EQ(onScreen(), "index");
    EXPECT_EQ(played("Flip.mp3"), flips);
}

TEST_F(Gestures, TheWayIntoTheSpecialUnitHidesTheMascot) {
    frame.setPassFlag("pass592ok");
    swipe(900, 300, 600, 300);
    engine.advance(700);
    EXPECT_EQ(onScreen(), "index81");
    EXPECT_FALSE(frame.stage().giraffeAnimation.visible());
}

TEST_F(Gestures, NoGestureActsDuringASceneChange) {
    frame.setPassFlag("pass11ok");
    frame.setPassFlag("pass12ok");
    swipe(900, 300, 600, 300);
    engine.advance(100);  // the slide is still under way
    // A second finger during the change: if it were heard, the chain would clear pass12ok and move
    // on to index13.
    swipe(900, 300, 600, 300, 2);
    engine.advance(700);
    EXPECT_EQ(onScreen(), "index12");
    EXPECT_TRUE(frame.passFlag("pass12ok"));
}

TEST(SwipeChain, EntriesNameRealFlagsAndScenes) {
    const auto& chain = swipeChain();
    // 117 entries serve 114 flags: three flags have a conditioned entry and a fallback, the rest
    // one entry.
    ASSERT_EQ(chain.size(), 117u);
    EXPECT_EQ(passFlagNames().size(), 114u);
    std::set<std::string> scenesWon{"index100"};
    for (const auto& s : gameSet()) scenesWon.insert(s);
    for (const auto& s : reviewSet()) scenesWon.insert(s);
    for (const auto& e : chain) {
        EXPECT_TRUE(scenesWon.count(e.scene)) << e.scene;
        EXPECT_TRUE(releaseLists().count(e.successor)) << e.successor;
        for (int k : e.records) EXPECT_TRUE(isRecordNumber(k)) << k;
    }
    // Every scene's flag is followed: a won scene can always be left by a swipe.
    EXPECT_EQ(scenesWon.size(), passFlagNames().size());
    // Only the three forks carry a condition, and their fallback follows at once.
    int conditioned = 0;
    // The conditioned entry must come first, because the first match wins: with the fallback ahead
    // of it, its records would never be read. The bound is asserted before the next entry is
    // indexed.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i].records.empty()) continue;
        ++conditioned;
        ASSERT_LT(i + 1, chain.size());
        EXPECT_EQ(chain[i + 1].scene, chain[i].scene);
        EXPECT_TRUE(chain[i + 1].records.empty());
    }
    EXPECT_EQ(conditioned, 3);
    EXPECT_EQ(std::count_if(chain.begin(), chain.end(), [](const SwipeEntry& e) { return e.hidesMascot; }), 1);
}

}  // namespace
}  // namespace frame::testing
