// The desktop host in a hidden window (offscreen when there is no display): it draws
// with the same code as the shot, runs the game and stops when asked.
#include "engine/sdl/sdl_host.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "app/all_scenes.hpp"
#include "engine/sdl/gl_driver_ahead.hpp"
#include "engine/sdl/sub_present.hpp"
#include "frame/frame.hpp"
#include "tests/sdl/hidden_host.hpp"
#include "tests/sdl/test_pictures.hpp"

namespace {

using sdltest::hiddenWindow;

// One pixel of the content texture (target != null) or of the window's next picture.
sdltest::Pixel readPixel(engine::SdlHost& host, SDL_Texture* target, int x, int y) {
    SDL_SetRenderTarget(host.renderer(), target);
    Uint8 rgba[4] = {};
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(host.renderer(), &r, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    SDL_SetRenderTarget(host.renderer(), nullptr);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

TEST(SdlHost, DrawsTheContentAreaStretchedOverTheWindow) {
    sdltest::TempFolder documents;
    // A 4:3 window: the content is stretched to it, not letterboxed.
    engine::SdlHostOptions options = hiddenWindow(documents.path);
    options.windowWidth = 1024;
    options.windowHeight = 768;
    engine::SdlHost host(options);
    std::cout << "renderer: " << host.rendererName() << (host.accelerated() ? " (accelerated)" : " (software)") << "\n";
    engine::Display& display = host.engine().display;
    display.newRect(display.stage(), 1000, 600, 100, 100, engine::Color{0, 1, 0});
    host.compose();
    // Drawn straight at the window's size: no copy of the content area is made.
    EXPECT_EQ(host.contentTexture(), nullptr);

    const struct {
        const char* what;
        bool inContent;
        int x, y;
        int green;
    } cases[] = {
        // Stretched, the rectangle spans 712..787 across and 550..650 down; letterboxed
        // it would span 508..583 down.
        {"window, the rectangle squeezed across", false, 750, 630, 255},
        {"window, where letterboxing would put it", false, 750, 520, 0},
        {"window, beside it", false, 700, 600, 0},
    };
    for (const auto& c : cases) {
        const sdltest::Pixel p = readPixel(host, c.inContent ? host.contentTexture() : nullptr, c.x, c.y);
        EXPECT_NEAR(p.g, c.green, 2) << c.what;
        EXPECT_NEAR(p.r, 0, 2) << c.what;
    }
    host.present();
}

TEST(SdlHost, DrawsAndShowsOnlyWhenSomethingChanged) {
    sdltest::TempFolder documents;
    for (const int width : {683, 1366}) {  // stretched, and the content's own size
        engine::SdlHostOptions options = hiddenWindow(documents.path);
        options.windowWidth = width;
        options.windowHeight = width * 768 / 1366;
        engine::SdlHost host(options);
        engine::Display& display = host.engine().display;
        engine::Node rect = display.newRect(display.stage(), 300, 300, 100, 100, engine::Color{0, 1, 0});
        EXPECT_TRUE(host.render()) << width << ": the first picture";
        host.engine().advance(100);
        EXPECT_FALSE(host.render()) << width << ": nothing changed";
        rect.setX(900);
        EXPECT_TRUE(host.render()) << width << ": the rectangle moved";
        // Where the driver shows parts of the window, no copy of the content area is
        // kept for a part drawn alone.
        if (width == 1366 && engine::SubPresent().available()) {
            EXPECT_EQ(host.contentTexture(), nullptr) << "the window is shown in part";
        }
        host.compose();  // drawn again, as it stands, to read it back
        const double k = width / 1366.0;
        EXPECT_NEAR(readPixel(host, nullptr, static_cast<int>(900 * k), static_cast<int>(300 * k)).g, 255, 2) << width;
        EXPECT_NEAR(readPixel(host, nullptr, static_cast<int>(300 * k), static_cast<int>(300 * k)).g, 0, 2) << width;
        host.present();
    }
}

// The OpenGL driver is loaded beside the start, and stays loaded once the connection it
// was loaded through is closed: making the window and its renderer then loads nothing.
TEST(SdlHost, LoadsTheOpenGLDriverBeforeTheWindowAsksForIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' build draws in software";
#endif
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    // In a process of its own, where nothing of OpenGL was loaded before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool started = false;
            {
                engine::GlDriverAhead ahead;
                started = ahead.started();
            }
            const std::vector<std::string> before = engine::loadedLibraries();
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
            const std::vector<std::string> after = engine::loadedLibraries();
            std::vector<std::string> added;
            std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
            for (const std::string& name : added) std::fprintf(stderr, "loaded for the window: %s\n", name.c_str());
            if (!started) std::fprintf(stderr, "nothing was loaded beside\n");
            if (!renderer) std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
            std::exit(started && renderer && added.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Nothing of sound is opened before it is wanted; the device opens for a touch and
// closes after a while with nothing heard or touched.
TEST(SdlHost, TheSoundDeviceRestsWhileNothingIsHeard) {
    sdltest::TempFolder documents;
    engine::SdlHost host(hiddenWindow(documents.path));
    ASSERT_TRUE(host.step());
    host.waitForNextFrame(50);
    EXPECT_FALSE(host.soundDeviceOpen());
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.windowID = SDL_GetWindowID(host.window());
        e.button.x = e.button.y = 10;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Events pushed after a poll come with the one after the next.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(host.step());
    EXPECT_TRUE(host.soundDeviceOpen()) << "opened for the sound a touch may make";
    const Uint64 touched = SDL_GetTicks64();
    while (host.soundDeviceOpen() && SDL_GetTicks64() < touched + 5000) {
        ASSERT_TRUE(host.step());
        host.waitForNextFrame(100);
    }
    EXPECT_FALSE(host.soundDeviceOpen());
    EXPECT_NEAR(static_cast<double>(SDL_GetTicks64() - touched), engine::SdlHost::kAudioRestMs, 500);
}

// While something moves, each turn of the loop sleeps until the next frame is due: it
// does not wake short of it and turn again and again through the last millisecond.
TEST(SdlHost, SleepsUntilEachFrameWhileSomethingMoves) {
    sdltest::TempFolder documents;
    engine::SdlHost host(hiddenWindow(documents.path));
    engine::Display& display = host.engine().display;
    engine::Node box = display.newRect(display.stage(), 100, 100, 50, 50);
    ASSERT_TRUE(host.step());
    engine::TweenDef slide;
    slide.x = 1000;
    slide.ms = 2000;
    host.engine().tween(box, slide);
    const std::int64_t frames0 = host.engine().frameCount();
    int turns = 0;
    for (const Uint64 until = SDL_GetTicks64() + 500; SDL_GetTicks64() < until; ++turns) {
        ASSERT_TRUE(host.step());
        host.waitForNextFrame();
    }
    const std::int64_t frames = host.engine().frameCount() - frames0;
    EXPECT_GE(frames, 10);
    EXPECT_LE(turns, frames + 3);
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
    // About nine frames for 300 ms (plus a catch-up after the slow start), never a
    // loop running flat out.
    EXPECT_GE(host.engine().frameCount(), 3);
    EXPECT_LE(host.engine().frameCount(), 20);
    EXPECT_EQ(host.engine().scenes.onScreen(), "index");
    host.engine().quit();
    EXPECT_FALSE(host.step());
}

}  // namespace
