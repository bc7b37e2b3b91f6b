// Window and finger positions to content points: stretched over the window, per axis.
#include "engine/sdl/content_points.hpp"

#include <gtest/gtest.h>

namespace {

struct WindowCase {
    const char* what;
    double wx, wy;
    int windowWidth, windowHeight;
    double x, y;
};

TEST(ContentPoints, WindowToContent) {
    const WindowCase cases[] = {
        {"origin", 0, 0, 1920, 1080, 0, 0},
        {"same size as the content", 400, 300, 1366, 768, 400, 300},
        {"centre of a full HD window", 960, 540, 1920, 1080, 683, 384},
        {"far corner of a full HD window", 1920, 1080, 1920, 1080, 1366, 768},
        {"half-size window", 683, 384, 683, 384, 1366, 768},
        // A 4:3 screen stretches the content instead of letterboxing it.
        {"4:3 window, right edge", 1024, 384, 1024, 768, 1366, 384},
        {"4:3 window, bottom edge", 512, 768, 1024, 768, 683, 768},
        {"window of no size", 100, 100, 0, 0, 0, 0},
        // A drag that goes on past the window's edge lands on the content's edge.
        {"past the right and bottom edges", 1300, 900, 683, 384, 1366, 768},
        {"past the left and top edges", -40, -5, 1920, 1080, 0, 0},
        {"past the bottom edge only", 960, 1200, 1920, 1080, 683, 768},
    };
    for (const WindowCase& c : cases) {
        const engine::Point p = engine::windowToContent(c.wx, c.wy, c.windowWidth, c.windowHeight);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.what;
    }
}

TEST(ContentPoints, FingerToContent) {
    const struct {
        double nx, ny, x, y;
    } cases[] = {{0, 0, 0, 0},         {0.5, 0.5, 683, 384}, {1, 1, 1366, 768}, {0.25, 0.75, 341.5, 576},
                 {1.3, -0.2, 1366, 0}, {-1, 2, 0, 768}};
    for (const auto& c : cases) {
        const engine::Point p = engine::fingerToContent(c.nx, c.ny);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.nx;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.ny;
    }
}

}  // namespace
