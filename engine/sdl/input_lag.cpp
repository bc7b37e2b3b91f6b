#include "engine/sdl/input_lag.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

// A finger's mouse twin is counted as the finger.
int downChange(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
        return 1;
    case SDL_FINGERUP:
        return -1;
    case SDL_MOUSEBUTTONDOWN:
        return event.button.which == SDL_TOUCH_MOUSEID ? 0 : 1;
    case SDL_MOUSEBUTTONUP:
        return event.button.which == SDL_TOUCH_MOUSEID ? 0 : -1;
    default:
        return 0;
    }
}

}  // namespace

std::vector<SDL_Event> InputLag::turn(double nowMs) {
    if (lastTurnMs_ >= 0) {
        turns_.push_back(std::min(kMaxLagMs, nowMs - lastTurnMs_));
        if (turns_.size() > kTurnsKept) turns_.pop_front();
    }
    lastTurnMs_ = stepMs_ = nowMs;
    std::vector<SDL_Event> due;
    for (; !held_.empty() && held_.front().common.timestamp <= nowMs; held_.pop_front()) due.push_back(held_.front());
    return due;
}

double InputLag::chooseLag(double lateMs) const {
    double lag = lateMs;
    for (double ms : worstLateMs_) lag = std::max(lag, ms);
    // An event of the gesture may come up to a turn later than the one before it: the page
    // takes a finger's events one a turn, and a lift stamped with the last move comes a
    // turn after it. The longest recent turn: a lag shorter than the page's turns puts
    // some of a gesture's events in later than the rest.
    for (double ms : turns_) lag = std::max(lag, ms);
    return std::ceil(std::min(kMaxLagMs, lag + kSlackMs));
}

bool InputLag::take(SDL_Event& event, double cameMs, double nowMs) {
    const double lateMs = stepMs_ >= 0 ? std::max(0.0, stepMs_ - cameMs) : 0;
    const int change = downChange(event);
    if (down_ == 0 && change > 0) {
        lagMs_ = chooseLag(lateMs);
        gesture_ = {lagMs_, 0, std::round(cameMs) + lagMs_, 0, 0};
    }
    const bool inGesture = down_ > 0 || change > 0;
    down_ = std::max(0, down_ + change);
    // Stamped with its time plus the lag; SDL's stamps are whole milliseconds.
    const double at = std::max(0.0, std::round(cameMs) + (inGesture ? lagMs_ : 0));
    event.common.timestamp = static_cast<std::uint32_t>(at);
    if (inGesture) {
        ++gesture_.events;
        gesture_.worstLateMs = std::max(gesture_.worstLateMs, lateMs);
        if (stepMs_ >= 0 && at < stepMs_) ++gesture_.late;
        if (down_ == 0) {
            worstLateMs_.push_back(std::min(kMaxLagMs, gesture_.worstLateMs));
            if (worstLateMs_.size() > kGesturesKept) worstLateMs_.pop_front();
            ended_.push_back(gesture_);
        }
    }
    if (held_.empty() && at <= nowMs) return true;
    held_.push_back(event);
    return false;
}

double InputLag::nextDueMs() const {
    return held_.empty() ? std::numeric_limits<double>::infinity() : held_.front().common.timestamp;
}

std::vector<InputLag::Gesture> InputLag::takeGestures() {
    std::vector<InputLag::Gesture> out;
    out.swap(ended_);
    return out;
}

}  // namespace engine
