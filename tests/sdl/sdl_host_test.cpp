// The desktop host in a hidden window (offscreen when there is no display): it draws
// with the same code as the shot, runs the game and stops when asked.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/sdl/sdl_host.hpp"
#include "frame/frame.hpp"
#include "test_pictures.hpp"

namespace {

engine::SdlHostOptions hiddenWindow(const std::string& documents) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::SdlHostOptions options;
    options.fullScreen = false;
    options.hidden = true;
    options.windowWidth = 683;
    options.windowHeight = 384;
    options.documentsFolder = documents;
    return options;
}

sdltest::Pixel contentPixel(engine::SdlHost& host, int x, int y) {
    SDL_SetRenderTarget(host.renderer(), host.contentTexture());
    Uint8 rgba[4] = {};
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(host.renderer(), &r, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    SDL_SetRenderTarget(host.renderer(), nullptr);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

TEST(SdlHost, DrawsTheContentAreaWithTheAcceleratedRenderer) {
    sdltest::TempFolder documents;
    engine::SdlHost host(hiddenWindow(documents.path));
    std::cout << "renderer: " << host.rendererName() << (host.accelerated() ? " (accelerated)" : " (software)") << "\n";
    ASSERT_NE(host.contentTexture(), nullptr);
    engine::Display& display = host.engine().display;
    display.newRect(display.stage(), 1000, 600, 100, 100, engine::Color{0, 1, 0});
    host.render();
    const sdltest::Pixel on = contentPixel(host, 1000, 600);
    const sdltest::Pixel off = contentPixel(host, 100, 100);
    EXPECT_EQ(on.g, 255);
    EXPECT_EQ(on.r, 0);
    EXPECT_EQ(off.g, 0);
}

TEST(SdlHost, RunsTheGameUntilItQuits) {
    sdltest::TempFolder documents;
    engine::SdlHost host(hiddenWindow(documents.path));
    frame::Frame game(host.engine());
    frame::registerAllScenes(game);
    game.startUp();
    // Real time drives the frames: wait for a few to pass.
    const Uint64 until = SDL_GetTicks64() + 300;
    while (SDL_GetTicks64() < until) {
        ASSERT_TRUE(host.step());
        host.waitForNextFrame();
    }
    EXPECT_GE(host.engine().frameCount(), 3);
    EXPECT_LE(host.engine().frameCount(), 12);
    EXPECT_EQ(host.engine().scenes.onScreen(), "index");
    host.engine().quit();
    EXPECT_FALSE(host.step());
}

}  // namespace
