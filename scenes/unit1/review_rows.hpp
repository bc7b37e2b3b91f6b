// The nine exercises "index11end" to "index19end" of the review series, one row each.
#pragma once

#include <array>
#include <string>

namespace unit1 {

// The pass flag and the record a success sets follow from the scene's name and the
// frame's tables (frame/course.hpp), as does the scene the left swipe leads to next.
struct ReviewRow {
    const char* scene;
    int factor;                // a: the group size that counts as right
    int groupCount;            // b: how many groups of size a make the right answer
    const char* replayBounce;  // the scene that the replay passes through on its way back
    bool introBubble;          // the speech bubble "talk11.png" that opens the series

    int product() const { return factor * groupCount; }
};

// clang-format off
inline const std::array<ReviewRow, 9> kReviewRows = {{
    // scene         a  b  bounce          intro
    {"index11end",   4, 5, "changepage",   true},
    {"index12end",   2, 8, "changepage2",  false},
    {"index13end",   8, 3, "changepage3",  false},
    {"index14end",   6, 9, "changepage4",  false},
    {"index15end",   3, 7, "changepage5",  false},
    {"index16end",   7, 4, "changepage6",  false},
    {"index17end",   9, 8, "changepage7",  false},
    {"index18end",   5, 6, "changepage8",  false},
    {"index19end",   1, 3, "changepage9",  false},
}};
// clang-format on

}  // namespace unit1
