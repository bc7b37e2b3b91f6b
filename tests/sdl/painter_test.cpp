// The painter: the stage backdrop below everything, drawing inside areas only, and
// textures decoded for what is on screen and freed when nothing names them.
#include "engine/sdl/painter.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/headless/headless.hpp"
#include "engine/sdl/fonts.hpp"
#include "engine/sdl/pictures_ahead.hpp"
#include "tests/sdl/test_pictures.hpp"

namespace {

using engine::Color;

// Holds a software renderer that draws into a plain memory surface, so a test can read pixels back
// without a window or a graphics driver. If either step of the constructor fails the renderer
// stays null, which the fixture's SetUp checks before a test body runs.
struct Canvas {
    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1366, 768, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    // The renderer goes first because it draws into the surface.
    ~Canvas() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // Presenting comes before the read because SDL queues drawing commands; without it the surface
    // could still hold the picture from before.
    sdltest::Pixel at(int x, int y) const {
        SDL_RenderPresent(renderer);
        // Rows are found by pitch, which counts bytes, and a pixel is four bytes. RGBA32 fixes the
        // byte order as red, green, blue, alpha on any machine, so the bytes can be returned as
        // they lie.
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
        // Each band is a first column, a width and a colour, here one white band over all 40
        // columns.
        ASSERT_TRUE(sdltest::writeBands(pictures.file("white.png"), 40, 40, {{0, 40, white}}));
        ASSERT_TRUE(sdltest::writeBands(pictures.file("other.png"), 40, 40, {{0, 40, white}}));
        // The backdrop lies in a folder of its own, so a test decides by its list of folders
        // whether the painter can find it.
        ASSERT_TRUE(sdltest::writeBands(backdrop.file(engine::Painter::kBackdropFile), 1366, 768, {{0, 1366, green}}));
        host = std::make_unique<engine::HeadlessHost>(std::string(), 0, std::vector<std::string>{pictures.path});
        // A fatal failure in SetUp keeps the test body from running, so the tests use the renderer
        // unchecked.
        ASSERT_NE(canvas.renderer, nullptr);
    }
    engine::Display& display() { return host->engine.display; }

