/*
 * Checks which outlines acceptablePolygon takes and how convexPieces cuts up or cleans those it
 * refuses. The splitting tests hand the outline and its pieces to expectPiecesCover, which puts
 * each piece back through acceptablePolygon and compares summed areas, so the two functions are
 * held to the same limits.
 */
#include "engine/physics/polygon.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::physics {
namespace {

using Poly = std::vector<Point>;

// Shoelace sum over neighbouring points; the modulo joins the last point to the first, and fabs
// makes the result the same for either winding.
double area(const Poly& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::fabs(a) / 2;
}

Poly regular(int n, double r) {
    Poly p;
    for (int i = 0; i < n; ++i) p.push_back({r * std::cos(2 * M_PI * i / n), r * std::sin(2 * M_PI * i / n)});
    return p;
}

struct AcceptCase {
    const char* what;
    Poly points;
    bool accepted;
};

TEST(Polygon, WhatTheSolverAccepts) {
    const AcceptCase cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
        {"triangle, other winding", {{0, 0}, {0, 1}, {1, 0}}, true},
        {"eight points", regular(8, 1), true},
        {"nine points", regular(9, 1), false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"points closer than the weld distance", {{0, 0}, {0.001, 0}, {1, 0}, {0, 1}}, false},
        {"collinear point", {{0, 0}, {0.5, 0}, {1, 0}, {0, 1}}, false},
        {"concave", {{0, 0}, {2, 0}, {1, 0.5}, {2, 2}, {0, 2}}, false},
        {"no area to speak of", {{0, 0}, {0.01, 0}, {0, 0.0001}}, false},
    };
    for (const AcceptCase& c : cases) EXPECT_EQ(acceptablePolygon(c.points), c.accepted) << c.what;
}

void expectPiecesCover(const Poly& polygon, const std::vector<Poly>& pieces) {
    double total = 0;
    for (const Poly& piece : pieces) {
        EXPECT_LE(piece.size(), static_cast<std::size_t>(kMaxPolygonPoints));
        EXPECT_TRUE(acceptablePolygon(piece));
        total += area(piece);
    }
    EXPECT_NEAR(total, area(polygon), 1e-9);
}

TEST(Polygon, LargeConvexPolygonSplitsIntoFans) {
    const Poly p = regular(20, 1);
    const auto pieces = convexPieces(p);
    // A fan over 20 points has 18 triangles and a piece of eight points takes six of them, so
    // three pieces are enough.
    EXPECT_EQ(pieces.size(), 3u);
    expectPiecesCover(p, pieces);
}

TEST(Polygon, ConcavePolygonSplitsIntoConvexPieces) {
    // An L of area 3 whose corner at (1, 1) turns inward; it is split in both windings.
    const Poly l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    expectPiecesCover(l, convexPieces(l));
    Poly reversed(l.rbegin(), l.rend());
    expectPiecesCover(reversed, convexPieces(reversed));
}

TEST(Polygon, CollinearAndRepeatedPointsAreDropped) {
    const Poly p{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
    const auto pieces = convexPieces(p);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 4u);
    // Dropping the middle point leaves two, which bound no area, so no piece comes back.
    EXPECT_TRUE(convexPieces({{0, 0}, {1, 0}, {2, 0}}).empty());
}

}  // namespace
}  // namespace engine::physics
