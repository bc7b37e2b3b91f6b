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

// Where a run's gestures go: `Stay` keeps to the scene on screen, `Free` goes anywhere
// (the stage listener's gestures too), `Overlay` keeps raising the overlay that a pull
// from the bottom strip raises and tapping on it.
enum class Roam { Stay, Free, Overlay };

class Monkey {
public:
    // `strips`: where the app's own stage gestures lie; the monkey knows no screen of its own.
    Monkey(Engine& engine, std::uint32_t seed, const StageStrips& strips)
        : engine_(engine), gestures_(engine), seed_(seed), strips_(strips) {}

    // Plays for `ms`; 0 when nothing went wrong, 1 (with a line on `report`) for a stuck
    // state. With `stay`, no gesture leaves the scene: nothing starts on the bottom strip
    // a pull starts from, and no move goes as far to the left as a swipe.
    // The draws of a run follow from the seed, the scene the run starts in and the runs
    // before it, so runs that start in different scenes explore different paths.
    // `Overlay`: a pull up from the bottom strip whenever the draw asks, otherwise taps.
    int run(TimeMs ms, Roam roam, std::ostream& report);
    int run(TimeMs ms, bool stay, std::ostream& report) { return run(ms, stay ? Roam::Stay : Roam::Free, report); }

private:
    Engine& engine_;
    Gestures gestures_;
    std::uint32_t seed_;
    StageStrips strips_;
    std::uint32_t runs_ = 0;
    std::mt19937 random_;
};

}  // namespace engine
