// The shared finger gestures keep one timing and one finger rule: what the scenario
// runner's `tap` and `swipe`, the monkey and the board solver play, and what the browser
// test copies in real time.
#include "engine/headless/gestures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/headless/headless.hpp"

using namespace engine;

namespace {

struct Heard {
    TimeMs t;
    int finger;
    Phase phase;
    Point at;
};

struct GestureCase {
    std::string what;
    std::function<void(Gestures&)> play;
    int finger;
    int moves;       // Moved reports between the down and the up
    TimeMs leastMs;  // from the down to the up, at least
    TimeMs mostMs;   // and at most (frames fall every 33 or 34 ms)
};

}  // namespace

TEST(Gestures, OneTimingAndOneFingerRule) {
    const Point from{100, 700}, to{400, 100};
    const GestureCase cases[] = {
        {"tap", [&](Gestures& g) { g.tap(from); }, kFinger, 0, 50, 67},
        {"press", [&](Gestures& g) { g.press(from); }, kFinger, 0, 0, 0},
        {"drag within one step", [&](Gestures& g) { g.drag(from, to); }, kFinger, 1, 0, 0},
        {"swipe", [&](Gestures& g) { g.swipe(from, to); }, kFinger, 9, 297, 334},
        // Three moves, each after at least 44 ms: whole frames.
        {"swipe of 133 ms by finger 3", [&](Gestures& g) { g.swipe(from, to, 133, 3); }, 3, 3, 133, 200},
    };
    for (const GestureCase& c : cases) {
        HeadlessHost host;
        Engine& e = host.engine;
        e.advance(1000);
        std::vector<Heard> heard;
        e.input.setStageListener([&](const Touch& t) { heard.push_back({e.now(), t.id, t.phase, {t.x, t.y}}); });
        Gestures gestures(e);
        c.play(gestures);
        ASSERT_EQ(heard.size(), static_cast<std::size_t>(c.moves + 2)) << c.what;
        const Heard& down = heard.front();
        const Heard& up = heard.back();
        EXPECT_EQ(down.phase, Phase::Began) << c.what;
        EXPECT_EQ(up.phase, Phase::Ended) << c.what;
        EXPECT_TRUE(down.at.x == from.x && down.at.y == from.y) << c.what;
        EXPECT_GE(up.t - down.t, c.leastMs) << c.what;
        EXPECT_LE(up.t - down.t, c.mostMs) << c.what;
        for (const Heard& h : heard) EXPECT_EQ(h.finger, c.finger) << c.what;
        if (c.moves == 0) continue;
        // Even moves, one a frame, the last one at the end point and lifted with no
        // frame between.
        const double stepX = (to.x - from.x) / c.moves;
        for (int i = 1; i <= c.moves; ++i) {
            const Heard& m = heard[static_cast<std::size_t>(i)];
            EXPECT_EQ(m.phase, Phase::Moved) << c.what;
            EXPECT_DOUBLE_EQ(m.at.x, from.x + stepX * i) << c.what << ", move " << i;
            if (c.leastMs > 0) {
                EXPECT_GT(m.t, heard[static_cast<std::size_t>(i) - 1].t) << c.what;
            }
        }
        EXPECT_TRUE(up.at.x == to.x && up.at.y == to.y) << c.what;
        EXPECT_EQ(up.t, heard[heard.size() - 2].t) << c.what;
    }
}
