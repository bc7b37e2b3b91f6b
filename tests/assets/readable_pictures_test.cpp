// Pictures a child must read at a glance, checked on the generator's own rows and layout:
// the level board's buttons (as drawn and under the gold tint of a passed level), the
// pairs and memory boards' cards (as drawn and under the selection's tint), the word
// problems' cards, the column levels' equation strips and the words of the unit-1
// review's failure screen, as a shot of that screen shows them.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "frame/level_board.hpp"
#include "scenes/column/column_problem.hpp"
#include "scenes/pairs/pairs_board.hpp"
#include "tests/assets/manifest_rows.hpp"
#include "tests/support/runner_process.hpp"
#include "tools/assetgen/pictures.hpp"

namespace {

using assets_test::manifest;
using assets_test::pictureRow;

// A row drawn by the generator (or a PNG file read back), its pixels read un-premultiplied.
class Drawn {
public:
    explicit Drawn(const assetgen::Row& row) : surface_(assetgen::renderPicture(row)) {}
    explicit Drawn(const std::string& pngFile) : surface_(cairo_image_surface_create_from_png(pngFile.c_str())) {}
    // A card drawn without its text: the ground the text lies on.
    static Drawn withoutText(const assetgen::Row& row) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, row.width, row.height);
        cairo_t* cr = cairo_create(surface);
        assetgen::drawCardStyles(cr, row, row.width, row.height, false);
        cairo_destroy(cr);
        return Drawn(surface);
    }
    ~Drawn() {
        if (surface_) cairo_surface_destroy(surface_);
    }
    Drawn(Drawn&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}
    Drawn(const Drawn&) = delete;
    Drawn& operator=(const Drawn&) = delete;
    bool loaded() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && width() > 0; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    int alpha(int x, int y) const { return static_cast<int>(argb(x, y) >> 24); }
    // Red, green, blue in 0..1.
    std::array<double, 3> rgb(int x, int y) const {
        const std::uint32_t p = argb(x, y);
        const double a = std::max(1u, p >> 24);
        return {((p >> 16) & 0xFF) / a, ((p >> 8) & 0xFF) / a, (p & 0xFF) / a};
    }
    bool same(const Drawn& other, int x, int y) const { return argb(x, y) == other.argb(x, y); }

private:
    explicit Drawn(cairo_surface_t* surface) : surface_(surface) {}
    std::uint32_t argb(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface_) + x * 4);
    }
    cairo_surface_t* surface_;
};

assetgen::Row without(const assetgen::Row& row, std::initializer_list<const char*> keys) {
    assetgen::Row r = row;
    for (const char* k : keys) r.keys.erase(k);
    return r;
}

