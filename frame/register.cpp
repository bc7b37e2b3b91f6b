// Registers the frame's own scenes: title, home page, end page, bounce scenes.
#include "frame/frame.hpp"

namespace frame {

void registerTitleScenes(Frame& frame);
void registerEndPage(Frame& frame);
void registerBounceScenes(Frame& frame);

void registerFrameScenes(Frame& frame) {
    registerTitleScenes(frame);
    registerEndPage(frame);
    registerBounceScenes(frame);
}

}  // namespace frame
