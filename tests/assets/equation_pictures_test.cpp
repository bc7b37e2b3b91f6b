// The equation pictures hide their answer under the question mark, and the word-problem
// narrations read their pictures' own words.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "scenes/column/column_problem.hpp"
#include "tests/assets/manifest_rows.hpp"
#include "tools/assetgen/narration.hpp"
#include "tools/assetgen/pictures.hpp"
#include "tools/assetgen/sounds.hpp"

namespace {

using assets_test::manifest;
using assets_test::pictureRow;

struct Raster {
    explicit Raster(const assetgen::Row& row, bool withAnswer)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, row.width, row.height)) {
        cairo_t* cr = cairo_create(surface);
        assetgen::drawEquation(cr, row, row.width, row.height, withAnswer);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    ~Raster() { cairo_surface_destroy(surface); }
    std::uint32_t at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface) + x * 4);
    }
    cairo_surface_t* surface;
};

// Every pixel the answer changes lies inside the question mark as the row places it over
// the picture, and on an opaque pixel of the mark's own picture scaled to that place:
// the child sees none of the answer before the win. Once the mark is lifted, the answer
// reads at the factors' size.
TEST(EquationPictures, TheWholeAnswerLiesUnderTheQuestionMark) {
    const assetgen::Row* markRow = pictureRow("quesmark.png");
    ASSERT_NE(markRow, nullptr);
    cairo_surface_t* markPicture = assetgen::renderPicture(*markRow);
    auto markOpaqueAt = [&](double u, double v) {
        const int x = static_cast<int>(u * markRow->width), y = static_cast<int>(v * markRow->height);
        if (x < 0 || y < 0 || x >= markRow->width || y >= markRow->height) return false;
        const unsigned char* data = cairo_image_surface_get_data(markPicture);
        const auto argb =
            *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(markPicture) + x * 4);
        return (argb >> 24) == 0xFF;
    };
    std::set<std::string> seen;
    for (const column::ColumnProblem& problem : column::columnProblems()) {
        if (problem.kind != column::PuzzleKind::Equation) continue;
        const std::string file = column::equationPictureFile(problem);
        SCOPED_TRACE(problem.scene + " " + file);
        const assetgen::Row* row = pictureRow(file);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->get("style"), "equation");
        EXPECT_EQ(row->getInt("a", 0), problem.multiplicand);
        EXPECT_EQ(row->getInt("b", 0), problem.multiplier);

        // The mark's rectangle in the picture's pixels.
        const column::PictureAt& pic = problem.equationPicture;
        const column::PictureAt& mark = problem.questionMark;
        const double sx = row->width / pic.width, sy = row->height / pic.height;
        const double left = (mark.centre.x - mark.width / 2 - (pic.centre.x - pic.width / 2)) * sx;
        const double top = (mark.centre.y - mark.height / 2 - (pic.centre.y - pic.height / 2)) * sy;
        const double right = left + mark.width * sx, bottom = top + mark.height * sy;
        if (!seen.insert(file).second) continue;

        const Raster with(*row, true), without(*row, false);
        int changed = 0, outside = 0, uncovered = 0, minY = row->height, maxY = -1;
        for (int y = 0; y < row->height; ++y)
            for (int x = 0; x < row->width; ++x) {
                if (with.at(x, y) == without.at(x, y)) continue;
                ++changed;
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                if (x < left || x + 1 > right || y < top || y + 1 > bottom) ++outside;
                // Both the pixel's corners must lie on the mark's opaque face.
                const bool covered = markOpaqueAt((x - left) / (right - left), (y - top) / (bottom - top)) &&
                                     markOpaqueAt((x + 1 - left) / (right - left), (y + 1 - top) / (bottom - top));
                if (!covered) ++uncovered;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(uncovered, 0);
        // The answer's digits stand as tall as the factors' beside it: the height of the
        // navy ink left of the mark and under it.
        auto inkHeight = [&](bool underTheMark) {
            int first = row->height, last = -1;
            for (int y = 0; y < row->height; ++y)
                for (int x = 0; x < row->width; ++x) {
                    const std::uint32_t argb = with.at(x, y);
                    const bool ink = (argb >> 24) == 0xFF && ((argb >> 16) & 0xFF) < 143 && ((argb >> 8) & 0xFF) < 157;
                    if (ink && (x >= left) == underTheMark) {
                        first = std::min(first, y);
                        last = std::max(last, y);
                    }
                }
            return last - first + 1;
        };
        EXPECT_NEAR(inkHeight(true), inkHeight(false), 1);
        // The answer is there, big enough to read once the mark is lifted.
        EXPECT_GT(changed, 0);
        EXPECT_GE(maxY - minY, 0.3 * (bottom - top));
    }
    EXPECT_EQ(seen.size(), 9u);
    cairo_surface_destroy(markPicture);
}

