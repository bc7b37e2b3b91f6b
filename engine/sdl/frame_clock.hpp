// Fixed steps of 1/30 s against real time: the loop adds the real time of each turn and
// plays the frames owed. Frames in which nothing would change are skipped over, however
// many, so a host can sleep while nothing is due and wake with its clock still right.
// After a stall (a slow disk, a dragged window) only a few busy frames are caught up and
// the rest of the backlog is dropped, so the game slows down for a moment instead of
// racing through seconds of play in one go.
#pragma once

#include <cstdint>

namespace engine {

class Engine;

class FrameClock {
public:
    static constexpr int kMaxCatchUp = 4;
    static constexpr double kFrameMs = 1000.0 / 30.0;

    // Adds `elapsedMs` of real time and returns the frames due now (0..kMaxCatchUp),
    // taking them from what is owed.
    int framesDue(double elapsedMs);

    // Adds `elapsedMs` of real time (a clock that went backwards counts as none).
    void add(double elapsedMs);
    // Whole frames owed to the real time added.
    std::int64_t owed() const;
    // Plays what is owed on `engine`: the idle frames are skipped over, at most
    // kMaxCatchUp busy frames run and the rest of a backlog is dropped. With
    // `idleOnly`, it stops at the first busy frame instead. Returns the frames run.
    int play(Engine& engine, bool idleOnly);

    // Real time until the next frame is due.
    double msUntilNext() const;

private:
    void take(std::int64_t frames);
    void dropBacklog();
    double owed_ = 0;  // in thirtieths of a millisecond
};

}  // namespace engine
