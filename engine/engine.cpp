/*
 * Steps the whole engine on a virtual clock derived from a frame counter. `advanceFrame` sets the
 * new time first, then runs timers, tweens, hooks, display and scenes in that order, so all of
 * them see the same time. `idleFrames` and `skipFrames` let a host jump over frames in which
 * nothing is due.
 */
#include "engine/engine.hpp"

#include <algorithm>
#include <optional>

namespace engine {

// The lambdas read `now_` and `startSeconds_`, which are initialised after these members, so no
// member's constructor may call them.
Engine::Engine(EngineParts parts)
    : display(parts.pictureSizes, parts.textMeasure, [this] { return now_; }),
      input(display),
      random([this] { return startSeconds_ + now_ / 1000; }),
      scenes(display, input, [this] { return now_; }),
      audio(parts.audio),
      documents(parts.documents),
      platform(parts.platform) {
    startSeconds_ = platform.startSeconds();
    scenes.onStopAllSound = [this] { audio.stopAll(); };
    scenes.onHideStatusBar = [this] { platform.hideStatusBar(); };
}

Engine::~Engine() = default;

void Engine::advanceFrame() {
    SceneManager::Step step(scenes);
    const TimeMs before = now_;
    ++frame_;
    // Computed from the count rather than by adding 33 each time, so rounding does not build up:
    // frames 1, 2, 3 fall at 33, 66 and 100 ms.
    now_ = frame_ * 1000 / kFramesPerSecond;
    timers.runDue(now_);
    tweens.update(now_);
    if (!hooks_.empty()) {
        // Hooks may add or remove hooks while they run.
        std::vector<FrameHookId> ids;
        for (const auto& [id, h] : hooks_) ids.push_back(id);
        for (FrameHookId id : ids) {
            auto it = hooks_.find(id);
            if (it == hooks_.end()) continue;
            // Copied, because a hook that removes itself would otherwise destroy the function
            // while it runs.
            auto hook = it->second.step;
            hook(static_cast<double>(now_ - before));
        }
    }
    display.update(now_);
    scenes.update(now_);
}

void Engine::advance(TimeMs ms) {
    const TimeMs target = now_ + ms;
    while (now_ < target) advanceFrame();
}

std::int64_t Engine::idleFrames() const {
    if (scenes.changing()) return 0;
    for (const auto& [id, hook] : hooks_)
        if (!hook.resting || !hook.resting()) return 0;
    std::optional<TimeMs> due = timers.nextDue();
    for (const std::optional<TimeMs> other : {tweens.nextDue(), display.nextChange(now_)})
        if (other && (!due || *other < *due)) due = other;
    if (!due) return kNothingDue;
    if (*due <= now_) return 0;
    // The first frame whose time reaches `due`: frame f runs at f * 1000 / 30 ms,
    // rounded down.
    const std::int64_t first = (*due * kFramesPerSecond + 999) / 1000;
    return std::max<std::int64_t>(0, first - frame_ - 1);
}

void Engine::skipFrames(std::int64_t frames) {
    if (frames <= 0) return;
    frame_ += frames;
    now_ = frame_ * 1000 / kFramesPerSecond;
    // Sequences out of sight turn their pages as if every frame had run.
    display.update(now_);
}

FrameHookId Engine::addFrameHook(std::function<void(double)> hook, std::function<bool()> resting) {
    const FrameHookId id = nextHook_++;
    hooks_[id] = FrameHook{std::move(hook), std::move(resting)};
    return id;
}

void Engine::removeFrameHook(FrameHookId id) { hooks_.erase(id); }

void Engine::touch(int id, Phase phase, double x, double y) {
    SceneManager::Step step(scenes);
    input.report(id, phase, x, y);
}

void Engine::cancelTouches() {
    SceneManager::Step step(scenes);
    input.cancelAll();
}

void Engine::quit() {
    quitRequested_ = true;
    platform.quit();
}

}  // namespace engine