    // Members are destroyed from the last to the first, so the host goes before the folders it was
    // given.
    sdltest::TempFolder pictures, backdrop;
    std::unique_ptr<engine::HeadlessHost> host;
    engine::FontLibrary fonts;
    Canvas canvas;
};

TEST_F(PainterTest, TheBackdropLiesBelowEverythingAndBlackStandsInWithoutIt) {
    display().newRect(display().stage(), 100, 100, 50, 50, Color{0, 0, 1});
    const engine::AssetFolders withBackdrop({pictures.path, backdrop.path}), without({pictures.path});
    // The host decodes the backdrop while its window is made and hands it over: then
    // the painter reads no file for it, and a backdrop handed over as missing is black.
    enum class Given { Nothing, Decoded, Missing };
    // The last two cases set the folders against what is handed over. A decoded backdrop of green
    // 120 comes with folders that have none, and a missing one comes with folders that do hold the
    // file of green 200. Reading the file in spite of the handover would therefore show as a wrong
    // green.
    const struct {
        const char* what;
        const engine::AssetFolders& folders;
        Given given;
        int backgroundGreen;
    } cases[] = {{"with the backdrop", withBackdrop, Given::Nothing, 200},
                 {"without it", without, Given::Nothing, 0},
                 {"handed over decoded", without, Given::Decoded, 120},
                 {"handed over as missing", withBackdrop, Given::Missing, 0}};
    for (const auto& c : cases) {
        engine::Painter painter(canvas.renderer, c.folders, fonts);
        if (c.given == Given::Decoded) {
            SDL_Surface* decoded = SDL_CreateRGBSurfaceWithFormat(0, 1366, 768, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_NE(decoded, nullptr);
            SDL_FillRect(decoded, nullptr, SDL_MapRGB(decoded->format, 0, 120, 0));
            painter.takeBackdrop(decoded);
        } else if (c.given == Given::Missing) {
            painter.takeBackdrop(nullptr);
        }
        // The cases share one canvas, so each paint must also cover the picture left by the case
        // before: the last one expects 0 where 120 stood.
        painter.paint(display());
        EXPECT_NEAR(canvas.at(1000, 600).g, c.backgroundGreen, 2) << c.what;
        EXPECT_NEAR(canvas.at(100, 100).b, 255, 2) << c.what << ": objects above it";
    }
}

TEST_F(PainterTest, DrawsInsideTheGivenAreasOnly) {
    const engine::AssetFolders folders({pictures.path});
    engine::Painter painter(canvas.renderer, folders, fonts);
    // Positions are centres: this rectangle spans 75 to 125 both ways, and the other one starts at
    // 975 across, far from the area painted later.
    engine::Node left = display().newRect(display().stage(), 100, 100, 50, 50, Color{1, 0, 0});
    engine::Node right = display().newRect(display().stage(), 1000, 100, 50, 50, Color{1, 0, 0});
    // A whole paint first, so both rectangles stand on the canvas in red before they change.
    painter.paint(display());
    left.setTint(Color{0, 1, 0});
    right.setTint(Color{0, 1, 0});
    painter.paint(display(), {engine::Box{50, 50, 150, 150}});
    EXPECT_NEAR(canvas.at(100, 100).g, 255, 2) << "inside the area: drawn again";
    // The object is green by now, so red here can only be the pixels of the first paint.
    EXPECT_NEAR(canvas.at(1000, 100).r, 255, 2) << "outside it: left as it was";
}

TEST_F(PainterTest, DecodesWhatIsOnScreenAndFreesWhatNothingNames) {
    const engine::AssetFolders folders({pictures.path});
    engine::Painter painter(canvas.renderer, folders, fonts);
    engine::Node shown = display().newImage(display().stage(), "white.png", 100, 100);
    // At its own size of 40 by 40 it spans 980 to 1020 down, while the screen ends at 768.
    display().newImage(display().stage(), "other.png", 683, 1000);  // below the screen
    painter.paint(display());
    EXPECT_EQ(painter.pictureTextures(), 1u);
    shown.remove();
    // The texture need not go with the first paint after the removal; sixteen paints leave time
    // for a sweep.
    for (int i = 0; i < 16; ++i) painter.paint(display());
    EXPECT_EQ(painter.pictureTextures(), 0u);
}

// The picture budget. What is on screen stays decoded however much of it there is, also
// through paints that redraw only a part of the screen; what only rests (named by
// objects out of sight: a kept scene's, a hidden one) is kept within the budget, the
// pictures drawn last first, and the rest are freed and decoded whole when drawn again.
TEST_F(PainterTest, PicturesOnScreenStayAndRestingOnesStayWithinTheBudget) {
    // Twelve pictures of a quarter of the budget each: three budgets in all.
    constexpr int kWidth = 1024;
    constexpr std::size_t kQuarter = engine::Painter::kRestingPictureBytes / 4;
    // Four bytes a pixel and 1024 pixels a row: a quarter of 16 MiB, for instance, would give 4096
    // rows.
    constexpr int kHeight = static_cast<int>(kQuarter / 4 / kWidth);
    // Stops the build if a quarter is not a whole number of rows, as the division above would then
    // round down and each picture would take less than its quarter.
    static_assert(std::size_t{kWidth} * kHeight * 4 == kQuarter);
    constexpr int kCount = 12, kFit = 4;
    // The red of picture i is 10 + 20 * i, at most 230 for the last one, so it fits a byte.
    // Neighbours are 20 apart, well beyond the tolerance of 2, so one picture cannot pass for
    // another.
    const auto leftOf = [](int i) { return SDL_Color{static_cast<Uint8>(10 + 20 * i), 200, 0, 255}; };
    const auto rightOf = [](int i) { return SDL_Color{0, 60, static_cast<Uint8>(10 + 20 * i), 255}; };
    std::vector<engine::Node> shown;
    for (int i = 0; i < kCount; ++i) {
        const std::string file = "big" + std::to_string(i) + ".png";
        ASSERT_TRUE(sdltest::writeBands(pictures.file(file), kWidth, kHeight,
                                        {{0, kWidth / 2, leftOf(i)}, {kWidth / 2, kWidth / 2, rightOf(i)}}));
        // A grid of four columns and three rows with gaps between the pictures. Picture 7 is in
        // column 3, row 1, so its centre is 1160, 380. The last one ends at 1310 across and 710
        // down, so all twelve are fully on screen.
        shown.push_back(
            display().newImage(display().stage(), file, 200 + 320 * (i % 4), 150 + 230 * (i / 4), 300, 200));
    }
    const engine::AssetFolders folders({pictures.path});
    engine::Painter painter(canvas.renderer, folders, fonts);
    // Each picture whole: both halves in their colours where it stands.
    const auto drawnWhole = [&](int i) {
        const int x = static_cast<int>(shown[i].x()), y = static_cast<int>(shown[i].y());
        // The picture is drawn 300 wide around x, so 75 to either side is the middle of each half.
        const sdltest::Pixel left = canvas.at(x - 75, y), right = canvas.at(x + 75, y);
        const SDL_Color l = leftOf(i), r = rightOf(i);
        return std::abs(left.r - l.r) <= 2 && std::abs(left.g - l.g) <= 2 && std::abs(left.b - l.b) <= 2 &&
               std::abs(right.r - r.r) <= 2 && std::abs(right.g - r.g) <= 2 && std::abs(right.b - r.b) <= 2;
    };

    painter.paint(display());
    // The baseline after all twelve were decoded once; the count rises by one for each picture
    // decoded again, as the checks below rely on.
    const std::uint64_t decoded = painter.churn();
    // Paints of one small area, two to each whole paint, past several sweeps.
    for (int paint = 0; paint < 40; ++paint) {
        // Paints 0, 3, 6 and so on are whole, the rest redraw a 40 by 40 area inside picture 0.
        // The other eleven are not drawn in those, yet must still count as on screen.
        if (paint % 3)
            painter.paint(display(), {engine::Box{180, 130, 220, 170}});
        else
            painter.paint(display());
        ASSERT_EQ(painter.pictureTextures(), std::size_t{kCount}) << "after paint " << paint;
    }
    EXPECT_EQ(painter.churn(), decoded) << "nothing on screen was freed and decoded again";
    for (int i = 0; i < kCount; ++i) EXPECT_TRUE(drawnWhole(i)) << "picture " << i;

    // Out of sight one by one, each drawn a paint later than the one before it.
    for (engine::Node& n : shown) {
        // Hiding picture i and then painting draws only the later ones, so the time of last
        // drawing rises with the index and pictures 8 to 11 end up as the latest.
        n.hide();
        painter.paint(display());
    }
    for (int paint = 0; paint < 16; ++paint) painter.paint(display());
    EXPECT_EQ(painter.pictureTextures(), std::size_t{kFit}) << "resting pictures beyond the budget are freed";
    const std::uint64_t afterRest = painter.churn();
    // Shows pictures 8 to 11 alone. Had the sweep kept any other four, this paint would have to
    // decode and the count would rise.
    for (int i = kCount - kFit; i < kCount; ++i) shown[i].show();
    painter.paint(display());
    EXPECT_EQ(painter.churn(), afterRest) << "the ones drawn last were kept";
    for (engine::Node& n : shown) n.show();
    painter.paint(display());
    // Twelve less the four kept makes eight decodes.
    EXPECT_EQ(painter.churn(), afterRest + kCount - kFit) << "the others decoded again, once each";
    EXPECT_EQ(painter.pictureTextures(), std::size_t{kCount});
    for (int i = 0; i < kCount; ++i) EXPECT_TRUE(drawnWhole(i)) << "picture " << i << " back whole";
}

// What the first drawing shows is decoded beside the main thread while the window is
// made, and the painter takes it: the pictures of shown objects on screen, each once.
TEST_F(PainterTest, PicturesDecodedAheadAreTheOnesAPaintDraws) {
    const engine::AssetFolders folders({pictures.path});
    // The first picture sits inside a group, so the search has to go down into groups and not only
    // look at the stage's own children.
    engine::Node group = display().newGroup(display().stage());
    display().newImage(group, "white.png", 100, 100);
    display().newImage(display().stage(), "other.png", 683, 1000);  // below the screen
    display().newImage(display().stage(), "white.png", 300, 100);   // the same picture again
    // Listed although there is no such file: the list goes by the names objects carry, and the
    // lack shows only when decoding is tried.
    display().newImage(display().stage(), "missing.png", 500, 100);
    // On screen by its position but hidden, so its name must stay out of the list.
    display().newImage(display().stage(), "other.png", 700, 100).hide();
    display().newRect(display().stage(), 200, 200, 10, 10, Color{1, 0, 0});
    const std::vector<std::string> shown = engine::Painter::picturesShown(display());
    EXPECT_EQ(shown, (std::vector<std::string>{"white.png", "missing.png"}));

    using Threads = engine::PicturesAhead::Threads;
    // Both ways of sharing out the work must give the same result, each with a new painter that
    // starts without textures.
    for (const Threads threads : {Threads::EachItsOwn, Threads::One}) {
        engine::Painter painter(canvas.renderer, folders, fonts);
        engine::PicturesAhead ahead(folders, shown, 0, threads);
        painter.take(ahead);
        // Two names were asked for, but the missing file gives no texture. The count is read
        // straight after the take, so the pictures must be ready when it returns.
        EXPECT_EQ(painter.pictureTextures(), 1u) << "made before any paint";
        const std::uint64_t churn = painter.churn();
        painter.paint(display());
        EXPECT_EQ(painter.churn(), churn) << "the paint decoded nothing more";
        EXPECT_EQ(canvas.at(100, 100).r, 255);

        // Pictures nobody takes are freed with their holder.
        engine::PicturesAhead untaken(folders, {"white.png", "other.png"}, 0, threads);
    }
}

// Two pictures of the content area on an accelerated renderer (the one the host draws
// only what changed with) in a hidden window.
struct GlCanvases {
    GlCanvases() {
        // SDL reads the variable when its video part starts, so it is set before that. The last
        // argument, 0, leaves a driver chosen from outside in place.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("test", 0, 0, 1366, 768, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        // Second try without OpenGL, for systems where the accelerated renderer uses something
        // else.
        if (!window) window = SDL_CreateWindow("test", 0, 0, 1366, 768, SDL_WINDOW_HIDDEN);
        renderer =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
        for (SDL_Texture*& t : targets)
            t = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, 1366, 768)
                         : nullptr;
    }
    ~GlCanvases() {
        // Textures belong to the renderer and the renderer to the window, so they are destroyed in
        // that order.
        for (SDL_Texture* t : targets)
            if (t) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Targets are made only when there is a renderer, and that only with a window, so these two
    // pointers answer for the whole chain.
    bool ready() const { return targets[0] && targets[1]; }
    std::vector<Uint32> read(int i) {
        std::vector<Uint32> pixels(1366 * 768);
        // The target stays set after the read, so a caller must choose its own target before it
        // paints again.
        SDL_SetRenderTarget(renderer, targets[i]);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), 1366 * 4);
        return pixels;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* targets[2] = {nullptr, nullptr};
};

TEST_F(PainterTest, DrawingWhatChangedShowsTheSamePictureAsDrawingItWhole) {
    GlCanvases gl;
    if (!gl.ready()) GTEST_SKIP() << "no accelerated renderer: the host draws whole frames there";
    const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{0, 0, 0, 0};
    ASSERT_TRUE(sdltest::writeBands(pictures.file("f1.png"), 60, 80, {{0, 60, red}}));
    // The clear middle lets what lies behind show through, so a part redrawn must also bring back
    // the backdrop there, or remains of the frame before would be seen.
    ASSERT_TRUE(sdltest::writeBands(pictures.file("f2.png"), 60, 80, {{0, 20, red}, {20, 20, clear}, {40, 20, blue}}));
    const engine::AssetFolders folders({pictures.path, backdrop.path});
    engine::Painter painter(gl.renderer, folders, fonts);
    engine::ScreenChanges changes;
    // The function holds the painter by reference, so the painter is declared first and outlives
    // the collector.
    changes.setPictureDifference(
        [&painter](const std::string& a, const std::string& b) { return painter.difference(a, b); });

    engine::Node stage = display().stage();
    engine::Node card = display().newImage(stage, "white.png", 300, 300, 120, 90);
    engine::Node bar = display().newRect(stage, 500, 320, 200, 30, Color{0, 0.5, 1});
    engine::Node label = display().newText(stage, engine::TextDef{"7 × 8 = 56", 700, 200, 40, Color{1, 1, 0}});
    engine::Node walker = display().newSprite(stage, engine::SpriteDef{{"f1.png", "f2.png"}, 900, 500, 120, 160, 100});
    // Tilted, so that a changed area must be worked out from the turned corners and not from the
    // upright frame.
    walker.setRotation(15);
    // clang-format off
    const std::vector<std::function<void()>> steps = {
        [&] { card.setPos(340.3, 310.6); },
        [&] { bar.setRotation(20); },
        [&] { walker.stopAtFrame(2); },
        [&] { label.setText("9 × 9 = 81"); },
        [&] { card.toFront(); },
        [&] { bar.hide(); },
        [&] { walker.stopAtFrame(1).setXScale(-1); },
        [&] { card.setAlpha(0.5).setTint(Color{1, 0.8, 0}); },
        [&] { card.remove(); },
    };
    // clang-format on
    SDL_SetRenderTarget(gl.renderer, gl.targets[0]);
    // Target 0 holds nothing yet, so this first collection has to cover the whole picture; later
    // steps only add to it.
    painter.paint(display(), changes.collect(display()));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        SDL_SetRenderTarget(gl.renderer, gl.targets[0]);
        // Collected once a step and painted into target 0 alone, which keeps its picture between
        // steps. An area missed in one step therefore stays wrong and can still show in later
        // ones.
        painter.paint(display(), changes.collect(display()));
        SDL_SetRenderTarget(gl.renderer, gl.targets[1]);
        // Painted without areas, the reference is made anew in each step and owes nothing to
        // earlier ones.
        painter.paint(display());
        const std::vector<Uint32> partly = gl.read(0), whole = gl.read(1);
        int differing = 0;
        // Compared bit for bit, with no tolerance: a slight shift at the edge of a redrawn area
        // counts too.
        for (std::size_t p = 0; p < partly.size(); ++p) differing += partly[p] != whole[p];
        EXPECT_EQ(differing, 0) << "pixels differing after step " << i;
    }
}

