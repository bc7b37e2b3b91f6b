// The offscreen shot: the display list drawn by the app's drawing code into a PNG.
#include "engine/sdl/shot.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/headless/headless.hpp"
#include "engine/sdl/fonts.hpp"
#include "tests/sdl/test_pictures.hpp"

namespace {

using engine::Color;
using sdltest::PngImage;

// Draws from one temporary folder of pictures and writes the shots into another, so that a test
// can read back single pixels of the result.
class ShotTest : public ::testing::Test {
protected:
    // The pictures are written before the host is given their folder. A failed ASSERT here makes
    // gtest skip the test body, so no test runs with a null `host`.
    void SetUp() override {
        ASSERT_FALSE(pictures.path.empty());
        const SDL_Color white{255, 255, 255, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
        ASSERT_TRUE(sdltest::writeBands(pictures.file("white.png"), 40, 40, {{0, 40, white}}));
        // Columns 0 to 19 are red and 20 to 39 blue, which makes mirroring visible.
        ASSERT_TRUE(sdltest::writeBands(pictures.file("halves.png"), 40, 20, {{0, 20, red}, {20, 20, blue}}));
        host = std::make_unique<engine::HeadlessHost>(std::string(), 0, std::vector<std::string>{pictures.path});
    }

    engine::Display& display() { return host->engine.display; }
    engine::Node stage() { return display().stage(); }
    // Each call writes the same file, so a second shot replaces the first. A failed save is only
    // recorded as a test failure and the path still comes back; callers therefore check loaded()
    // before reading pixels.
    std::string shoot() {
        const std::string path = output.file("shot.png");
        EXPECT_TRUE(engine::saveShot(display(), host->assets, path));
        return path;
    }

    // Both folders are declared before `host` and so are removed after it is gone.
    sdltest::TempFolder pictures, output;
    std::unique_ptr<engine::HeadlessHost> host;
};

// A pixel to probe, the colour it must have, and the text shown when it differs.
struct Expected {
    const char* what;
    int x, y;
    int r, g, b;
};

TEST_F(ShotTest, DrawsRectanglesAndPicturesWhereTheDisplayListSays) {
    display().newRect(stage(), 200, 150, 100, 60, Color{1, 0, 0});
    // Tint components above 1 count as 1.
    display().newImage(stage(), "white.png", 500, 300).setTint(Color{2, 0.5, 0});
    // Negative x scale mirrors: the red left half ends up on the right.
    display().newImage(stage(), "halves.png", 1000, 200, 80, 40).setXScale(-1);
    // A long thin bar turned a quarter stands upright.
    display().newRect(stage(), 300, 600, 200, 20, Color{0, 1, 0}).setRotation(90);
    // Half of white over the black background: 0.5 * 255 gives about 128 per channel.
    display().newRect(stage(), 700, 650, 50, 50, Color{1, 1, 1}).setAlpha(0.5);
    display().newRect(stage(), 900, 650, 50, 50, Color{1, 1, 1}).hide();
    // A group's offset and scale carry over to its children.
    engine::Node group = display().newGroup(stage());
    // The 20 x 20 child grows to 40 x 40 and spans 1080 to 1120 across. The probe at (1118, 518)
    // hits it only if the scale is applied; unscaled it would end at 1110.
    group.setPos(1100, 500).setScale(2, 2);
    display().newRect(group, 0, 0, 20, 20, Color{0, 0, 1});

    PngImage shot(shoot());
    ASSERT_TRUE(shot.loaded());
    EXPECT_EQ(shot.width(), 1366);
    EXPECT_EQ(shot.height(), 768);

    // The points are picked to fail if a transform is skipped. The red rectangle spans 150 to 250
    // by 120 to 180, so (152, 122) is just inside. The turned bar spans 290 to 310 by 500 to 700;
    // unturned it would cover (390, 600) and miss (300, 690).
    const Expected cases[] = {
        {"red rectangle", 200, 150, 255, 0, 0},
        {"red rectangle, inside its corner", 152, 122, 255, 0, 0},
        {"outside the red rectangle", 260, 150, 0, 0, 0},
        {"tinted picture", 500, 300, 255, 128, 0},
        {"mirrored picture, left side", 980, 200, 0, 0, 255},
        {"mirrored picture, right side", 1020, 200, 255, 0, 0},
        {"upright bar, low end", 300, 690, 0, 255, 0},
        {"upright bar, not sideways", 390, 600, 0, 0, 0},
        {"half transparent", 700, 650, 128, 128, 128},
        {"hidden rectangle", 900, 650, 0, 0, 0},
        {"scaled group child", 1118, 518, 0, 0, 255},
        {"background", 10, 760, 0, 0, 0},
    };
    for (const Expected& e : cases) {
        const sdltest::Pixel p = shot.at(e.x, e.y);
        EXPECT_NEAR(p.r, e.r, 3) << e.what;
        EXPECT_NEAR(p.g, e.g, 3) << e.what;
        EXPECT_NEAR(p.b, e.b, 3) << e.what;
        // PngImage::at returns alpha 0 for a pixel it cannot read, so this check tells a real
        // black pixel from a failed read.
        EXPECT_EQ(p.a, 255) << e.what;
    }
}

// The name is asked for by two images, two shots and a size lookup, all while stderr is captured,
// yet may be printed once only.
TEST_F(ShotTest, MissingPictureIsAPlaceholderNamedOnce) {
    display().newImage(stage(), "nowhere.png", 683, 384, 200, 200);
    display().newImage(stage(), "nowhere.png", 200, 200, 100, 100);
    ::testing::internal::CaptureStderr();
    shoot();
    host->sizes.sizeOf("nowhere.png");
    PngImage shot(shoot());
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shot.loaded());

