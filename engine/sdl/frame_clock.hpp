// Fixed steps of 1/30 s against real time: the loop adds the real time of each turn and
// plays the frames owed. Frames in which nothing would change are skipped over, however
// many, so a host can sleep while nothing is due and wake with its clock still right.
// After a stall (a slow disk, a dragged window) at most a quarter second of busy frames is
// caught up and the rest of the backlog is dropped, so the game slows down for a moment
// instead of racing through seconds of play in one go; a host drawing as slowly as 7
// frames a second still runs every frame. A turn may play its frames in parts, the input
// that came meanwhile handled between them (`leaveMs`).
#pragma once

#include <cstdint>

namespace engine {

class Engine;

class FrameClock {
public:
    static constexpr int kMaxCatchUp = 7;
    static constexpr double kFrameMs = 1000.0 / 30.0;

    // Adds `elapsedMs` of real time (a clock that went backwards counts as none).
    void add(double elapsedMs);
    // Plays what is owed on `engine`: the idle frames are skipped over, at most
    // kMaxCatchUp busy frames run and the rest of a backlog is dropped. With
    // `idleOnly`, it stops at the first busy frame instead. Returns the frames run.
    int play(Engine& engine, bool idleOnly);
    // The same, for a turn played in parts: only the frames that were owed `leaveMs`
    // of real time ago, the busy ones counted down from the turn's `budget` (which
    // starts at kMaxCatchUp); once it is spent, the backlog up to then is dropped.
    int play(Engine& engine, bool idleOnly, double leaveMs, int& budget);

    // Real time until the next frame is due.
    double msUntilNext() const;

private:
    void take(std::int64_t frames);
    // Drops the whole frames owed but for the last `leave` (in the clock's units).
    void dropBacklog(double leave = 0);
    double owed_ = 0;  // in thirtieths of a millisecond
};

}  // namespace engine
