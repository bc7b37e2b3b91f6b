#include <gtest/gtest.h>

#include "engine/headless/headless.hpp"

using namespace engine;

TEST(Timers, DueOrderAndSetOrderForEqualTimes) {
    HeadlessHost host;
    Engine& e = host.engine;
    std::vector<int> order;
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
    e.tween(n, fast);
    e.advance(150);
    EXPECT_DOUBLE_EQ(n.yScale(), 2);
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
    e.tween(other, TweenDef{.ms = 100, .onComplete = [&] { delay = true; }});
    n.remove();
    e.advance(200);
    EXPECT_TRUE(done);
    EXPECT_TRUE(delay);
    EXPECT_EQ(other.x(), 7);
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
    r.seedFromClock();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(r.uniform(5), first[static_cast<std::size_t>(i)]);
    EXPECT_EQ(r.clockSeconds(), 1700000000);
    host.engine.advance(2000);
    EXPECT_EQ(r.clockSeconds(), 1700000002);
}
