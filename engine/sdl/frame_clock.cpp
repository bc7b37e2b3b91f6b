#include "engine/sdl/frame_clock.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"

namespace engine {

namespace {
// Time is kept in thirtieths of a millisecond, so whole milliseconds add up exactly and
// a frame is exactly 1000 of them.
constexpr double kPerMs = 30.0;
constexpr double kPerFrame = 1000.0;
}  // namespace

void FrameClock::add(double elapsedMs) {
    // A clock that went backwards or a bogus reading counts as no time.
    if (elapsedMs > 0) owed_ += elapsedMs * kPerMs;
}

void FrameClock::take(std::int64_t frames) { owed_ = std::max(0.0, owed_ - static_cast<double>(frames) * kPerFrame); }

// Past the catch-up limit the backlog is dropped; the part of a frame stays.
void FrameClock::dropBacklog(double leave) {
    if (owed_ > leave) owed_ = leave + std::fmod(owed_ - leave, kPerFrame);
}

int FrameClock::play(Engine& engine, bool idleOnly) {
    int budget = kMaxCatchUp;
    return play(engine, idleOnly, 0, budget);
}

int FrameClock::play(Engine& engine, bool idleOnly, double leaveMs, int& budget) {
    const double leave = std::max(0.0, leaveMs) * kPerMs;
    const auto dueNow = [&] { return static_cast<std::int64_t>(std::floor((owed_ - leave) / kPerFrame)); };
    int run = 0;
    for (std::int64_t due = dueNow(); due > 0 && !engine.quitRequested(); due = dueNow()) {
        const std::int64_t idle = std::min(engine.idleFrames(), due);
        if (idle > 0) {
            engine.skipFrames(idle);
            take(idle);
            continue;
        }
        if (idleOnly) break;
        if (budget == 0) {
            dropBacklog(leave);
            break;
        }
        engine.advanceFrame();
        take(1);
        ++run;
        --budget;
    }
    return run;
}

double FrameClock::msUntilNext() const { return std::max(0.0, kPerFrame - std::fmod(owed_, kPerFrame)) / kPerMs; }

}  // namespace engine
