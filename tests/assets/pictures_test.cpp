// Pictures of the build checked where the scenes lay them over one another: the column
// board's tiles, boxes and lines on its paper, the mascot's head clear of every picture
// drawn over it in its title and lesson poses, the replay button clear of the failure
// pictures. Places and scales are the scenes' own.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A picture's pixels, read once: its alpha channel, and its colours for `colourAt`.
class Alpha {
public:
    explicit Alpha(const std::string& file) {
        const std::string path = (fs::path(GT_BINARY_DIR) / "assets" / file).string();
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return;
        width = rgba->w;
        height = rgba->h;
        alpha.resize(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < width; ++x) {
                alpha[static_cast<std::size_t>(y * width + x)] = row[x * 4 + 3];
                for (int c = 0; c < 3; ++c) rgb.push_back(row[x * 4 + c] / 255.0);
            }
        }
        SDL_FreeSurface(rgba);
    }
    bool loaded() const { return width > 0; }
    // Alpha at a point of the picture; -1 outside it.
    int at(double x, double y) const {
        const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        if (ix < 0 || iy < 0 || ix >= width || iy >= height) return -1;
        return alpha[static_cast<std::size_t>(iy * width + ix)];
    }
    // Red, green or blue (0..1) at a pixel inside the picture.
    double colourAt(int x, int y, int channel) const {
        return rgb[static_cast<std::size_t>((y * width + x) * 3 + channel)];
    }
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
    std::vector<double> rgb;
};

// Where a picture lies on the screen: its centre and scale.
struct Placed {
    const Alpha* picture;
    double cx, cy, sx = 1, sy = 1;
    // The picture's point under a screen point.
    double localX(double x) const { return (x - cx) / sx + picture->width / 2.0; }
    double localY(double y) const { return (y - cy) / sy + picture->height / 2.0; }
    double screenX(double x) const { return cx + (x - picture->width / 2.0) * sx; }
    double screenY(double y) const { return cy + (y - picture->height / 2.0) * sy; }
};

// Counts the painted pixels of `top` that fall where `under` is not wholly opaque.
int paintedOffOpaque(const Placed& top, const Placed& under) {
    int off = 0;
    for (int y = 0; y < top.picture->height; ++y)
        for (int x = 0; x < top.picture->width; ++x) {
            if (top.picture->at(x, y) == 0) continue;
            const double X = top.screenX(x + 0.5), Y = top.screenY(y + 0.5);
            if (under.picture->at(under.localX(X), under.localY(Y)) < 255) ++off;
        }
    return off;
}

TEST(ColumnBoardPictures, APlacedTileHidesItsBoxAndEveryPieceLiesOnThePaper) {
    const Alpha box("empty.png"), paper("abackground.png"), line("line.png");
    ASSERT_TRUE(box.loaded() && paper.loaded() && line.loaded());
    const Placed board{&paper, 1100, 380};
    for (int d = 0; d <= 9; ++d) {
        const Alpha tile("a" + std::to_string(d) + ".png");
        ASSERT_TRUE(tile.loaded()) << d;
        // The same slot: the box's every painted pixel lies under the tile's opaque face.
        EXPECT_EQ(paintedOffOpaque({&box, 650, 400}, {&tile, 650, 400}), 0) << "a" << d << ".png";
        // Every slot of the board: the four columns and the rows from the factors to the last result.
        for (double x : {1000.0, 1100.0, 1200.0, 1300.0})
            for (double y : {75.0, 175.0, 279.0, 379.0, 482.0, 582.0, 682.0})
                EXPECT_EQ(paintedOffOpaque({&tile, x, y}, board), 0) << "a" << d << ".png at " << x << ", " << y;
    }
    for (double y : {227.0, 430.0, 532.0, 632.0}) EXPECT_EQ(paintedOffOpaque({&line, 1150, y}, board), 0) << y;
}

