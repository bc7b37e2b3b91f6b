#include "content_points.hpp"

namespace engine {

Point windowToContent(double windowX, double windowY, int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {0, 0};
    return {windowX * kContentWidth / windowWidth, windowY * kContentHeight / windowHeight};
}

Point fingerToContent(double normalisedX, double normalisedY) {
    return {normalisedX * kContentWidth, normalisedY * kContentHeight};
}

}  // namespace engine
