// The nine group lessons "index11" to "index19", one row per table.
#pragma once

#include <array>
#include <string>

#include "engine/types.hpp"

namespace unit1 {

struct LessonRow {
    const char* scene;  // "index1" and the table digit
    int table;          // N: every file name follows from it
    // Where the dragChick waits, and its scale there; the lessons differ here.
    engine::Point home;
    double homeScale;
    // Only the first lesson has the hint bubble "talk12.png", shown 1700 ms after the
    // build for 6000 ms.
    bool hintBubble;
    // A header flip ends with a 200 ms tween of the shown picture's height back to full
    // (tables 5 to 9); otherwise the shown picture is simply set to full size.
    bool flipRegrows;
    // Drawing order of the header digits: tables 5 to 9 make the count's "n1.png" before
    // the factor picture, tables 1 to 4 after it.
    bool countOneBeforeFactor;
};

// clang-format off
inline const std::array<LessonRow, 9> kLessonRows = {{
    // scene     N  home          scale hint   regrow countOneFirst
    {"index11",  1, {1270, 70},   0.8,  true,  false, false},
    {"index12",  2, {1240, 70},   0.7,  false, false, false},
    {"index13",  3, {1230, 70},   0.7,  false, false, false},
    {"index14",  4, {1230, 70},   0.7,  false, false, false},
    {"index15",  5, {1230, 70},   0.7,  false, true,  true},
    {"index16",  6, {1230, 70},   0.7,  false, true,  true},
    {"index17",  7, {1230, 70},   0.6,  false, true,  true},
    {"index18",  8, {1230, 70},   0.6,  false, true,  true},
    {"index19",  9, {1230, 70},   0.6,  false, true,  true},
}};
// clang-format on

// The repeated sum that step k writes: "7" at step 1, "7+7+7=21" at step 3.
std::string sumText(int table, int step);
// Font size of that text: the long ninth sum is written smaller.
double sumTextSize(int step);

}  // namespace unit1
