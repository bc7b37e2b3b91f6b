// Registers the frame's own scenes with the frame: the title "index" and the home page
// "index0", the end page "index100" and the bounce scenes "changepage" .. "changepage9".
#pragma once

#include "frame/frame.hpp"

namespace frame {

void registerFrameScenes(Frame& frame);

// Its parts, one per source file.
void registerTitleScenes(Frame& frame);
void registerEndPage(Frame& frame);
void registerBounceScenes(Frame& frame);

}  // namespace frame
