// The frames the engine calls idle change nothing: a game whose clock skips over them,
// as the desktop host does while it sleeps, plays exactly as one that runs every frame,
// on every kind of scene, through touches, long waits, scene changes and a court whose
// balls come to rest.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "engine/dump.hpp"
#include "tests/course/course_app.hpp"

namespace {

using engine::Engine;
using engine::Phase;

// Runs frames until `ms` have passed, moving the clock over the idle ones in jumps as
// long as the engine allows. Returns the frames skipped.
std::int64_t advanceSkipping(Engine& e, engine::TimeMs ms) {
    const engine::TimeMs target = e.now() + ms;
    // The first frame whose time reaches the target.
    const std::int64_t last = (target * engine::kFramesPerSecond + 999) / 1000;
    std::int64_t skipped = 0;
    while (e.now() < target) {
        const std::int64_t idle = std::min(e.idleFrames(), last - e.frameCount());
        if (idle > 0) {
            e.skipFrames(idle);
            skipped += idle;
        } else {
            e.advanceFrame();
        }
    }
    return skipped;
}

nlohmann::json state(const course::CourseApp& app) {
    nlohmann::json out = engine::dumpEngine(app.engine);
    app.frame.dumpInto(out);
    return out;
}

// Two copies of the app fed the same touches: `every` runs each frame, `skipping`
// skips the idle ones.
struct Twins {
    course::CourseApp every, skipping;
    std::int64_t skipped = 0;

    void touch(int finger, Phase phase, double x, double y) {
        every.engine.touch(finger, phase, x, y);
        skipping.engine.touch(finger, phase, x, y);
    }
    void wait(engine::TimeMs ms) {
        every.engine.advance(ms);
        skipped += advanceSkipping(skipping.engine, ms);
        ASSERT_EQ(state(every), state(skipping))
            << "after a wait of " << ms << " ms at " << every.engine.now() << " ms";
    }
    void enter(const std::string& scene) {
        every.enter(scene);
        skipping.enter(scene);
    }
};

TEST(IdleFrames, SkippingThemChangesNothing) {
    Twins twins;
    std::mt19937 random(20261228);
    std::uniform_real_distribution<double> x(20, 1346), y(20, 700);
    std::uniform_int_distribution<int> waitMs(1, 4000), kind(0, 3);
    for (const char* scene : {"index11", "index31", "index713end", "index46", "index512"}) {
        twins.enter(scene);
        twins.wait(12000);  // long enough for the court's balls to come to rest
        for (int i = 0; i < 40 && !::testing::Test::HasFatalFailure(); ++i) {
            const double x0 = x(random), y0 = y(random);
            twins.touch(1, Phase::Began, x0, y0);
            if (kind(random) == 0) {
                // A drag or a throw, over a few frames.
                const double x1 = x(random), y1 = y(random);
                for (int k = 1; k <= 4; ++k) {
                    twins.wait(33);
                    twins.touch(1, Phase::Moved, x0 + (x1 - x0) * k / 4, y0 + (y1 - y0) * k / 4);
                }
                twins.touch(1, Phase::Ended, x1, y1);
            } else {
                twins.wait(50);
                twins.touch(1, Phase::Ended, x0, y0);
            }
            twins.wait(waitMs(random));
        }
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << scene;
    }
    // The level board raised and left alone.
    twins.touch(1, Phase::Began, 683, 760);
    twins.touch(1, Phase::Moved, 683, 600);
    twins.touch(1, Phase::Ended, 683, 500);
    twins.wait(5000);
    // Most of the waiting was spent in frames that had nothing to do.
    EXPECT_GT(twins.skipped, twins.every.engine.frameCount() / 3);
}

// Scenes at rest run hardly a frame: the mascot's stride every 1.1 s (four new pictures)
// and nothing else, on the title, the level board and a board of each kind.
TEST(IdleFrames, ScenesAtRestSleep) {
    course::CourseApp app;
    const auto busyFramesIn10s = [&app] {
        const std::int64_t before = app.engine.frameCount();
        const std::int64_t skipped = advanceSkipping(app.engine, 10000);
        return app.engine.frameCount() - before - skipped;
    };
    app.engine.advance(3000);
    EXPECT_LE(busyFramesIn10s(), 40) << "the title";
    for (const char* scene : {"index11", "index31", "index31end", "index713end", "index46"}) {
        app.enter(scene);
        app.engine.advance(12000);
        EXPECT_LE(busyFramesIn10s(), 40) << scene;
    }
    app.engine.touch(1, Phase::Began, 683, 760);
    app.engine.touch(1, Phase::Moved, 683, 600);
    app.engine.touch(1, Phase::Ended, 683, 500);
    app.engine.advance(1000);
    EXPECT_LE(busyFramesIn10s(), 40) << "the level board";
}

}  // namespace
