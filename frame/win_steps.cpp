#include "frame/win_steps.hpp"

namespace frame {

void scheduleWinSteps(Frame& frame, Node bubble, engine::SoundId sound, int bubbleMs, int passMs, std::string flag,
                      int record) {
    engine::Engine& engine = frame.engine();
    engine.after(bubbleMs, [bubble, &audio = engine.audio, sound]() mutable {
        bubble.show().toFront();
        audio.play(sound);
    });
    engine.after(passMs, [&frame, flag = std::move(flag), record] { frame.passScene(flag, record); });
}

}  // namespace frame
