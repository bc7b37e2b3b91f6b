// The board layout that every unit-1 scene shares: the nine table pictures in a 3 x 3
// grid and the five places of the equation header along the top.
#pragma once

#include <array>
#include <string>

#include "engine/types.hpp"

namespace unit1 {

using engine::Point;

// Table pictures 1 to 9, row by row from the top left; index 0 is unused so that the
// family keeps its numbers.
// clang-format off
inline constexpr std::array<Point, 10> tableGrid = {{
    {0, 0},
    {420, 260}, {800, 260}, {1180, 260},
    {420, 460}, {800, 460}, {1180, 460},
    {420, 660}, {800, 660}, {1180, 660},
}};
// clang-format on

inline constexpr double kTableWidth = 330, kTableHeight = 200;

// Where a group picture stands on table picture k, and its scale there.
constexpr Point groupPoint(int k) { return {tableGrid[k].x, tableGrid[k].y - 50}; }
inline constexpr double kPlacedGroupScale = 0.6;
// The paper card under table picture k, and the digit picture on it.
constexpr Point paperCardPoint(int k) { return {tableGrid[k].x, tableGrid[k].y + 34}; }
constexpr Point countLabelPoint(int k) { return {tableGrid[k].x, tableGrid[k].y + 48}; }
inline constexpr double kPaperCardScale = 0.7, kCountLabelScale = 0.7;

// The equation header "factor x count = product", every picture at scale 1.6.
inline constexpr double kHeaderY = 75, kHeaderScale = 1.6;
inline constexpr double kHeaderFactorX = 360, kTimesSignX = 500, kHeaderCountX = 640, kEqualsSignX = 780,
                        kHeaderProductX = 975;

inline constexpr Point kLevelBadgePoint{140, 70};
inline constexpr double kLevelBadgeWidth = 280, kLevelBadgeHeight = 140;

inline std::string digitPicture(int d) { return "n" + std::to_string(d) + ".png"; }
inline std::string productPicture(int p) { return "sum" + std::to_string(p) + ".png"; }
// A group picture: "chick" and the digits given ("chick57.png", or "chick3.png").
inline std::string chickPicture(int digits) { return "chick" + std::to_string(digits) + ".png"; }

}  // namespace unit1
