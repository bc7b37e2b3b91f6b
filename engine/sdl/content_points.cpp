/*
 * Scales each axis by its own ratio and clamps the result, for window and finger positions alike.
 */
#include "engine/sdl/content_points.hpp"

#include <algorithm>

namespace engine {

namespace {

Point clampToContent(Point p) { return {std::clamp(p.x, 0.0, kContentWidth), std::clamp(p.y, 0.0, kContentHeight)}; }

}  // namespace

Point windowToContent(double windowX, double windowY, int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {0, 0};
    // In a window 800 wide, x 200 gives a quarter of kContentWidth and x 900 all of it.
    return clampToContent({windowX * kContentWidth / windowWidth, windowY * kContentHeight / windowHeight});
}

Point fingerToContent(double normalisedX, double normalisedY) {
    return clampToContent({normalisedX * kContentWidth, normalisedY * kContentHeight});
}

}  // namespace engine