    EXPECT_NE(err.find("nowhere.png"), std::string::npos) << err;
    // The first and last occurrence are at the same place only when there is exactly one; the
    // check above rules out none.
    EXPECT_EQ(err.find("nowhere.png"), err.rfind("nowhere.png")) << "named more than once in a run: " << err;
    // Magenta or white checks over the whole area, never the black background.
    int magenta = 0, white = 0, other = 0;
    // Takes 34 x 34 = 1156 samples, all within the large placeholder, which spans 583 to 783 by
    // 284 to 484. The smaller one lies outside the scan.
    for (int y = 300; y < 470; y += 5)
        for (int x = 600; x < 770; x += 5) {
            const sdltest::Pixel p = shot.at(x, y);
            if (p.r > 200 && p.g < 60 && p.b > 200)
                ++magenta;
            else if (p.r > 200 && p.g > 200 && p.b > 200)
                ++white;
            else
                ++other;
        }
    EXPECT_GT(magenta, 100);
    EXPECT_GT(white, 100);
    EXPECT_EQ(other, 0);
}

TEST_F(ShotTest, ChineseTextIsDrawnInItsColour) {
    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.found()) << "the bold CJK font is not installed";
    // The collection's Traditional Chinese face, not its Japanese or Simplified one.
    EXPECT_NE(fonts.file().find("NotoSansCJK-Bold.ttc"), std::string::npos) << fonts.file();
    EXPECT_EQ(fonts.faceIndex(), 3);
    display().newText(stage(), engine::TextDef{"超過限制，重新計算", 683, 384, 48, Color{1, 1, 0}});
    PngImage shot(shoot());
    ASSERT_TRUE(shot.loaded());
    // Yellow over black has no blue even where glyph edges blend, so any blue is a wrong colour.
    // Dark edge pixels count as neither. Nine full-width glyphs at 48 take about 432 points, well
    // within the 566 columns scanned.
    int yellow = 0, stray = 0;
    for (int y = 330; y < 440; ++y)
        for (int x = 400; x < 966; ++x) {
            const sdltest::Pixel p = shot.at(x, y);
            if (p.r > 200 && p.g > 200 && p.b < 40)
                ++yellow;
            else if (p.b > 40)
                ++stray;
        }
    // Nine glyphs at 48 points cover thousands of pixels; a missing glyph box or an
    // undrawn text would not.
    EXPECT_GT(yellow, 3000);
    EXPECT_EQ(stray, 0);
    // Nothing far outside the text's line.
    EXPECT_EQ(shot.at(683, 200).r, 0);
}

// The folders in this path are never created, so the file cannot be opened. The failure must be
// both returned and reported on stderr.
TEST_F(ShotTest, UnwritablePathFails) {
    display().newRect(stage(), 10, 10, 5, 5);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(engine::saveShot(display(), host->assets, output.file("no/such/folder/shot.png")));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("shot"), std::string::npos);
}

}  // namespace
