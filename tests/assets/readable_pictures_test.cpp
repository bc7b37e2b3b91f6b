// Pictures a child must read at a glance, checked on the generator's own rows and layout:
// the level board's buttons (as drawn and under the gold tint of a passed level), the
// pairs and memory boards' cards (as drawn and under the selection's tint), the word
// problems' cards and the column levels' equation strips.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/level_board.hpp"
#include "scenes/column/column_problem.hpp"
#include "scenes/pairs/pairs_board.hpp"
#include "tests/assets/manifest_rows.hpp"
#include "tools/assetgen/pictures.hpp"

namespace {

using assets_test::manifest;
using assets_test::pictureRow;

// A row drawn by the generator, its pixels read back un-premultiplied.
class Drawn {
public:
    explicit Drawn(const assetgen::Row& row) : surface_(assetgen::renderPicture(row)) {}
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

}  // namespace
