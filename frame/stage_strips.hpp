// Where the stage listener's gestures lie: the strip a pull raises the level board from,
// the pull that lowers it, the left swipe to the next scene. `justTouchScreen` reads
// them, and the monkey is handed them, so that it knows no screen of its own.
#pragma once

#include "engine/touch.hpp"
#include "engine/types.hpp"

namespace frame {

// A pull or a swipe counts once it has gone this far.
inline constexpr double kSwipeLength = 150;
// A pull up that starts below this y raises the level board.
inline constexpr double kPullStripTop = 730;
// A pull down that starts below this y lowers it.
inline constexpr double kLowerStripTop = 100;

// The strips as the monkey draws its gestures from them: a pull up raises the level
// board, a pull down lowers it.
inline engine::StageStrips monkeyStrips() {
    return {.stayAbove = kPullStripTop,
            .stayLeftMost = kSwipeLength - 10,
            .raiseFromY = {kPullStripTop + 5, engine::kContentHeight - 1},
            .raiseToY = {200, 560},
            .lowerFromY = {kLowerStripTop + 10, 300},
            .lowerToY = {500, 760},
            .leftFromX = {700, 1300},
            .leftToX = {0, 500}};
}

}  // namespace frame
