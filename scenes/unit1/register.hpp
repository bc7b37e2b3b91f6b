// Registers unit 1's scenes with the frame: the nine group lessons and the nine
// exercises of the review series, one scene per row.
#pragma once

#include "frame/frame.hpp"

namespace frame {

void registerUnit1Scenes(Frame& frame);

}  // namespace frame
