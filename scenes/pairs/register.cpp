// Registers this folder's scenes with the frame.
#include "frame/frame.hpp"

namespace frame {

void registerPairsScenes(Frame& /*frame*/) {}

}  // namespace frame