TEST_F(PainterTest, TellsWherePicturesDiffer) {
    const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    ASSERT_TRUE(sdltest::writeBands(pictures.file("a.png"), 100, 10, {{0, 100, red}}));
    ASSERT_TRUE(sdltest::writeBands(pictures.file("b.png"), 100, 10, {{0, 40, red}, {40, 20, blue}, {60, 40, red}}));
    ASSERT_TRUE(sdltest::writeBands(pictures.file("small.png"), 50, 10, {{0, 50, red}}));
    const engine::AssetFolders folders({pictures.path});
    engine::Painter painter(canvas.renderer, folders, fonts);
    const auto band = painter.difference("a.png", "b.png");
    ASSERT_TRUE(band.has_value());
    // Columns 40..59 differ; a pixel more on each side.
    EXPECT_DOUBLE_EQ(band->left, 0.39);
    // The box is in fractions of the picture's size: the last differing column ends at 60, one
    // more makes 61, and 61 / 100 is 0.61.
    EXPECT_DOUBLE_EQ(band->right, 0.61);
    // All ten rows differ, and the extra pixel is cut off at the picture's edges, so the box stays
    // within 0 to 1.
    EXPECT_DOUBLE_EQ(band->top, 0);
    EXPECT_DOUBLE_EQ(band->bottom, 1);
    // Equal pictures give an empty box, which is not the same as no value: that means the two
    // could not be compared, as in the checks below.
    EXPECT_TRUE(painter.difference("a.png", "a.png").value().empty());
    EXPECT_FALSE(painter.difference("a.png", "small.png").has_value()) << "sizes differ";
    EXPECT_FALSE(painter.difference("a.png", "missing.png").has_value());
}

}  // namespace
