// Polygon checks and splitting for the solver, which accepts only strictly convex
// polygons of 3 to 8 well separated points and aborts on anything else.
#pragma once

#include <vector>

#include "engine/types.hpp"

namespace engine::physics {

inline constexpr int kMaxPolygonPoints = 8;

// True when the solver takes `points` (in metres) as they stand: 3 to 8 points, none
// closer to another than the solver's weld distance, strictly convex in either winding,
// and with an area.
bool acceptablePolygon(const std::vector<Point>& points);

// Splits a simple polygon, convex or not, in either winding, into convex pieces of at
// most 8 points each. Repeated and collinear points are dropped first. Fewer than three
// points left gives no piece.
std::vector<std::vector<Point>> convexPieces(const std::vector<Point>& polygon);

}  // namespace engine::physics
