// A flick throws alike however fast the desktop host draws: driven by a clock of the
// test's and finger events stamped on it, the host hands each move to the frame it came
// in, so the ball leaves as fast as when the scenario runner plays the same touches
// between the frames their times fall between.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/all_scenes.hpp"
#include "engine/headless/headless.hpp"
#include "engine/sdl/content_points.hpp"
#include "engine/sdl/sdl_host.hpp"
#include "frame/frame.hpp"
#include "scenes/unit2/lesson.hpp"
#include "tests/sdl/hidden_host.hpp"
#include "tests/sdl/test_pictures.hpp"

namespace {

using engine::Phase;

struct TimedTouch {
    double ms;  // after the flick's start
    Phase phase;
    float x, y;  // normalised, as SDL reports a finger
};

// One finger put on the ball at rest, moved evenly, and lifted right after the last
// move; it starts 5 ms into a frame.
struct Flick {
    const char* what;
    engine::Point from, by;
    int moves;
    double gapMs;
};

const Flick kFlicks[] = {
    {"a 60 Hz screen's flick", {905, 633}, {-117, -300}, 9, 1000.0 / 60},
    // The runner's `swipe 915 633 740 183 133`: each of its three waits of 44 ms runs
    // two whole frames.
    {"the lessons' scoring flick at the runner's times", {915, 633}, {-175, -450}, 3, 2000.0 / 30},
};

std::vector<TimedTouch> touchesOf(const Flick& f) {
    const auto at = [](double ms, Phase phase, engine::Point p) {
        return TimedTouch{5 + ms, phase, static_cast<float>(p.x / engine::kContentWidth),
                          static_cast<float>(p.y / engine::kContentHeight)};
    };
    std::vector<TimedTouch> out{at(0, Phase::Began, f.from)};
    for (int k = 1; k <= f.moves; ++k)
        out.push_back(
            at(k * f.gapMs, Phase::Moved, {f.from.x + f.by.x * k / f.moves, f.from.y + f.by.y * k / f.moves}));
    out.push_back(at(f.moves * f.gapMs + 1, Phase::Ended, {f.from.x + f.by.x, f.from.y + f.by.y}));
    return out;
}

// The lesson's court, its ball come to rest on the shelf.
void enterTheCourt(engine::Engine& engine) {
    engine.advance(600);
    engine.scenes.enter("index31", engine::kNoTransition);
    engine.advance(3000);
}

engine::Point ballSpeed(engine::Engine& engine) {
    auto lesson = std::dynamic_pointer_cast<unit2::BasketballLesson>(engine.scenes.sceneOf("index31"));
    unit2::Court& court = lesson->court();
    return court.world().velocity(court.balls()[0].body);
}

// Frames after the flick's start at which the speeds are compared, the ball in flight.
constexpr std::int64_t kFramesAfter = 10;

// The scenario runner's play: the app started as it starts it, each touch handled
// after the frames whose time has come.
engine::Point runnerSpeed(const Flick& flick) {
    engine::HeadlessHost host;
    frame::Frame game(host.engine);
    frame::registerAllScenes(game);
    game.startUp();
    engine::Engine& e = host.engine;
    enterTheCourt(e);
    const std::int64_t start = e.frameCount();
    for (const TimedTouch& t : touchesOf(flick)) {
        while ((e.frameCount() + 1 - start) * 1000.0 / engine::kFramesPerSecond <= t.ms) e.advanceFrame();
        const engine::Point p = engine::fingerToContent(t.x, t.y);
        e.touch(1, t.phase, p.x, p.y);
    }
    while (e.frameCount() < start + kFramesAfter) e.advanceFrame();
    return ballSpeed(e);
}

SDL_Event fingerEvent(const TimedTouch& t, double ms) {
    SDL_Event e{};
    e.type = t.phase == Phase::Began ? SDL_FINGERDOWN : t.phase == Phase::Moved ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.timestamp = static_cast<Uint32>(std::llround(ms));
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = t.x;
    e.tfinger.y = t.y;
    return e;
}

// The game on the desktop host in a hidden window, on the test's clock `now`, at the
// lesson's court; `more` adds to the host's options.
struct CourtOnHost {
    sdltest::TempFolder documents;
    engine::SdlHost host;
    frame::Frame game;

