/*
 * Steps a headless engine through time and checks when timers and tweens act, in which order their
 * callbacks run, and how the seeded random numbers repeat. Time moves when a test calls advance,
 * advanceFrame or skipFrames, so callbacks can write straight into locals of the test.
 */
#include <gtest/gtest.h>

#include "engine/headless/headless.hpp"

using namespace engine;

TEST(Timers, DueOrderAndSetOrderForEqualTimes) {
    HeadlessHost host;
    Engine& e = host.engine;
    std::vector<int> order;
    // Set first but due last, so sorting by due time and keeping the set order between the two
    // timers at 100 ms are both tested.
    e.after(200, [&] { order.push_back(3); });
    e.after(100, [&] { order.push_back(1); });
    e.after(100, [&] { order.push_back(2); });
    e.advance(250);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Timers, ATimerSetInAStepWaitsForTheNextTurn) {
    HeadlessHost host;
    Engine& e = host.engine;
    int ran = 0;
    // The inner timer is already due when it is set, yet it waits a frame; a step that set itself
    // again with no delay would otherwise never let the frame end.
    e.after(0, [&] { e.after(0, [&] { ++ran; }); });
    e.advanceFrame();
    EXPECT_EQ(ran, 0);
    e.advanceFrame();
    EXPECT_EQ(ran, 1);
}

TEST(Tweens, OverlappingTweensAndCompletionsInEndOrder) {
    HeadlessHost host;
    Engine& e = host.engine;
    Node n = e.display.newRect(e.display.stage(), 0, 0, 10, 10);
    std::vector<std::string> done;
    TweenDef slow;
    slow.x = 100;
    slow.ms = 300;
    slow.onComplete = [&] { done.push_back("x"); };
    e.tween(n, slow);
    TweenDef fast;
    fast.yScale = 2;
    fast.ms = 100;
    fast.onComplete = [&] { done.push_back("scale"); };
    // Both tweens run on one node: this one changes yScale and must leave x to the slower one. It
    // is set second but ends first, which fixes the expected order of completions.
    e.tween(n, fast);
    e.advance(150);
    EXPECT_DOUBLE_EQ(n.yScale(), 2);
    // Halfway through 300 ms x is about 50; the margin allows for the last frame falling before
    // 150 ms, as at 133 ms, where x is 44.3.
    EXPECT_GT(n.x(), 40);
    EXPECT_LT(n.x(), 60);
    e.advance(200);
    EXPECT_DOUBLE_EQ(n.x(), 100);
    EXPECT_EQ(done, (std::vector<std::string>{"scale", "x"}));
}

TEST(Tweens, CompletionRunsAfterItsObjectIsDiscardedAndADelayChangesNothing) {
    HeadlessHost host;
    Engine& e = host.engine;
    Node n = e.display.newRect(e.display.stage(), 5, 5, 10, 10);
    bool done = false, delay = false;
    TweenDef def;
    def.x = 50;
    def.ms = 100;
    def.onComplete = [&] { done = true; };
    e.tween(n, def);
    Node other = e.display.newRect(e.display.stage(), 7, 7, 10, 10);
    // With no target value given the tween changes nothing and serves as a timer.
    e.tween(other, TweenDef{.ms = 100, .onComplete = [&] { delay = true; }});
    n.remove();
    e.advance(200);
    EXPECT_TRUE(done);
    EXPECT_TRUE(delay);
    EXPECT_EQ(other.x(), 7);
}

// A tween's value at chosen frames and the frame its completion runs in. Frame f runs
// at f * 1000 / 30 ms, rounded down (33, 66, 100, 133, 166, ... 300); the object moves
// from x 100 towards x 400, so x is 100 + 300 * (time since its start) / ms. Each
// duration ends just after or on a frame's time, so a tween a millisecond short or long
// ends a frame early or late. Run frame by frame, and as a host that sleeps does,
// skipping the frames the engine calls idle.
TEST(Tweens, ValuesAtChosenFramesAndTheEndFrame) {
    struct At {
        int frame;
        double x;
    };
    // With a 50 ms delay and a length of 100 ms, frame 2 at 66 ms is 16 ms in, so x is 100 + 300 *
    // 16 / 100 = 148, and the end at 150 ms is reached in frame 5 at 166 ms.
    const struct {
        const char* what;
        int startFrame, delayMs, ms;
        std::vector<At> values;
        int endFrame;
    } cases[] = {
        {"300 ms from frame 0", 0, 0, 300, {{1, 133}, {5, 266}, {8, 366}, {9, 400}}, 9},
        {"34 ms: one frame, and a little", 0, 0, 34, {{1, 100 + 300.0 * 33 / 34}, {2, 400}}, 2},
        {"100 ms: ends on a frame's time", 0, 0, 100, {{2, 298}, {3, 400}}, 3},
        {"200 ms from frame 3 (100 ms)", 3, 0, 200, {{4, 149.5}, {8, 349}, {9, 400}}, 9},
        {"after a 50 ms delay, 100 ms", 0, 50, 100, {{1, 100}, {2, 148}, {4, 349}, {5, 400}}, 5},
        {"after a 67 ms delay, 0 ms", 0, 67, 0, {{2, 100}, {3, 400}}, 3},
        {"0 ms: at the next frame", 1, 0, 0, {{2, 400}}, 2},
    };
    for (const bool sleeping : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (sleeping ? ", idle frames skipped" : ""));
            HeadlessHost host;
            Engine& e = host.engine;
            Node n = e.display.newRect(e.display.stage(), 100, 0, 10, 10);
            const auto toFrame = [&](int frame) {
                while (e.frameCount() < frame) {
                    const std::int64_t idle = sleeping ? e.idleFrames() : 0;
                    if (idle > 0)
                        e.skipFrames(std::min<std::int64_t>(idle, frame - e.frameCount()));
                    else
                        e.advanceFrame();
                }
            };
            toFrame(c.startFrame);
            std::int64_t endedIn = -1;
            e.tween(n, TweenDef{.x = 400, .ms = c.ms, .delayMs = c.delayMs, .onComplete = [&] {
                                    endedIn = e.frameCount();
                                }});
            for (const At& at : c.values) {
                toFrame(at.frame);
                EXPECT_NEAR(n.x(), at.x, 1e-9) << "at frame " << at.frame << " (" << e.now() << " ms)";
            }
            // Two frames more, so that a completion that comes late or twice would show in
            // endedIn.
            toFrame(c.endFrame + 2);
            EXPECT_EQ(endedIn, c.endFrame);
            EXPECT_EQ(e.tweens.running(), 0u);
        }
}

TEST(Random, UniformStaysInRangeAndRepeatsForOneSeed) {
    HeadlessHost host("", 1700000000);
    Random& r = host.engine.random;
    r.seedFromClock();
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        const int v = r.uniform(5);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        first.push_back(v);
    }
    // No frame has passed, so the clock gives the same second and thus the same seed.
    r.seedFromClock();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(r.uniform(5), first[static_cast<std::size_t>(i)]);
    EXPECT_EQ(r.clockSeconds(), 1700000000);
    host.engine.advance(2000);
    EXPECT_EQ(r.clockSeconds(), 1700000002);
}