double luminance(std::array<double, 3> c) {
    auto linear = [](double u) { return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
}

double contrast(std::array<double, 3> a, std::array<double, 3> b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::array<double, 3> tinted(std::array<double, 3> c, const std::array<double, 3>& tint) {
    return {c[0] * tint[0], c[1] * tint[1], c[2] * tint[2]};
}

std::array<double, 3> rgbOf(const assetgen::Colour& c) { return {c.r, c.g, c.b}; }

// A picture whose text lies in dark ink on a light plate, with the tints of every state a
// scene shows it in, and the scale at which its label (`sub`) must stand 18 px tall.
struct PlatePicture {
    std::string file;
    std::vector<engine::Color> tints;
    double labelScale = 0;  // 0: no label
};

// Every level and review button of the board, normal and pressed, as drawn and under the
// gold tint of a passed level, its label shown at the board's scale 0.7; and every card
// face of the pairs and memory boards, as drawn (a memory card face up, found or not) and,
// on the boards that tint a selected card, under that tint, which a found pair keeps.
std::vector<PlatePicture> platePictures() {
    const engine::Color asDrawn{1, 1, 1};
    std::vector<PlatePicture> pictures;
    for (const frame::LevelButtonRow& b : frame::levelButtonRows())
        for (const std::string& file : {b.normal, b.pressed})
            pictures.push_back({.file = file, .tints = {asDrawn, engine::kGoldTint}, .labelScale = 0.7});
    std::map<std::string, std::vector<engine::Color>> cards;
    for (const pairs::PairsBoardRow& row : pairs::pairsBoardRows())
        for (int card = 1; card <= pairs::kCards; ++card) {
            std::vector<engine::Color>& tints = cards[pairs::faceFile(row, card)];
            if (tints.empty()) tints.push_back(asDrawn);
            if (row.cardKind == pairs::CardKind::Highlight && row.tintSelected && tints.size() == 1)
                tints.push_back(pairs::kSelectedTint);
        }
    for (const auto& [file, tints] : cards) pictures.push_back({.file = file, .tints = tints});
    return pictures;
}

// The ink stands 4.5 : 1 or more from the plate under every tint; the plate is flat paper,
// every pixel the text paints lies on it, and a label is 18 px tall or more as shown.
TEST(PlatePictures, InkReadsOnItsPlateInEveryStateShown) {
    const std::vector<PlatePicture> pictures = platePictures();
    ASSERT_GT(pictures.size(), 2u * 57 + 81);  // the buttons, the facts, the expressions and the products
    for (const PlatePicture& picture : pictures) {
        SCOPED_TRACE(picture.file);
        const assetgen::Row* row = pictureRow(picture.file);
        ASSERT_NE(row, nullptr);
        const bool button = row->get("style") == "button";
        if (button) {
            ASSERT_EQ(row->get("plate"), "1");
        }
        const assetgen::InkPlate plate = button ? assetgen::buttonPlate(*row, row->width, row->height)
                                                : assetgen::cardPlate(*row, row->width, row->height);
        for (const engine::Color& tint : picture.tints) {
            const std::array<double, 3> t{tint.r, tint.g, tint.b};
            EXPECT_GE(contrast(tinted(rgbOf(plate.ink), t), tinted(rgbOf(plate.paper), t)), 4.5)
                << "tint " << tint.r << ", " << tint.g << ", " << tint.b;
        }

        const Drawn full(*row), bare = button ? Drawn(without(*row, {"text", "sub"})) : Drawn::withoutText(*row);
        const Drawn noSub(without(*row, {"sub"}));
        // Inside the plate's rounded rectangle, clear of its rim by 3 pixels.
        const double rim = 3, r = plate.r - rim;
        auto onPlateAt = [&](int x, int y) {
            const double px = x + 0.5, py = y + 0.5, left = plate.x + rim, right = plate.x + plate.w - rim;
            const double top = plate.y + rim, bottom = plate.y + plate.h - rim;
            if (px < left || px > right || py < top || py > bottom) return false;
            const double dx = std::max({left + r - px, 0.0, px - (right - r)}),
                         dy = std::max({top + r - py, 0.0, py - (bottom - r)});
            return dx * dx + dy * dy <= r * r;
        };
        int offPaper = 0, offPlate = 0, inkPixels = 0, subTop = full.height(), subBottom = -1;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x) {
                const bool onPlate = onPlateAt(x, y);
                if (onPlate) {
                    const auto paper = bare.rgb(x, y);
                    for (int c = 0; c < 3; ++c)
                        if (std::abs(paper[c] - rgbOf(plate.paper)[c]) > 2.5 / 255) {
                            ++offPaper;
                            break;
                        }
                }
                if (full.same(bare, x, y)) continue;
                if (!onPlate) ++offPlate;
                const auto ink = full.rgb(x, y);
                if (std::abs(ink[0] - plate.ink.r) + std::abs(ink[1] - plate.ink.g) + std::abs(ink[2] - plate.ink.b) <
                    0.03)
                    ++inkPixels;
                if (!full.same(noSub, x, y)) subTop = std::min(subTop, y), subBottom = std::max(subBottom, y);
            }
        EXPECT_EQ(offPaper, 0);
        EXPECT_EQ(offPlate, 0);
        EXPECT_GT(inkPixels, 100);  // solid strokes in the plate's ink, not a faint blend
        if (picture.labelScale > 0 && !row->get("sub").empty()) {
            EXPECT_GE((subBottom - subTop + 1) * picture.labelScale, 18.0) << "label " << row->get("sub");
        }
    }
}

// The 18 word-problem cards: the title and every line of the problem apart from one
// another, each on the card's own paint (not in the notch for the mascot's head), and the
// card wholly clear of the column board's paper, which starts at x 850 of the screen.
TEST(WordProblemCards, EveryLineLiesApartOnTheCardAndOffThePaper) {
    constexpr double kCardLeft = 550 - 800 / 2.0, kPaperLeft = 1100 - 500 / 2.0, kGap = 8;
    int cards = 0;
    for (const column::ColumnProblem& problem : column::columnProblems()) {
        if (problem.kind != column::PuzzleKind::WordProblem) continue;
        ++cards;
        const std::string file = column::wordProblemPictureFile(problem);
        SCOPED_TRACE(file);
        const assetgen::Row* row = pictureRow(file);
        ASSERT_NE(row, nullptr);
        const std::vector<assetgen::TextBox> lines = assetgen::panelTextLines(*row, row->width, row->height);
        const std::string sub = row->get("sub");
        const auto sentences = static_cast<std::size_t>(1 + std::count(sub.begin(), sub.end(), '\n'));
        EXPECT_GE(lines.size(), 1 + sentences);
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                const assetgen::TextBox &a = lines[i], &b = lines[j];
                const double apart = std::max({b.y - a.bottom(), a.y - b.bottom(), b.x - a.right(), a.x - b.right()});
                EXPECT_GE(apart, kGap) << "lines " << i << " and " << j;
            }
        const Drawn card(*row);
        for (const assetgen::TextBox& line : lines) {
            int offCard = 0;
            for (int y = static_cast<int>(line.y) - 2; y <= static_cast<int>(line.bottom()) + 2; ++y)
                for (int x = static_cast<int>(line.x) - 2; x <= static_cast<int>(line.right()) + 2; ++x)
                    if (x < 0 || y < 0 || x >= card.width() || y >= card.height() || card.alpha(x, y) < 255) ++offCard;
            EXPECT_EQ(offCard, 0) << "line at " << line.x << ", " << line.y;
        }
        int underPaper = 0;
        for (int y = 0; y < card.height(); ++y)
            for (int x = static_cast<int>(kPaperLeft - kCardLeft); x < card.width(); ++x)
                underPaper += card.alpha(x, y) > 0;
        EXPECT_EQ(underPaper, 0);
    }
    EXPECT_EQ(cards, 18);
}

