// One-shot timers and tweens, driven by the engine clock.
//
// Nothing here is ever cancelled: a step runs when its time comes, also after the
// scene that scheduled it was left or released. Steps that touch discarded display
// objects through their handles do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/display.hpp"
#include "engine/types.hpp"

namespace engine {

class Timers {
public:
    // Runs `step` once `delayMs` have passed. Due order; equal due times run in the
    // order they were set. A timer set while steps run goes no earlier than the next
    // turn of the loop, even with a delay of 0.
    void after(TimeMs now, TimeMs delayMs, std::function<void()> step);

    // Runs every timer due at or before `now`, one at a time.
    void runDue(TimeMs now);

    std::size_t pending() const { return entries_.size(); }
    // The earliest due time of a pending timer; nothing when none is pending.
    std::optional<TimeMs> nextDue() const;

private:
    struct Entry {
        TimeMs due;
        std::uint64_t order;
        std::function<void()> step;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

// What a tween drives; a field left empty is not changed. A tween with no field is a delay.
struct TweenDef {
    std::optional<double> x, y, xScale, yScale, rotation, alpha;
    int ms = 0;
    int delayMs = 0;
    std::function<void()> onComplete;
};

class Tweens {
public:
    // Several tweens may drive one object at once; they are updated in start order.
    // The completion runs even when the object was discarded meanwhile.
    void start(TimeMs now, Node target, TweenDef def);

    // Advances every tween to `now`; completions run in the order the tweens end.
    void update(TimeMs now);

    std::size_t running() const { return tweens_.size(); }
    // The earliest time at which `update` changes anything: the start of the first
    // tween still waiting for it, or -1 when one is under way (every update moves it);
    // nothing when no tween is left.
    std::optional<TimeMs> nextDue() const;

private:
    struct Running {
        Node target;
        TweenDef def;
        TimeMs begin;
        bool started = false;
        double fromX = 0, fromY = 0, fromXScale = 1, fromYScale = 1, fromRotation = 0, fromAlpha = 1;
    };
    std::vector<Running> tweens_;
};

}  // namespace engine
