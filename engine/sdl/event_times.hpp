// SDL's events with the time each came, on the host's clock, so that the host can hand
// each to the engine in the frame its time falls in.
//
// SDL stamps an event when it takes it from the system (SDL_GetTicks, whole ms): at once
// while the host waits in SDL's event wait, but only at the next look for what came while
// the host could not look: while it was busy (running frames, drawing), or held in the
// wait itself (the process stopped, or starved of the CPU), which then returns later than
// it was asked to. Events stamped together at such a look came at unknown times in the
// stretch before it, since the host last surely looked; they are spread evenly over it,
// in their order, so that a flick that came during a slow drawing or a stall still has
// its moves apart and its lift after them. Events stamped together while the host looked
// came together: a flick's last move and its lift are handed to one frame, as stamped.
// So are events stamped together where every pointer event comes stamped with its own
// time (the browser's page stamps them so).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <deque>

#include "engine/sdl/frame_clock.hpp"

namespace engine {

struct TimedEvent {
    SDL_Event event;
    double ms;  // on the host's clock
};

class EventTimes {
public:
    // A wait that returns this much later than asked was held.
    static constexpr double kHeldSlackMs = 10;
    // What SDL takes in one go as a held wait ends is stamped no further apart.
    static constexpr double kOneTakeMs = 1;
    // A run is spread over no more than the end of its stretch that the host plays after
    // a stall: the frames of its catch-up limit but one (the part of a frame owed is the
    // last), 200 ms.
    static constexpr double kMostSpreadMs = (FrameClock::kMaxCatchUp - 1) * 1000.0 / 30;

    // `eventsStampedWhenTheyCame`: the stamps are the times the events came, none is spread.
    explicit EventTimes(double nowMs, bool eventsStampedWhenTheyCame = false)
        : looked_(nowMs), last_(nowMs), eventsStampedWhenTheyCame_(eventsStampedWhenTheyCame) {}

    // Takes every event SDL holds. `nowMs` is the host's clock, which runs on SDL's own
    // (SDL_GetTicks): an event's stamp is read against it.
    void take(double nowMs);
    // The host has been in SDL's event wait from `fromMs` until `nowMs`, having asked for
    // `askedMs` (infinity: until an event came). What came meanwhile is stamped with the
    // time it came, unless the wait returned later than asked: then the host was held in
    // it, and it surely looked only until the wait began.
    void waited(double fromMs, double askedMs, double nowMs);

    bool empty() const { return events_.empty(); }
    const TimedEvent& front() const { return events_.front(); }
    void pop() { events_.pop_front(); }

private:
    double looked_;      // events stamped after this came while the host could not look
    bool held_ = false;  // the host was held in its wait since it last took events
    double last_;        // the time of the latest event taken: times never go back
    bool eventsStampedWhenTheyCame_;
    std::deque<TimedEvent> events_;
};

}  // namespace engine
