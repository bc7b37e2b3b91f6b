// The two late steps of a won game, shared by every scene that shows the pass bubble.
#pragma once

#include <string>

#include "frame/frame.hpp"

namespace frame {

// After `bubbleMs` the pass bubble comes to the front and `sound` plays; after `passMs`
// `scene` passes (`Frame::passScene`). Never cancelled: both run wherever the child is
// by then, and a bubble whose view is gone does nothing.
void scheduleWinSteps(Frame& frame, Node bubble, engine::SoundId sound, int bubbleMs, int passMs, std::string scene);

}  // namespace frame
