// Finger gestures as a child makes them, in virtual time: the one set that the monkey,
// the scenario runner, the solver and the test fixtures all play.
//
// One timing: a tap waits 50 ms between down and up; a press lifts the finger at once, for
// a test that times what follows from the touch itself, or a button pressed and let go. A
// drag or a swipe puts the finger down, makes span / 33.3 even moves (rounded down, at
// least one), each after a wait of span / moves (rounded down to the ms), and lifts it
// where the last move left it, with no frame between the last move and the lift (a
// flick's speed is that of its last moves). The engine runs whole frames, so a wait ends
// on the first frame at or after its time: a move falls on every frame where its wait is
// at most 33 ms, and two frames on where it is 35 ms or longer (34 ms: one or two, as the
// frames fall). A 133 ms swipe makes three moves 66.7 ms apart and lasts 200 ms. A span
// of 0 carries the finger there within one step: down, one move to the end, up.
//
// One finger rule: a one-finger gesture is finger 1 (`kFinger`) unless the caller names
// another; fingers held at once count on from it (1, 2, ...).
#pragma once

#include <functional>

#include "engine/engine.hpp"

namespace engine {

inline constexpr int kFinger = 1;
inline constexpr TimeMs kTapMs = 50;
inline constexpr TimeMs kSwipeMs = 300;

// What gestures act through: the engine itself, or a recorder in front of it that
// writes every touch and wait down.
struct Hand {
    std::function<void(int finger, Phase phase, double x, double y)> touch;
    std::function<void(TimeMs ms)> advance;
};

class Gestures {
public:
    explicit Gestures(Engine& engine);
    explicit Gestures(Hand hand) : hand_(std::move(hand)) {}

    // One touch report, and virtual time, through the hand.
    void touch(int finger, Phase phase, Point p) { hand_.touch(finger, phase, p.x, p.y); }
    void wait(TimeMs ms) { hand_.advance(ms); }

    // Down, 50 ms, up at one point.
    void tap(Point p, int finger = kFinger);
    // Down and up at one point, with no time between.
    void press(Point p, int finger = kFinger);
    // A piece carried from one point to another over `ms` (0: within one step). The span
    // may hold a fraction of a millisecond, as the monkey draws it.
    void drag(Point from, Point to, double ms = 0, int finger = kFinger);
    // A stroke across the screen, 300 ms unless told.
    void swipe(Point from, Point to, double ms = kSwipeMs, int finger = kFinger) { drag(from, to, ms, finger); }

private:
    Hand hand_;
};

}  // namespace engine
