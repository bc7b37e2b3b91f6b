// SDL's events with the time each came, on the host's clock, so that the host can hand
// each to the engine in the frame its time falls in.
//
// SDL stamps an event when it takes it from the system (SDL_GetTicks, whole ms): at once
// while the host waits in SDL's event wait, but only at the next look for what came while
// the host was busy (running frames, drawing). Events stamped together at such a look
// came at unknown times in the busy stretch before it; they are spread evenly over it,
// in their order, so that a flick that came during a slow drawing still has its moves
// apart and its lift after them. Where every pointer event comes stamped with its own
// time (the browser's page stamps them so), events stamped together came together: a
// flick's last move and its lift are handed to one frame, as stamped.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <deque>

namespace engine {

struct TimedEvent {
    SDL_Event event;
    double ms;  // on the host's clock
};

class EventTimes {
public:
    // `ownTimes`: the stamps are the times the events came, none is spread.
    explicit EventTimes(double nowMs, bool ownTimes = false) : looked_(nowMs), last_(nowMs), ownTimes_(ownTimes) {}

    // Takes every event SDL holds. `nowMs` is the host's clock, which runs on SDL's own
    // (SDL_GetTicks): an event's stamp is read against it.
    void take(double nowMs);
    // The host has been in SDL's event wait until `nowMs`: what it holds is stamped with
    // the time it came.
    void looked(double nowMs) { looked_ = nowMs; }

    bool empty() const { return events_.empty(); }
    const TimedEvent& front() const { return events_.front(); }
    void pop() { events_.pop_front(); }

private:
    double looked_;  // events stamped after this came while the host was busy
    double last_;    // the time of the latest event taken: times never go back
    bool ownTimes_;
    std::deque<TimedEvent> events_;
};

}  // namespace engine
