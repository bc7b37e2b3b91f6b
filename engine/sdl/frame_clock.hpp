// Fixed steps of 1/30 s against real time: the loop asks how many frames are owed
// after each turn. After a stall (a slow disk, a dragged window) only a few frames are
// caught up and the rest of the backlog is dropped, so the game slows down for a moment
// instead of racing through seconds of play in one go.
#pragma once

namespace engine {

class FrameClock {
public:
    static constexpr int kMaxCatchUp = 4;
    static constexpr double kFrameMs = 1000.0 / 30.0;

    // Adds `elapsedMs` of real time and returns the frames due now (0..kMaxCatchUp).
    int framesDue(double elapsedMs);
    // Real time until the next frame is due.
    double msUntilNext() const;

private:
    double owed_ = 0;
};

}  // namespace engine
