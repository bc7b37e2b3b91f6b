#include "frame_clock.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Time is kept in thirtieths of a millisecond, so whole milliseconds add up exactly and
// a frame is exactly 1000 of them.
constexpr double kPerMs = 30.0;
constexpr double kPerFrame = 1000.0;
}  // namespace

int FrameClock::framesDue(double elapsedMs) {
    // A clock that went backwards or a bogus reading counts as no time.
    if (!(elapsedMs > 0)) return 0;
    owed_ += elapsedMs * kPerMs;
    const double whole = std::floor(owed_ / kPerFrame);
    // Past the catch-up limit the backlog is dropped; the part of a frame stays.
    owed_ = std::max(0.0, owed_ - whole * kPerFrame);
    return whole > kMaxCatchUp ? kMaxCatchUp : static_cast<int>(whole);
}

double FrameClock::msUntilNext() const { return std::max(0.0, kPerFrame - owed_) / kPerMs; }

}  // namespace engine
