// Registers every pairs-board scene with the frame, one scene per row.
#pragma once

#include "frame/frame.hpp"

namespace frame {

void registerPairsScenes(Frame& frame);

}  // namespace frame
