// The painter: the stage backdrop below everything, drawing inside areas only, and
// textures decoded for what is on screen and freed when nothing names them.
#include <gtest/gtest.h>

#include "engine/headless/headless.hpp"
#include "engine/sdl/fonts.hpp"
#include "engine/sdl/painter.hpp"
#include "engine/sdl/shot.hpp"
#include "test_pictures.hpp"

namespace {

using engine::Color;

struct Canvas {
    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1366, 768, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Canvas() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    sdltest::Pixel at(int x, int y) const {
        SDL_RenderPresent(renderer);
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

class PainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const SDL_Color green{0, 200, 0, 255}, white{255, 255, 255, 255};
        ASSERT_TRUE(sdltest::writeBands(pictures.file("white.png"), 40, 40, {{0, 40, white}}));
        ASSERT_TRUE(sdltest::writeBands(pictures.file("other.png"), 40, 40, {{0, 40, white}}));
        ASSERT_TRUE(sdltest::writeBands(backdrop.file(engine::Painter::kBackdropFile), 1366, 768, {{0, 1366, green}}));
        host = std::make_unique<engine::HeadlessHost>(std::string(), 0, std::vector<std::string>{pictures.path});
        ASSERT_NE(canvas.renderer, nullptr);
    }
    engine::Display& display() { return host->engine.display; }

    sdltest::TempFolder pictures, backdrop;
    std::unique_ptr<engine::HeadlessHost> host;
    engine::FontLibrary fonts;
    Canvas canvas;
};

TEST_F(PainterTest, TheBackdropLiesBelowEverythingAndBlackStandsInWithoutIt) {
    display().newRect(display().stage(), 100, 100, 50, 50, Color{0, 0, 1});
    const engine::AssetFolders withBackdrop({pictures.path, backdrop.path}), without({pictures.path});
    const struct {
        const char* what;
        const engine::AssetFolders& folders;
        int backgroundGreen;
    } cases[] = {{"with the backdrop", withBackdrop, 200}, {"without it", without, 0}};
    for (const auto& c : cases) {
        engine::Painter painter(canvas.renderer, c.folders, fonts);
        painter.paint(display());
        EXPECT_NEAR(canvas.at(1000, 600).g, c.backgroundGreen, 2) << c.what;
        EXPECT_NEAR(canvas.at(100, 100).b, 255, 2) << c.what << ": objects above it";
    }
}

TEST_F(PainterTest, DrawsInsideTheGivenAreasOnly) {
    const engine::AssetFolders folders({pictures.path});
    engine::Painter painter(canvas.renderer, folders, fonts);
    engine::Node left = display().newRect(display().stage(), 100, 100, 50, 50, Color{1, 0, 0});
    engine::Node right = display().newRect(display().stage(), 1000, 100, 50, 50, Color{1, 0, 0});
    painter.paint(display());
    left.setTint(Color{0, 1, 0});
    right.setTint(Color{0, 1, 0});
    painter.paint(display(), {engine::Box{50, 50, 150, 150}});
    EXPECT_NEAR(canvas.at(100, 100).g, 255, 2) << "inside the area: drawn again";
    EXPECT_NEAR(canvas.at(1000, 100).r, 255, 2) << "outside it: left as it was";
}

TEST_F(PainterTest, DecodesWhatIsOnScreenAndFreesWhatNothingNames) {
    const engine::AssetFolders folders({pictures.path});
    engine::Painter painter(canvas.renderer, folders, fonts);
    engine::Node shown = display().newImage(display().stage(), "white.png", 100, 100);
    display().newImage(display().stage(), "other.png", 683, 1000);  // below the screen
    painter.paint(display());
    EXPECT_EQ(painter.pictureTextures(), 1u);
    shown.remove();
    for (int i = 0; i < 16; ++i) painter.paint(display());
    EXPECT_EQ(painter.pictureTextures(), 0u);
}

}  // namespace
