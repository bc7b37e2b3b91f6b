// Registers this folder's scenes with the frame.
#include "frame/frame.hpp"

namespace frame {

void registerUnit2Scenes(Frame& /*frame*/) {}

}  // namespace frame
