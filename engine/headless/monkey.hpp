// The monkey: seeded random taps, swipes and drags, several fingers at once, for a span
// of virtual time, watching for a scene change that never ends and a touch that never
// ends. The scenario runner plays it on the app; tests play it on scenes of their own.
#pragma once

#include <cstdint>
#include <ostream>
#include <random>

#include "../engine.hpp"

namespace engine {

// Where a run's gestures go: `Stay` keeps to the scene on screen, `Free` goes anywhere
// (the frame's gestures too), `Board` keeps raising the level board and tapping on it.
enum class Roam { Stay, Free, Board };

class Monkey {
public:
    Monkey(Engine& engine, std::uint32_t seed) : engine_(engine), seed_(seed) {}

    // Down, 50 ms, up at one point (finger 0).
    void tap(double x, double y);
    // One finger from the first point to the second in even moves over `ms`, then up.
    void swipe(double x1, double y1, double x2, double y2, double ms, int id = 0);
    // Plays for `ms`; 0 when nothing went wrong, 1 (with a line on `report`) for a stuck
    // state. With `stay`, no gesture leaves the scene: nothing starts on the bottom strip
    // that raises the level board, and no move goes 150 points or more to the left.
    // The draws of a run follow from the seed, the scene the run starts in and the runs
    // before it, so runs that start in different scenes explore different paths.
    // `Board`: a raise from the bottom strip whenever the draw asks, otherwise taps.
    int run(TimeMs ms, Roam roam, std::ostream& report);
    int run(TimeMs ms, bool stay, std::ostream& report) { return run(ms, stay ? Roam::Stay : Roam::Free, report); }

private:
    Engine& engine_;
    std::uint32_t seed_;
    std::uint32_t runs_ = 0;
    std::mt19937 random_;
};

}  // namespace engine
