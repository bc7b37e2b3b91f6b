// The browser page's input timing (engine/sdl/input_lag.hpp), held without a browser: a
// table of ways a flick's events reach a page, each played on the desktop host (stamped
// with their own times, as the page stamps them) through the page's lag, and held
// against the frames the headless host gives the same touches at the same times, played
// that lag later. A gesture's events must fall in the same frames, counted from its
// first, however late the page takes them, and the lag they cost must stay small.
#include "engine/sdl/input_lag.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "engine/headless/headless.hpp"
#include "engine/sdl/sdl_host.hpp"
#include "tests/sdl/hidden_host.hpp"
#include "tests/sdl/test_pictures.hpp"

namespace {

using engine::Phase;

struct Touch {
    double ms;  // when it came, from the run's start (which falls on a frame)
    Phase phase;
};

// A 60 Hz screen's flick after ten frames of the page's turns: the finger down 5 ms into a
// frame, a move every 16.7 ms, the lift with the last move.
constexpr double kDownMs = 1000.0 / 3 + 5;
std::vector<Touch> flick() {
    std::vector<Touch> out{{kDownMs, Phase::Began}};
    for (int k = 1; k <= 9; ++k) out.push_back({kDownMs + k * 1000.0 / 60, Phase::Moved});
    out.push_back({out.back().ms, Phase::Ended});
    return out;
}

// The page's turns (its steps, on the display's frames): their starts, every `ms`, but for
// one turn that starts at `stallAt` and lasts `stallMs`.
std::vector<double> turnsEvery(double ms, double stallAt = 1e9, double stallMs = 0) {
    std::vector<double> out;
    for (double t = 0; t < 1000; t += ms) {
        if (t >= stallAt && out.back() < stallAt) {
            out.push_back(stallAt);
            t = stallAt + stallMs;
        }
        out.push_back(t);
    }
    return out;
}

// The first turn that starts at or after `ms`.
double turnFrom(const std::vector<double>& turns, double ms) {
    return *std::lower_bound(turns.begin(), turns.end(), ms);
}

struct Pattern {
    const char* what;
    std::vector<double> turns;
    // When touch k, which came at `ms`, reaches the page (dispatched before a turn that
    // starts then).
    std::function<double(std::size_t k, double ms, const std::vector<double>& turns)> reached;
    double maxLagMs;  // the touch latency it may cost: the page's longest turn and the slack
};

const std::size_t kLastMove = 9, kLift = 10;

// The page's turns at 35 a second (28.6 ms) but where it says otherwise. "A turn late": the
// page takes the event just before the second turn that starts after it came.
const Pattern kPatterns[] = {
    {"all on time", turnsEvery(1000.0 / 35), [](std::size_t, double ms, auto&) { return ms + 1; }, 31},
    {"the whole gesture a turn late", turnsEvery(1000.0 / 35),
     [](std::size_t, double ms, auto& turns) { return turnFrom(turns, turnFrom(turns, ms + 1) + 1); }, 31},
    {"its tail a turn late, at 25 turns a second", turnsEvery(1000.0 / 25),
     [](std::size_t k, double ms, auto& turns) { return k < 6 ? ms + 1 : turnFrom(turns, turnFrom(turns, ms) + 1); },
     43},
    // A turn of 150 ms from 1.7 ms after the third move, every event reaching the page 4 ms
    // after it came and taken at the turn after: the third move too comes after the stall.
    {"a stall in the middle of the gesture", turnsEvery(1000.0 / 35, kDownMs + 3 * 1000.0 / 60 + 1.7, 150),
     [](std::size_t, double ms, auto& turns) { return std::max(ms + 4, turnFrom(turns, ms + 4)); }, 31},
    {"the lift in the same turn as the last move, both a turn late", turnsEvery(1000.0 / 35),
     [](std::size_t k, double ms, auto& turns) {
         return k < kLastMove ? ms + 1 : turnFrom(turns, turnFrom(turns, ms + 1) + 1);
     },
     31},
    // Each move taken at the turn after it came, the lift at the turn after its move's.
    {"the lift a turn after the last move", turnsEvery(1000.0 / 35),
     [](std::size_t k, double ms, auto& turns) {
         return k < kLift ? turnFrom(turns, ms) : turnFrom(turns, turnFrom(turns, ms) + 1);
     },
     31},
};

SDL_Event fingerEvent(Phase phase, float y) {
    SDL_Event e{};
    e.type = phase == Phase::Began ? SDL_FINGERDOWN : phase == Phase::Moved ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = y;
    return e;
}

// The frame each touch came in, counted from the run's start.
class FramesSeen {
public:
    explicit FramesSeen(engine::Engine& e) : e_(e), start_(e.frameCount()) {
        e.input.setStageListener([this](const engine::Touch&) {
            frames.push_back(e_.frameCount() - start_);
            return true;
        });
    }
    std::vector<std::int64_t> frames;

private:
    engine::Engine& e_;
    std::int64_t start_;
};

// The headless host given the touches at their times plus `lagMs`, each between the
// frames its time falls between.
std::vector<std::int64_t> headlessFrames(const std::vector<Touch>& touches, double lagMs) {
    engine::HeadlessHost host;
    engine::Engine& e = host.engine;
    FramesSeen seen(e);
    for (const Touch& t : touches) {
        while (static_cast<double>(e.frameCount() + 1) * 1000.0 / engine::kFramesPerSecond <= t.ms + lagMs)
            e.advanceFrame();
        e.touch(1, t.phase, 683, 700);
    }
    return seen.frames;
}

struct PageRun {
    std::vector<std::int64_t> frames;
    double lagMs = 0;
};

// The page: the desktop host on the test's clock, each touch stamped with the time it came
// and taken by the page's lag when it reaches the page, each turn handing SDL what is
// due before the host's step.
PageRun pageFrames(const Pattern& p, const std::vector<Touch>& touches) {
    sdltest::TempFolder documents;
    double now = 1e6;
    engine::SdlHostOptions options = sdltest::hiddenWindow(documents.path);
    options.clockMs = [&now] { return now; };
    options.eventsStampedWhenTheyCame = true;
    engine::SdlHost host(options);
    EXPECT_TRUE(host.step());  // the window made: the run starts on a frame
    const double start = now;
    FramesSeen seen(host.engine());
    engine::InputLag lag;
    PageRun run;
    std::vector<std::size_t> order(touches.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::vector<double> reached(touches.size());
    for (std::size_t k = 0; k < touches.size(); ++k) reached[k] = p.reached(k, touches[k].ms, p.turns);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return reached[a] < reached[b]; });
    std::size_t next = 0;
    for (double turn : p.turns) {
        for (; next < order.size() && reached[order[next]] <= turn; ++next) {
            const std::size_t k = order[next];
            SDL_Event e = fingerEvent(touches[k].phase, 0.9f - 0.01f * static_cast<float>(k));
            now = start + reached[k];
            if (lag.take(e, start + touches[k].ms, now)) {
                EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError();
            }
            if (k == 0) run.lagMs = lag.lagMs();
        }
        now = start + turn;
        for (SDL_Event& e : lag.turn(now)) {
            EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError();
        }
        EXPECT_TRUE(host.step());
    }
    EXPECT_EQ(next, order.size()) << p.what << ": the turns end before the touches reach the page";
    EXPECT_EQ(lag.nextDueMs(), std::numeric_limits<double>::infinity()) << p.what << ": events still held";
    run.frames = seen.frames;
    return run;
}

TEST(InputLag, AGestureKeepsItsFramesHoweverLateThePageTakesIt) {
    const std::vector<Touch> touches = flick();
    for (const Pattern& p : kPatterns) {
        const PageRun page = pageFrames(p, touches);
        EXPECT_EQ(page.frames, headlessFrames(touches, page.lagMs)) << p.what << ", the lag " << page.lagMs << " ms";
        EXPECT_LE(page.lagMs, p.maxLagMs) << p.what;
        for (auto f : page.frames) printf(" %ld", (long)f);
        printf("\n");
    }
}

}  // namespace
