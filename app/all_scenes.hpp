// Every scene of the app, registered with the frame: what the app, the scenario runner,
// the benchmarks and the whole-game tests start from.
#pragma once

#include "frame/frame.hpp"

namespace frame {

void registerAllScenes(Frame& frame);

}  // namespace frame
