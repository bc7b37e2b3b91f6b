#include "engine.hpp"

namespace engine {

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
            auto hook = it->second;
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

FrameHookId Engine::addFrameHook(std::function<void(double)> hook) {
    const FrameHookId id = nextHook_++;
    hooks_[id] = std::move(hook);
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
