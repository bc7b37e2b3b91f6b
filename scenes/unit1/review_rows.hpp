// The nine exercises "index11end" to "index19end" of the review series, one row each.
#pragma once

#include <array>
#include <string>

namespace unit1 {

struct ReviewRow {
    const char* scene;
    int exercise;      // place in the series
    int factor;        // a: the group size that counts as right
    int groupCount;    // b: how many groups of size a make the right answer
    const char* replayBounce;  // the scene that the replay passes through on its way back
    const char* successor;     // entered by the left swipe once this exercise is passed
    int record;        // progress record set on success, 0 for none
    bool introBubble;  // the speech bubble "talk11.png" that opens the series

    int product() const { return factor * groupCount; }
    std::string passFlag() const { return std::string("pass") + (scene + 5) + "ok"; }  // "pass11endok"
};

// clang-format off
inline const std::array<ReviewRow, 9> kReviewRows = {{
    // scene         ex  a  b  bounce          successor     record intro
    {"index11end",   1,  4, 5, "changepage",   "index12end", 0,     true},
    {"index12end",   2,  2, 8, "changepage2",  "index13end", 0,     false},
    {"index13end",   3,  8, 3, "changepage3",  "index14end", 0,     false},
    {"index14end",   4,  6, 9, "changepage4",  "index15end", 0,     false},
    {"index15end",   5,  3, 7, "changepage5",  "index16end", 0,     false},
    {"index16end",   6,  7, 4, "changepage6",  "index17end", 0,     false},
    {"index17end",   7,  9, 8, "changepage7",  "index18end", 0,     false},
    {"index18end",   8,  5, 6, "changepage8",  "index19end", 0,     false},
    {"index19end",   9,  1, 3, "changepage9",  "index31",    10,    false},
}};
// clang-format on

}  // namespace unit1
