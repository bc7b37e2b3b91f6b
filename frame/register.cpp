// Registers the frame's own scenes: title, home page, end page, bounce scenes.
#include "frame/frame.hpp"

namespace frame {

void registerFrameScenes(Frame& /*frame*/) {}

}  // namespace frame
