// The engine: one object that holds the clock, the display list, touch input, timers,
// tweens, audio, documents, random numbers and the scene manager, and steps them one
// frame at a time.
//
// Game code never reads the wall clock and never sleeps: time advances only through
// `advanceFrame`, which a host calls as its contract says (engine/platform.hpp) and
// tests call as fast as they like. A host that wants to sleep while nothing happens asks
// `idleFrames` how many of the coming frames would change nothing, and moves the clock
// over them with `skipFrames` instead of running them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/audio.hpp"
#include "engine/display.hpp"
#include "engine/files.hpp"
#include "engine/platform.hpp"
#include "engine/random.hpp"
#include "engine/scenes.hpp"
#include "engine/scheduler.hpp"
#include "engine/touch.hpp"

namespace engine {

struct EngineParts {
    Audio& audio;
    Documents& documents;
    PictureSizes& pictureSizes;
    TextMeasure& textMeasure;
    Platform& platform;
};

using FrameHookId = int;

class Engine {
public:
    explicit Engine(EngineParts parts);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    TimeMs now() const { return now_; }
    std::int64_t frameCount() const { return frame_; }

    // One frame: due timers, tweens, frame hooks, frame sequences, scene transitions.
    void advanceFrame();
    // Runs frames until at least `ms` of virtual time have passed.
    void advance(TimeMs ms);

    // How many of the coming frames would change nothing at all: no scene change under
    // way, no tween moving, no frame sequence turning a page, every frame hook at rest,
    // and no timer due in them. `kNothingDue` when nothing will ever be due without a
    // touch.
    static constexpr std::int64_t kNothingDue = INT64_MAX;
    std::int64_t idleFrames() const;
    // Moves the clock `frames` frames on without running them: the same as running them
    // when they are idle (at most `idleFrames()`).
    void skipFrames(std::int64_t frames);

    // A one-shot step after `ms`.
    void after(TimeMs ms, std::function<void()> step) { timers.after(now_, ms, std::move(step)); }
    void tween(Node target, TweenDef def) { tweens.start(now_, target, std::move(def)); }

    // A step run every frame with the frame's length in ms (physics, game loops).
    // `resting`, when given, says that running the hook now would change nothing; a
    // hook without it keeps every frame busy.
    FrameHookId addFrameHook(std::function<void(double frameMs)> hook, std::function<bool()> resting = {});
    void removeFrameHook(FrameHookId id);

    // A touch report from the platform or a test; handled at once, to completion.
    void touch(int id, Phase phase, double x, double y);
    // Cancels every touch under way (the app lost focus or went to the background).
    void cancelTouches();

    void quit();
    bool quitRequested() const { return quitRequested_; }

    Display display;
    TouchInput input;
    Timers timers;
    Tweens tweens;
    Random random;
    SceneManager scenes;
    Audio& audio;
    Documents& documents;
    Platform& platform;

private:
    TimeMs now_ = 0;
    std::int64_t frame_ = 0;
    std::int64_t startSeconds_ = 0;
    struct FrameHook {
        std::function<void(double)> step;
        std::function<bool()> resting;
    };
    std::map<FrameHookId, FrameHook> hooks_;
    FrameHookId nextHook_ = 1;
    bool quitRequested_ = false;
};

}  // namespace engine