    explicit CourtOnHost(double& now, const std::function<void(engine::SdlHostOptions&)>& more = {})
        : host(options(documents.path, now, more)), game(host.engine()) {
        frame::registerAllScenes(game);
        game.startUp();
        enterTheCourt(host.engine());
    }

private:
    static engine::SdlHostOptions options(const std::string& folder, double& now,
                                          const std::function<void(engine::SdlHostOptions&)>& more) {
        engine::SdlHostOptions out = sdltest::hiddenWindow(folder);
        out.assetFolders = {engine::builtAssetFolder()};
        out.clockMs = [&now] { return now; };
        if (more) more(out);
        return out;
    }
};

// The desktop host drawing `fps` frames a second: each turn at its time, given the
// touches that came since the last.
engine::Point hostSpeed(const Flick& f, double fps) {
    double now = 1e6;
    CourtOnHost court(now);
    engine::SdlHost& host = court.host;
    engine::Engine& e = host.engine();
    const std::int64_t start = e.frameCount();
    EXPECT_TRUE(host.step());  // the window made, the flick's first frame starts now
    const double t0 = now;
    const std::vector<TimedTouch> flick = touchesOf(f);
    std::size_t sent = 0;
    for (int turn = 1; sent < flick.size(); ++turn) {
        now = t0 + turn * 1000.0 / fps;
        for (; sent < flick.size() && t0 + flick[sent].ms <= now; ++sent) {
            SDL_Event event = fingerEvent(flick[sent], t0 + flick[sent].ms);
            EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError();
        }
        EXPECT_TRUE(host.step());
    }
    EXPECT_LE(e.frameCount(), start + kFramesAfter) << fps << " frames a second";
    while (e.frameCount() < start + kFramesAfter) e.advanceFrame();
    return ballSpeed(e);
}

TEST(Flick, ThrowsAlikeAtEveryDrawingRate) {
    for (const Flick& flick : kFlicks) {
        const engine::Point runner = runnerSpeed(flick);
        std::printf("%s, the scenario runner: the ball at %.0f, %.0f points a second\n", flick.what, runner.x,
                    runner.y);
        ASSERT_LT(runner.y, -500) << flick.what << ": the flick throws the ball up";
        for (const double fps : {60.0, 30.0, 15.0, 7.0}) {
            const engine::Point host = hostSpeed(flick, fps);
            std::printf("  the host at %2.0f frames a second: %.0f, %.0f\n", fps, host.x, host.y);
            EXPECT_NEAR(host.x, runner.x, 0.1 * std::abs(runner.x)) << flick.what << ", " << fps << " frames a second";
            EXPECT_NEAR(host.y, runner.y, 0.1 * std::abs(runner.y)) << flick.what << ", " << fps << " frames a second";
        }
    }
}

// The lessons' flick with the app stopped 30 ms into it, asleep in the host's wait, until
// `holdEndsMs`: its moves and lift come while it is held up, and SDL stamps them all as
// the wait ends. Returns the ball's speed in the first frame after the lift.
engine::Point heldSpeed(const Flick& f, double holdEndsMs) {
    double now = 1e6;
    std::optional<double> holdEnds;
    std::vector<SDL_Event> heldUp;
    CourtOnHost court(now, [&](engine::SdlHostOptions& options) {
        options.eventWait = [&](int timeoutMs) {
            if (holdEnds) {
                now = *holdEnds;
                holdEnds.reset();
                for (SDL_Event& event : heldUp) {
                    event.common.timestamp = static_cast<Uint32>(std::llround(now));
                    EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError();
                }
            } else {
                now += std::max(0, timeoutMs);
            }
            return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
        };
    });
    engine::SdlHost& host = court.host;
    engine::Engine& e = host.engine();
    EXPECT_TRUE(host.step());
    const double t0 = now;
    const std::vector<TimedTouch> flick = touchesOf(f);
    now = t0 + flick[0].ms;
    SDL_Event down = fingerEvent(flick[0], now);
    EXPECT_EQ(SDL_PeepEvents(&down, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError();
    EXPECT_TRUE(host.step());
    for (std::size_t k = 1; k < flick.size(); ++k) heldUp.push_back(fingerEvent(flick[k], 0));
    holdEnds = t0 + holdEndsMs;
    // As the app's loop runs: a wait that finds a window's or the sound device's event
    // returns at once, and a step hands it over.
    for (int tries = 0; holdEnds && tries < 10; ++tries) {
        host.waitForNextFrame();
        if (holdEnds) {
            EXPECT_TRUE(host.step());
        }
    }
    EXPECT_FALSE(holdEnds) << "the host never waited";
    EXPECT_TRUE(host.step());
    const std::int64_t lifted = e.frameCount();
    while (e.frameCount() == lifted) {
        now += 1000.0 / 60;
        EXPECT_TRUE(host.step());
    }
    return ballSpeed(e);
}

// Spread over the hold (or the end of it that the host plays), the flick's moves come at
// other times than they were made, but the ball is still thrown up.
TEST(Flick, HeldUpInTheHostsWaitStillThrows) {
    const Flick& flick = kFlicks[1];
    const engine::Point runner = runnerSpeed(flick);
    for (const double holdEndsMs : {330.0, 1000.0}) {
        const engine::Point held = heldSpeed(flick, holdEndsMs);
        std::printf("%s, held up from 30 to %.0f ms: the ball at %.0f, %.0f points a second\n", flick.what, holdEndsMs,
                    held.x, held.y);
        EXPECT_LT(held.y, 0.5 * runner.y) << "thrown up, held until " << holdEndsMs << " ms";
        EXPECT_LT(held.x, 0.5 * runner.x) << "thrown to the left, held until " << holdEndsMs << " ms";
    }
}

}  // namespace
