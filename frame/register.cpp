/*
 * Gathers the frame's three scene registrations into one call, title scenes first.
 */
#include "frame/register.hpp"

namespace frame {

void registerFrameScenes(Frame& frame) {
    registerTitleScenes(frame);
    registerEndPage(frame);
    registerBounceScenes(frame);
}

}  // namespace frame
