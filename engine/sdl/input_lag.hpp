// The browser page's input timing: when each pointer event goes into SDL's queue.
//
// The page stamps every pointer event with the time it came (the browser keeps it), and
// the host hands each to the frame its time falls in. But a page takes its input late,
// a turn or more after it came (a busy page later still), and by then the host may have
// run the frame the event came in: handed over then, a flick's moves and its lift would
// fall into fewer frames than they came in, and the ball would be thrown otherwise.
//
// So a gesture is played late, whole: when the first finger or button goes down, a lag
// is chosen from how late the page's recent gestures came and how long its recent turns
// are, and every event of the gesture keeps its own time plus that lag, held here until
// then. The lag never changes until no finger and no button is down, so the gesture's
// events keep their spacing however late the page takes them. An event later still (its
// time plus the lag already behind the page's latest step) goes in at once: only that
// one moves against the rest.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

class InputLag {
public:
    // At most a quarter second: the frame clock's catch-up, and as long as a child waits.
    static constexpr double kMaxLagMs = 250;
    // Over the lateness seen, for the clock's whole milliseconds.
    static constexpr double kSlackMs = 2;
    // The recent turns whose lengths count, and the recent gestures whose lateness does.
    static constexpr std::size_t kTurnsKept = 30;
    static constexpr std::size_t kGesturesKept = 4;

    // One gesture as it went: the lag it had, the latest any of its events came (how far
    // its time was behind the page's latest step when the page took it; 0 for on time),
    // its events, those later still than the lag, and its first event's stamp.
    struct Gesture {
        double lagMs = 0, worstLateMs = 0, firstMs = 0;
        int events = 0, late = 0;
    };

    // A page's turn starts at `nowMs` (SDL's clock), before the host's step: the held
    // events whose time has come, in order, to go into SDL's queue.
    std::vector<SDL_Event> turn(double nowMs);
    // The page stops its turns (nothing due): the time until the next turn is no turn.
    void paused() { lastTurnMs_ = -1; }

    // Pointer event `event`, which came at `cameMs` (its own time, SDL's clock), reaches
    // the page at `nowMs`: stamps it with its time plus the lag, and says whether it goes
    // into SDL's queue now (true) or is held (false) for a later `turn`.
    bool take(SDL_Event& event, double cameMs, double nowMs);

    // When the first held event is due; infinity when none is held.
    double nextDueMs() const;
    // The lag of the gesture under way or the latest one.
    double lagMs() const { return lagMs_; }
    // The gestures ended since the last call.
    std::vector<Gesture> takeGestures();

private:
    double chooseLag(double lateMs) const;
    std::deque<SDL_Event> held_;
    double lastTurnMs_ = -1;  // the latest turn's start; -1 after a pause and at first
    double stepMs_ = -1;      // the latest turn's start, kept over a pause
    double lagMs_ = 0;
    int down_ = 0;  // fingers and mouse buttons down
    Gesture gesture_;
    std::deque<double> turns_;        // the recent turns' lengths
    std::deque<double> worstLateMs_;  // of the recent gestures
    std::vector<Gesture> ended_;
};

}  // namespace engine
