// Registers this folder's scenes with the frame.
#include "frame/frame.hpp"

namespace frame {

void registerUnit1Scenes(Frame& /*frame*/) {}

}  // namespace frame
