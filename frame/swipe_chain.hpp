// The course order that a left swipe follows: the first entry whose scene's pass flag
// (`passFlagOf`, frame/course.hpp) is armed and whose records all hold 1 names the next
// scene.
#pragma once

#include <string>
#include <vector>

namespace frame {

struct SwipeEntry {
    std::string scene;         // the scene whose win arms the entry
    std::vector<int> records;  // each record value must be 1; empty: no condition
    std::string successor;
    bool hidesMascot = false;  // the way into the special unit hides the mascot animation
};

// The 117 entries, in the order they are tried.
const std::vector<SwipeEntry>& swipeChain();

}  // namespace frame