// Every level's equation strip: its digits one height (within 10 %) and "a × b =" starting
// at one place on the screen.
TEST(EquationStrips, OneTextHeightAndOneStartOnEveryLevel) {
    struct Measured {
        std::string file;
        double start, leftHeight, answerHeight;
    };
    std::vector<Measured> seen;
    for (const column::ColumnProblem& problem : column::columnProblems()) {
        if (problem.kind != column::PuzzleKind::Equation) continue;
        const std::string file = column::equationPictureFile(problem);
        const assetgen::Row* row = pictureRow(file);
        ASSERT_NE(row, nullptr) << file;
        ASSERT_EQ(static_cast<double>(row->width), problem.equationPicture.width) << file;
        const Drawn strip(*row);
        const int markX = static_cast<int>(row->getInt("markx", 0));
        int left = strip.width(), top[2] = {strip.height(), strip.height()}, bottom[2] = {-1, -1};
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x) {
                if (strip.alpha(x, y) < 200 || luminance(strip.rgb(x, y)) > 0.2) continue;  // the dark ink only
                const int part = x < markX ? 0 : 1;
                if (part == 0) left = std::min(left, x);
                top[part] = std::min(top[part], y), bottom[part] = std::max(bottom[part], y);
            }
        seen.push_back({file, problem.equationPicture.centre.x - row->width / 2.0 + left,
                        static_cast<double>(bottom[0] - top[0] + 1), static_cast<double>(bottom[1] - top[1] + 1)});
    }
    ASSERT_FALSE(seen.empty());
    std::vector<double> heights;
    for (const Measured& m : seen) heights.insert(heights.end(), {m.leftHeight, m.answerHeight});
    std::sort(heights.begin(), heights.end());
    const double median = heights[heights.size() / 2];
    for (const Measured& m : seen) {
        SCOPED_TRACE(m.file);
        EXPECT_NEAR(m.leftHeight, median, median * 0.1);
        EXPECT_NEAR(m.answerHeight, median, median * 0.1);
        EXPECT_NEAR(m.start, seen.front().start, 2.0);
    }
}

// Where a shown picture lies on the screen (an object of the runner's dump), and its
// pixels as the build made them.
struct OnScreen {
    std::string file;
    double x, y, sx, sy;  // centre; screen points per pixel of the file
    std::unique_ptr<Drawn> pixels;