TEST(MascotPictures, NothingDrawnOverTheMascotCoversItsHead) {
    // The mascot's head: its painted pixels above the neck (the top quarter of its frame).
    constexpr int kHeadBottom = 150;
    struct Pose {
        double x, y, sx, sy;
    };
    const Pose title{250, 600, 2, 2}, lesson{130, 500, 1, 0.9};
    struct Cover {
        std::string file;
        double x, y;
        Pose pose;
        double sx = 1, sy = 1;
    };
    const std::vector<Cover> covers = {
        {"title.png", 820, 330, title},
        {"1.png", 683, 384, lesson},
        {"talk51.png", 550, 280, lesson},
        {"talk512.png", 550, 280, lesson},
        {"talk52.png", 550, 280, lesson},
        {"talk522.png", 550, 280, lesson},
        {"talk53.png", 550, 280, lesson},
        {"talk532.png", 550, 280, lesson},
        {"talk54.png", 550, 280, lesson},
        {"talk542.png", 550, 280, lesson},
        {"talk55.png", 550, 280, lesson},
        {"talk552.png", 550, 280, lesson},
        {"talk56.png", 550, 280, lesson},
        {"talk562.png", 550, 280, lesson},
        {"talk57.png", 550, 280, lesson},
        {"talk572.png", 550, 280, lesson},
        {"talk58.png", 550, 280, lesson},
        {"talk582.png", 550, 280, lesson},
        {"talk59.png", 550, 280, lesson},
        {"talk592.png", 550, 280, lesson},
        {"talk11end.png", 150, 430, lesson},
        {"talkpass.png", 210, 400, lesson},
        {"talk12.png", 660, 450, lesson, 1.2, 1.2},
        {"talk11.png", 800, 440, lesson, 1.3, 1.3},
        {"talk31.png", 800, 400, lesson, 1.4, 1.4},
        {"unit.png", 140, 200, lesson, 260.0 / 280, 120.0 / 150},
    };
    const Alpha walk1("giraffe1.png"), walk2("giraffe2.png");
    ASSERT_TRUE(walk1.loaded() && walk2.loaded());
    for (const Cover& c : covers) {
        const Alpha cover(c.file);
        ASSERT_TRUE(cover.loaded()) << c.file;
        const Placed over{&cover, c.x, c.y, c.sx, c.sy};
        for (const Alpha* giraffe : {&walk1, &walk2}) {
            const Placed mascot{giraffe, c.pose.x, c.pose.y, c.pose.sx, c.pose.sy};
            int covered = 0;
            for (int y = 0; y < kHeadBottom; ++y)
                for (int x = 0; x < giraffe->width; ++x) {
                    if (giraffe->at(x, y) < 128) continue;
                    const double X = mascot.screenX(x + 0.5), Y = mascot.screenY(y + 0.5);
                    if (cover.at(over.localX(X), over.localY(Y)) > 32) ++covered;
                }
            EXPECT_EQ(covered, 0) << c.file << " covers the head of "
                                  << (giraffe == &walk1 ? "giraffe1.png" : "giraffe2.png");
        }
    }
}