TEST(EquationPictures, RowsWithTheMarkOutsideThePictureAreRefused) {
    assetgen::Manifest m;
    assetgen::parseManifest(
        "picture e.png 500 150 style=equation a=12 b=2 markx=400 marky=15 markw=120 markh=120\n"
        "picture f.png 500 150 style=equation a=12 b=2 markx=360 marky=15 markw=120\n",
        "t.txt", m);
    ASSERT_EQ(m.errors.size(), 2u);
    EXPECT_NE(m.errors[0].find("t.txt:1"), std::string::npos);
    EXPECT_NE(m.errors[1].find("markh"), std::string::npos);
}

struct ReadCase {
    const char* text;
    const char* pinyin;
};

TEST(Narrations, TextIsReadAsAChildHearsIt) {
    const ReadCase cases[] = {
        {"一個書包230元。", "yi2 ge4 shu1 bao1 liang3 bai3 san1 shi2 yuan2."},             // 一 before a fourth tone
        {"一天有24小時，", "yi4 tian1 you3 er4 shi2 si4 xiao3 shi2,"},                     // 一 before a first tone
        {"買2個，總共要多少元？", "mai3 liang3 ge4, zong3 gong4 yao4 duo1 shao3 yuan2?"},  // counting 2
        {"一雙球鞋564元。\n買6雙", "yi4 shuang1 qiu2 xie2 wu3 bai3 liu4 shi2 si4 yuan2. mai3 liu4 shuang1"},
        {"11隻", "shi2 yi1 zhi1"},
        {"有2820元", "you3 liang3 qian1 ba1 bai3 er4 shi2 yuan2"},  // 兩千, and 二十
        {"有1200元", "you3 yi1 qian1 liang3 bai3 yuan2"},
        {"有2002元", "you3 liang3 qian1 ling2 er4 yuan2"},
        {"有222元", "you3 liang3 bai3 er4 shi2 er4 yuan2"},
    };
    for (const ReadCase& c : cases) {
        std::string pinyin, error;
        ASSERT_TRUE(assetgen::readAloud(c.text, pinyin, error)) << c.text << ": " << error;
        EXPECT_EQ(pinyin, c.pinyin) << c.text;
    }
    std::string pinyin, error;
    EXPECT_FALSE(assetgen::readAloud("一隻貓", pinyin, error));
    EXPECT_NE(error.find("貓"), std::string::npos);
}

// Each word problem's narration speaks its picture's title and sentences and nothing else.
TEST(Narrations, EveryWordProblemSaysTheWordsOnItsPicture) {
    for (const column::ColumnProblem& problem : column::columnProblems()) {
        if (problem.kind != column::PuzzleKind::WordProblem) continue;
        SCOPED_TRACE(problem.scene);
        const assetgen::Row* picture = pictureRow(column::wordProblemPictureFile(problem));
        ASSERT_NE(picture, nullptr);
        const std::string sub = picture->get("sub");
        // The picture states both factors of its row.
        EXPECT_NE(sub.find(std::to_string(problem.multiplicand)), std::string::npos);
        EXPECT_NE(sub.find(std::to_string(problem.multiplier)), std::string::npos);
        std::string expected, error;
        ASSERT_TRUE(assetgen::readAloud(picture->get("text") + "。" + sub, expected, error)) << error;
        const assetgen::Row* sound = nullptr;
        for (const assetgen::Row& row : manifest().rows)
            if (row.kind == assetgen::RowKind::Sound && row.file == column::problemNarrationFile(problem)) sound = &row;
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->get("say"), expected);
    }
    EXPECT_TRUE(manifest().errors.empty());
}

// Every spoken text of the manifest (facts, narrations, any pinyin written out) reads a 2
// counting hundreds or thousands as 兩 (liang3), never as 二 (er4).
TEST(Narrations, NoSpokenTextReadsTwoHundredOrTwoThousandWithEr) {
    int spoken = 0;
    for (const assetgen::Row& row : manifest().rows) {
        if (row.kind != assetgen::RowKind::Sound || row.has("effect")) continue;
        ++spoken;
        std::istringstream words(assetgen::spokenText(row));
        std::string before, word;
        while (words >> word) {
            EXPECT_FALSE(before == "er4" && (word.starts_with("bai3") || word.starts_with("qian1")))
                << row.file << ": " << assetgen::spokenText(row);
            before = word;
        }
    }
    EXPECT_GT(spoken, 81);  // the facts and the word problems
}

TEST(Narrations, ATellNamingNoPictureIsAnError) {
    assetgen::Manifest m;
    assetgen::parseManifest(
        "picture p.png 80 40 style=panel text=\"小雞\" sub=\"一隻貓\"\n"
        "sound a.mp3 tell=p.png\nsound b.mp3 tell=q.png\n",
        "t.txt", m);
    ASSERT_TRUE(m.errors.empty());
    assetgen::resolveNarrations(m);
    ASSERT_EQ(m.errors.size(), 2u);
    EXPECT_NE(m.errors[0].find("t.txt:2"), std::string::npos);
    EXPECT_NE(m.errors[1].find("q.png"), std::string::npos);
}

}  // namespace
