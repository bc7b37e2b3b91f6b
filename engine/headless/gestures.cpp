/*
 * Turns taps, presses and drags into touch reports and waits, played in order through two
 * functions that stand for the engine.
 */
#include "engine/headless/gestures.hpp"

#include <algorithm>

namespace engine {

// Both functions hold the engine by reference, so it must outlive this object.
Gestures::Gestures(Engine& engine)
    : hand_{[&engine](int finger, Phase phase, double x, double y) { engine.touch(finger, phase, x, y); },
            [&engine](TimeMs ms) { engine.advance(ms); }} {}

void Gestures::tap(Point p, int finger) {
    touch(finger, Phase::Began, p);
    wait(kTapMs);
    touch(finger, Phase::Ended, p);
}

void Gestures::press(Point p, int finger) {
    touch(finger, Phase::Began, p);
    touch(finger, Phase::Ended, p);
}

void Gestures::drag(Point from, Point to, double span, int finger) {
    const int steps = std::max(1, static_cast<int>(span / (1000.0 / kFramesPerSecond)));
    touch(finger, Phase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        wait(static_cast<TimeMs>(span / steps));
        // Counted from i, not summed up, so p is exactly 1 on the last move.
        const double p = static_cast<double>(i) / steps;
        touch(finger, Phase::Moved, {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p});
    }
    touch(finger, Phase::Ended, to);
}

}  // namespace engine
