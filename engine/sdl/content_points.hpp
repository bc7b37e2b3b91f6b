// Where a pointer on the window lands in the content area. The content is stretched
// over the whole window (never letterboxed), so each axis scales on its own.
#pragma once

#include "engine/types.hpp"

namespace engine {

// A point in window coordinates (as SDL reports the mouse) to content points. A
// window of no size maps everything to the origin rather than dividing by zero. A
// pointer outside the window (a drag that goes on past its edge) lands on the nearest
// edge of the content area, so a piece let go out there is dropped within reach.
Point windowToContent(double windowX, double windowY, int windowWidth, int windowHeight);

// A finger's normalised position (0..1 across the window on each axis) to content
// points, clamped to the content area as above.
Point fingerToContent(double normalisedX, double normalisedY);

}  // namespace engine
