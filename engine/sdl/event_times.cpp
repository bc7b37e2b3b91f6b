#include "engine/sdl/event_times.hpp"

#include <algorithm>
#include <cstdint>

namespace engine {

void EventTimes::take(double nowMs) {
    SDL_PumpEvents();
    const std::size_t first = events_.size();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (event.type == SDL_POLLSENTINEL) continue;  // SDL's own mark of a poll's end
        // The stamp holds the low 32 bits of SDL's clock: read as an age, it survives
        // the wrap after 49 days. One from the future counts as now.
        const auto now32 = static_cast<std::uint32_t>(static_cast<std::int64_t>(nowMs));
        const auto age = static_cast<std::int32_t>(now32 - event.common.timestamp);
        events_.push_back({event, std::clamp(nowMs - std::max(0, age), last_, nowMs)});
        last_ = events_.back().ms;
    }
    // Runs of events stamped together after the host last surely looked: spread from the
    // event before them (or that look) to their stamp, the last at the stamp. What SDL
    // takes in one go as a held wait ends may cross a tick of its clock: there a stamp at
    // most a millisecond after the one before belongs to the same run. Elsewhere stamps
    // that differ are the events' own times.
    const double together = held_ ? kOneTakeMs : 0;
    for (std::size_t a = first; a < events_.size();) {
        std::size_t b = a + 1;
        while (b < events_.size() && events_[b].ms - events_[b - 1].ms <= together) ++b;
        const double stamp = events_[b - 1].ms;
        if (b - a > 1 && stamp > looked_ && !eventsStampedWhenTheyCame_) {
            const double from = std::max({looked_, a > 0 ? events_[a - 1].ms : looked_, stamp - kMostSpreadMs});
            const double n = static_cast<double>(b - a);
            for (std::size_t k = a; k < b; ++k)
                events_[k].ms = from + (stamp - from) * static_cast<double>(k - a + 1) / n;
        }
        a = b;
    }
    looked_ = nowMs;
    held_ = false;
}

void EventTimes::waited(double fromMs, double askedMs, double nowMs) {
    if (nowMs - fromMs <= askedMs + kHeldSlackMs) {
        looked_ = nowMs;
    } else {
        looked_ = std::max(looked_, fromMs);
        held_ = true;
    }
}

}  // namespace engine
