/*
 * Schedules a win's two late steps as independent timers, so the bubble precedes the pass only if
 * bubbleMs is the smaller delay.
 */
#include "frame/win_steps.hpp"

namespace frame {

void scheduleWinSteps(Frame& frame, Node bubble, engine::SoundId sound, int bubbleMs, int passMs, std::string scene) {
    engine::Engine& engine = frame.engine();
    engine.after(bubbleMs, [bubble, &audio = engine.audio, sound]() mutable {
        bubble.show().toFront();
        audio.play(sound);
    });
    engine.after(passMs, [&frame, scene = std::move(scene)] { frame.passScene(scene); });
}

}  // namespace frame
