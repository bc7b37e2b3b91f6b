// Every scene of the app, registered with the frame.
#include "frame/frame.hpp"

namespace frame {

void registerAllScenes(Frame& frame) {
    registerFrameScenes(frame);
    registerUnit1Scenes(frame);
    registerUnit2Scenes(frame);
    registerPairsScenes(frame);
    registerColumnScenes(frame);
}

}  // namespace frame
