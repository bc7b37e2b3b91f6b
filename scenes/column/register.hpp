// Registers the column-board scenes with the frame: one scene per row, of the row's
// puzzle kind.
#pragma once

#include "frame/frame.hpp"

namespace frame {

void registerColumnScenes(Frame& frame);

}  // namespace frame
