// Fixed steps against real time, played on an engine, with a bounded catch-up of busy
// frames after a stall and idle frames skipped over however many.
#include "engine/sdl/frame_clock.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/headless/headless.hpp"

namespace {

struct ClockCase {
    const char* what;
    std::vector<double> elapsedMs;  // real time added before each turn's play
    std::vector<int> frames;        // the frames each turn ran
};

TEST(FrameClock, BusyFramesOwedToRealTime) {
    const double f = engine::FrameClock::kFrameMs;
    // A quarter second of frames at most.
    constexpr int most = 7;
    const ClockCase cases[] = {
        {"one frame's time", {f}, {1}},
        {"short turns add up", {10, 10, 10, 10}, {0, 0, 0, 1}},
        {"two frames at once", {2 * f + 1}, {2}},
        // A two-second stall runs a few frames and drops the rest of the backlog.
        {"stall", {2000, 1, f}, {most, 0, 1}},
        {"at the catch-up limit: every frame runs", {most * f + 1, f - 2}, {most, 0}},
        {"just above the catch-up limit", {(most + 1) * f + 1, f - 2}, {most, 0}},
        // A host drawing 7 frames a second still runs every frame.
        {"7 frames a second", {1000.0 / 7, 1000.0 / 7, 1000.0 / 7}, {4, 4, 4}},
        {"clock going backwards", {-50, f}, {0, 1}},
        {"no time", {0, 0}, {0, 0}},
    };
    for (const ClockCase& c : cases) {
        engine::HeadlessHost host;
        host.engine.addFrameHook([](double) {});  // every frame busy
        engine::FrameClock clock;
        std::vector<int> got;
        for (double ms : c.elapsedMs) {
            clock.add(ms);
            got.push_back(clock.play(host.engine, false));
        }
        EXPECT_EQ(got, c.frames) << c.what;
        EXPECT_EQ(host.engine.frameCount(), std::accumulate(got.begin(), got.end(), 0)) << c.what << ": frames run";
    }
}

TEST(FrameClock, IdleFramesSkippedNotCountedAgainstTheLimit) {
    engine::HeadlessHost host;
    engine::Engine& e = host.engine;
    // Busy for the first three frames, then at rest.
    e.addFrameHook([](double) {}, [&e] { return e.frameCount() >= 3; });
    engine::FrameClock clock;
    clock.add(2000);
    EXPECT_EQ(clock.play(e, false), 3);
    EXPECT_EQ(e.frameCount(), 60) << "the idle rest of the stall skipped over, not dropped";
}

TEST(FrameClock, ATurnInPartsSharesOneLimit) {
    engine::HeadlessHost host;
    host.engine.addFrameHook([](double) {});
    engine::FrameClock clock;
    clock.add(2000);
    int budget = engine::FrameClock::kMaxCatchUp;
    // The frames owed a second ago, then the rest: the limit spent by the first part, the
    // backlog up to it dropped.
    EXPECT_EQ(clock.play(host.engine, false, 1000, budget), 7);
    EXPECT_EQ(clock.play(host.engine, false, 0, budget), 0);
    clock.add(engine::FrameClock::kFrameMs);
    EXPECT_EQ(clock.play(host.engine, false), 1) << "the backlog dropped, the next frame on time";
    EXPECT_EQ(host.engine.frameCount(), 8);
}

TEST(FrameClock, TimeUntilTheNextFrame) {
    engine::HeadlessHost host;
    engine::FrameClock clock;
    EXPECT_NEAR(clock.msUntilNext(), engine::FrameClock::kFrameMs, 1e-9);
    clock.add(20);
    clock.play(host.engine, false);
    EXPECT_NEAR(clock.msUntilNext(), engine::FrameClock::kFrameMs - 20, 1e-9);
    clock.add(engine::FrameClock::kFrameMs);
    clock.play(host.engine, false);
    EXPECT_NEAR(clock.msUntilNext(), engine::FrameClock::kFrameMs - 20, 1e-9);
}

}  // namespace