TEST(ReviewFailurePictures, TheReplayButtonStaysInSightAndTheQuestionShowsThroughTheCross) {
    // After a wrong answer the unit-1 review shows the mascot's failure picture (stage
    // layer, above the scene) and the red cross (in front of the scene's view); the replay
    // button, 150 x 100 at (150, 435) and scale 0.7, is then the only way on.
    const Alpha sad("giraffefailure.png"), cross("failure.png"), replay("replay1.png"), bubble("talk11.png");
    ASSERT_TRUE(sad.loaded() && cross.loaded() && replay.loaded() && bubble.loaded());
    const std::vector<Placed> covers = {{&sad, 130, 500, 1, 0.9}, {&cross, 800, 400}};
    const Placed button{&replay, 150, 435, 0.7, 0.7};
    int hidden = 0;
    for (int y = 0; y < replay.height; ++y)
        for (int x = 0; x < replay.width; ++x) {
            const double X = button.screenX(x + 0.5), Y = button.screenY(y + 0.5);
            for (const Placed& c : covers)
                if (c.picture->at(c.localX(X), c.localY(Y)) > 0) ++hidden;
        }
    EXPECT_EQ(hidden, 0);
    // The instruction bubble (at (800, 440), scale 1.3) under the cross: the cross is an
    // outline with a see-through inside, so most of the bubble shows through it.
    const Placed words{&bubble, 800, 440, 1.3, 1.3};
    int underCross = 0, covered = 0;
    for (int y = 0; y < bubble.height; ++y)
        for (int x = 0; x < bubble.width; ++x) {
            if (bubble.at(x, y) < 255) continue;
            const double X = words.screenX(x + 0.5), Y = words.screenY(y + 0.5);
            const int a = cross.at(covers[1].localX(X), covers[1].localY(Y));
            if (a <= 0) continue;
            ++underCross;
            if (a > 128) ++covered;
        }
    ASSERT_GT(underCross, 0);
    EXPECT_LT(covered, underCross / 3) << covered << " of " << underCross;
}

// CIE Lab of an sRGB colour, so that colour differences are measured as the eye sees them.
std::array<double, 3> lab(double r, double g, double b) {
    auto linear = [](double u) { return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4); };
    r = linear(r), g = linear(g), b = linear(b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
                 z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

TEST(LevelBoardPictures, EveryRowKeepsAColourOfItsOwnUnderTheGoldTintAndItsBadgeShowsIt) {
    // A passed level's button is tinted gold (1, 0.843, 0): each channel multiplied, blue gone.
    const double gold[] = {1, 0.8431372549019608, 0};
    const std::vector<std::string> rows = {"p11.png", "p21.png", "p31.png", "p41.png", "p51.png", "p310.png"};
    const std::vector<std::string> badges = {"unit1.png", "unit2.png", "unit3.png",
                                             "unit4.png", "unit5.png", "unitsp.png"};
    std::vector<std::array<double, 3>> seen, badgeSeen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Alpha button(rows[i]), badge(badges[i]);
        ASSERT_TRUE(button.loaded() && badge.loaded()) << rows[i] << " " << badges[i];
        // The face, left of the digit's plate, halfway down.
        const int x = button.width / 10, y = button.height / 2;
        ASSERT_EQ(button.at(x, y), 255) << rows[i];
        seen.push_back(lab(button.colourAt(x, y, 0) * gold[0], button.colourAt(x, y, 1) * gold[1],
                           button.colourAt(x, y, 2) * gold[2]));
        // The badge's banner (it is not tinted), left of its text.
        const int bx = badge.width * 3 / 20, by = badge.height * 2 / 5;
        ASSERT_EQ(badge.at(bx, by), 255) << badges[i];
        badgeSeen.push_back(lab(badge.colourAt(bx, by, 0), badge.colourAt(bx, by, 1), badge.colourAt(bx, by, 2)));
    }
    // Each badge is nearer its own row, as the board shows it, than any other row.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows.size(); ++j) {
            auto apart = [&](std::size_t row) {
                return std::hypot(badgeSeen[i][0] - seen[row][0], badgeSeen[i][1] - seen[row][1],
                                  badgeSeen[i][2] - seen[row][2]);
            };
            if (j != i) {
                EXPECT_LT(apart(i), apart(j)) << badges[i] << " looks more like the row of " << rows[j];
            } else {
                EXPECT_LT(apart(i), 15) << badges[i] << " is not in the colours of " << rows[i];
            }
        }
    // Colours 25 apart in Lab are told apart at a glance; the sky-blue and green rows of old
    // came to 23 under the tint, the orange and pink ones to 13.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            const double d = std::hypot(seen[i][0] - seen[j][0], seen[i][1] - seen[j][1], seen[i][2] - seen[j][2]);
            EXPECT_GT(d, 25) << rows[i] << " and " << rows[j] << " look alike under the gold tint: " << d << " apart";
        }
}

}  // namespace
