// The monkey: seeded random taps, swipes and drags, several fingers at once, for a span
// of virtual time, watching for a scene change that never ends and a touch that never
// ends. The scenario runner plays it on the app; tests play it on scenes of their own.
#pragma once

#include <cstdint>
#include <ostream>
#include <random>

#include "engine/engine.hpp"
#include "engine/headless/gestures.hpp"

namespace engine {

// A range of y (or x) that the monkey draws a point from.
struct Span {
    double lo, hi;
};

// Where the app's own gestures lie, handed over by the app (the frame's `monkeyStrips`):
// the monkey knows no screen of its own.
struct MonkeyStrips {
    // `Stay` starts nothing below this y (the strip a pull from raises the level board)
    // and moves no finger this far or further to the left (a left swipe leaves the scene).
    double stayAbove;
    double stayLeftMost;
    // Pulls of the level board: up from the bottom strip, down from its top.
    Span raiseFromY, raiseToY;
    Span lowerFromY, lowerToY;
    // A left swipe to the next scene.
    Span leftFromX, leftToX;
};

// Where a run's gestures go: `Stay` keeps to the scene on screen, `Free` goes anywhere
// (the frame's gestures too), `Board` keeps raising the level board and tapping on it.
enum class Roam { Stay, Free, Board };

class Monkey {
public:
    Monkey(Engine& engine, std::uint32_t seed, const MonkeyStrips& strips)
        : engine_(engine), gestures_(engine), seed_(seed), strips_(strips) {}

    // Plays for `ms`; 0 when nothing went wrong, 1 (with a line on `report`) for a stuck
    // state. With `stay`, no gesture leaves the scene: nothing starts on the strip that
    // raises the level board, and no move goes as far to the left as a swipe.
    // The draws of a run follow from the seed, the scene the run starts in and the runs
    // before it, so runs that start in different scenes explore different paths.
    // `Board`: a raise from the bottom strip whenever the draw asks, otherwise taps.
    int run(TimeMs ms, Roam roam, std::ostream& report);
    int run(TimeMs ms, bool stay, std::ostream& report) { return run(ms, stay ? Roam::Stay : Roam::Free, report); }

private:
    Engine& engine_;
    Gestures gestures_;
    std::uint32_t seed_;
    MonkeyStrips strips_;
    std::uint32_t runs_ = 0;
    std::mt19937 random_;
};

}  // namespace engine