    explicit OnScreen(const nlohmann::json& object)
        : file(object["file"]),
          x(object["x"]),
          y(object["y"]),
          pixels(std::make_unique<Drawn>(std::string(GT_BINARY_DIR) + "/assets/" + file)) {
        sx = object["width"].get<double>() * object["xScale"].get<double>() / pixels->width();
        sy = object["height"].get<double>() * object["yScale"].get<double>() / pixels->height();
    }
    double screenX(double px) const { return x + (px - pixels->width() / 2.0) * sx; }
    double screenY(double py) const { return y + (py - pixels->height() / 2.0) * sy; }
    // A screen point in the file's pixel coordinates.
    double localX(double X) const { return (X - x) / sx + pixels->width() / 2.0; }
    double localY(double Y) const { return (Y - y) / sy + pixels->height() / 2.0; }
    // The pixel of the file drawn at a screen point, if the point lies on the picture.
    bool pixelAt(double X, double Y, int& px, int& py) const {
        px = static_cast<int>(std::floor(localX(X)));
        py = static_cast<int>(std::floor(localY(Y)));
        return px >= 0 && py >= 0 && px < pixels->width() && py < pixels->height();
    }
};

// The failure screen of the first review, where the instruction bubble is still up: after
// a wrong answer the red cross lies in front of the board and the bubble, and the lying
// giraffe (stage layer) in front of the replay prompt. Every character of both bubbles
// shows whole: no pixel of any picture drawn in front of a bubble lies on its ink, the
// ink shows in its own colour on the shot, and it stands 4.5 : 1 or more from every pixel
// of the ground seen between its strokes. The scenario runner plays it and takes the shot.
TEST(ReviewFailureScreen, TheWordsOfBothBubblesReadWhole) {
    std::string pattern = (std::filesystem::temp_directory_path() / "failure-screen-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    std::ofstream(folder / "script.txt") << "enter index11end\n"
                                         << "wait 3100\n"  // the bubble is up, and the confirm button
                                         << "tap 145 185\n"
                                         << "wait 300\n"
                                         << "expect /scene \"index11end\"\n"
                                         << "shot " << (folder / "shot.png").string() << "\n"
                                         << "dump " << (folder / "state.json").string() << "\n";
    const int status = runner_process::runRunner(
        {"--documents", (folder / "documents").string(), "--script", (folder / "script.txt").string()});
    const Drawn shot((folder / "shot.png").string());
    nlohmann::json state;
    if (std::ifstream in(folder / "state.json"); in) state = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(shot.loaded());
    ASSERT_TRUE(state.is_object());

    std::vector<nlohmann::json> shown;
    for (const nlohmann::json& o : state["objects"])
        if (o.value("visible", false) && o.contains("file") && o["file"].is_string() &&
            !o["file"].get<std::string>().empty())
            shown.push_back(o);
    int bubbles = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string file = shown[i]["file"];
        if (file != "talk11.png" && file != "talk11end.png") continue;
        ++bubbles;
        SCOPED_TRACE(file);
        const assetgen::Row* row = pictureRow(file);
        ASSERT_NE(row, nullptr);
        const OnScreen words(shown[i]);
        ASSERT_TRUE(words.pixels->loaded());
        const Drawn full(*row), bare(without(*row, {"text", "sub"}));
        const int w = full.width(), h = full.height();
        // Each pixel the words paint, and among them the solid ones: in the colour that
        // most of them have, the ink itself rather than a soft edge.
        enum : char { kNone, kEdge, kSolid };
        std::vector<char> ink(static_cast<std::size_t>(w * h), kNone);
        std::map<std::array<int, 3>, int> colours;
        int left = w, right = -1, top = h, bottom = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!full.same(bare, x, y)) {
                    ink[static_cast<std::size_t>(y * w + x)] = kEdge;
                    const auto c = full.rgb(x, y);
                    if (full.alpha(x, y) == 255)
                        ++colours[{static_cast<int>(std::lround(c[0] * 255)), static_cast<int>(std::lround(c[1] * 255)),
                                   static_cast<int>(std::lround(c[2] * 255))}];
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, left);
        ASSERT_FALSE(colours.empty());
        const auto inkColour = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                                   return a.second < b.second;
                               })->first;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const auto c = full.rgb(x, y);
                if (ink[static_cast<std::size_t>(y * w + x)] == kEdge && full.alpha(x, y) == 255 &&
                    std::abs(c[0] * 255 - inkColour[0]) + std::abs(c[1] * 255 - inkColour[1]) +
                            std::abs(c[2] * 255 - inkColour[2]) <
                        8)
                    ink[static_cast<std::size_t>(y * w + x)] = kSolid;
            }
        // Whether the words paint any pixel within `r` of (x, y) of the picture.
        auto inkNear = [&](int x, int y, int r) {
            for (int v = std::max(0, y - r); v <= std::min(h - 1, y + r); ++v)
                for (int u = std::max(0, x - r); u <= std::min(w - 1, x + r); ++u)
                    if (ink[static_cast<std::size_t>(v * w + u)] != kNone) return true;
            return false;
        };

        // Nothing drawn in front of the bubble lies on a pixel of its ink.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const OnScreen cover(shown[j]);
            ASSERT_TRUE(cover.pixels->loaded()) << cover.file;
            int onInk = 0;
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x) {
                    int px = 0, py = 0;
                    if (ink[static_cast<std::size_t>(y * w + x)] != kNone &&
                        cover.pixelAt(words.screenX(x + 0.5), words.screenY(y + 0.5), px, py) &&
                        cover.pixels->alpha(px, py) > 0)
                        ++onInk;
                }
            EXPECT_EQ(onInk, 0) << cover.file << " lies on " << onInk << " pixels of the words";
        }

        // On the shot, over the words' own box: the ink's core (pixels deep inside a
        // stroke) in the ink's own colour, and every pixel of the ground seen between
        // the strokes, clear of their soft edges, far enough from it.
        std::array<double, 3> inkSum{};
        int core = 0, faint = 0, offColour = 0;
        std::vector<std::array<double, 3>> ground;
        const int X0 = static_cast<int>(words.screenX(left)), X1 = static_cast<int>(words.screenX(right + 1));
        const int Y0 = static_cast<int>(words.screenY(top)), Y1 = static_cast<int>(words.screenY(bottom + 1));
        for (int Y = std::max(0, Y0); Y <= std::min(shot.height() - 1, Y1); ++Y)
            for (int X = std::max(0, X0); X <= std::min(shot.width() - 1, X1); ++X) {
                int px = 0, py = 0;
                if (!words.pixelAt(X + 0.5, Y + 0.5, px, py)) continue;
                // A screen pixel blends at most the four pixels of the file around the
                // point it samples.
                const int ux = static_cast<int>(std::floor(words.localX(X + 0.5) - 0.5)),
                          uy = static_cast<int>(std::floor(words.localY(Y + 0.5) - 0.5));
                bool solid = true;
                for (int v = uy; v <= uy + 1; ++v)
                    for (int u = ux; u <= ux + 1; ++u)
                        solid = solid && u >= 0 && v >= 0 && u < w && v < h &&
                                ink[static_cast<std::size_t>(v * w + u)] == kSolid;
                if (solid) {
                    const auto seen = shot.rgb(X, Y), drawn = full.rgb(px, py);
                    for (int c = 0; c < 3; ++c) inkSum[c] += seen[c];
                    ++core;
                    if (std::abs(seen[0] - drawn[0]) + std::abs(seen[1] - drawn[1]) + std::abs(seen[2] - drawn[2]) >
                        0.1)
                        ++offColour;
                } else if (!inkNear(px, py, 2)) {
                    ground.push_back(shot.rgb(X, Y));
                }
            }
        ASSERT_GT(core, 100);
        EXPECT_EQ(offColour, 0) << "of " << core << " pixels of ink";
        const std::array<double, 3> inkSeen{inkSum[0] / core, inkSum[1] / core, inkSum[2] / core};
        double least = 21;
        for (const auto& g : ground) {
            const double c = contrast(inkSeen, g);
            least = std::min(least, c);
            if (c < 4.5) ++faint;
        }
        ASSERT_GT(ground.size(), 100u);
        EXPECT_EQ(faint, 0) << "of " << ground.size() << " pixels of ground; the least " << least << " : 1";
    }
    EXPECT_EQ(bubbles, 2);
}

}  // namespace
