// Fixed steps against real time, with a bounded catch-up after a stall.
#include "engine/sdl/frame_clock.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ClockCase {
    const char* what;
    std::vector<double> elapsedMs;
    std::vector<int> frames;
};

TEST(FrameClock, FramesOwedToRealTime) {
    const double f = engine::FrameClock::kFrameMs;
    constexpr int most = engine::FrameClock::kMaxCatchUp;
    const ClockCase cases[] = {
        {"one frame's time", {f}, {1}},
        {"short turns add up", {10, 10, 10, 10}, {0, 0, 0, 1}},
        {"two frames at once", {2 * f + 1}, {2}},
        // A two-second stall runs a few frames and drops the rest of the backlog.
        {"stall", {2000, 1, f}, {most, 0, 1}},
        {"just above the catch-up limit", {(most + 1) * f + 1, f - 2}, {most, 0}},
        // A host drawing 7 frames a second still runs every frame.
        {"7 frames a second", {1000.0 / 7, 1000.0 / 7, 1000.0 / 7}, {4, 4, 4}},
        {"clock going backwards", {-50, f}, {0, 1}},
        {"no time", {0, 0}, {0, 0}},
    };
    for (const ClockCase& c : cases) {
        engine::FrameClock clock;
        std::vector<int> got;
        for (double ms : c.elapsedMs) got.push_back(clock.framesDue(ms));
        EXPECT_EQ(got, c.frames) << c.what;
    }
}

TEST(FrameClock, TimeUntilTheNextFrame) {
    engine::FrameClock clock;
    EXPECT_NEAR(clock.msUntilNext(), engine::FrameClock::kFrameMs, 1e-9);
    clock.framesDue(20);
    EXPECT_NEAR(clock.msUntilNext(), engine::FrameClock::kFrameMs - 20, 1e-9);
    clock.framesDue(engine::FrameClock::kFrameMs);
    EXPECT_NEAR(clock.msUntilNext(), engine::FrameClock::kFrameMs - 20, 1e-9);
}

}  // namespace
