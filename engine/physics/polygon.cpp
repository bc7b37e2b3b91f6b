/*
 * Cuts an outline into convex pieces small enough for the solver, and tests whether a piece can be
 * handed to it. Splitting first drops repeated and straight-line points; a convex rest is kept or
 * cut as a fan, and any other is turned to positive area and cut into triangles. Splitting works
 * in whatever unit it is given, but the test's limits are in metres.
 */
#include "engine/physics/polygon.hpp"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// The solver merges points closer than half its linear slop (0.005 m).
constexpr double kWeldDistance = 0.0025;
// The solver asserts an area above its float epsilon; keep a margin over it.
constexpr double kMinArea = 1e-6;

// Twice the signed area of the triangle o, a, b: for (0,0), (1,0), (0,1) it is 1, and with a and b
// swapped -1.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Sums one cross product for each edge; the unit square from (0,0) by way of (1,0) gives 2, halved
// to 1.
double signedArea(const std::vector<Point>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point& u = p[i];
        const Point& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

bool nearlyCollinear(Point o, Point a, Point b) {
    const double lenA = std::hypot(a.x - o.x, a.y - o.y);
    const double lenB = std::hypot(b.x - a.x, b.y - a.y);
    // The cross product is lenA * lenB times the sine of the turn, so the tolerance is on the
    // angle and holds at any size. An edge of no length counts too, which is how repeated points
    // go.
    return std::fabs(cross(o, a, b)) <= 1e-9 * lenA * lenB || lenA == 0 || lenB == 0;
}

std::vector<Point> cleaned(std::vector<Point> p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Point& prev = p[(i + p.size() - 1) % p.size()];
            const Point& next = p[(i + 1) % p.size()];
            if (nearlyCollinear(prev, p[i], next)) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // The erase moves the points that prev and next refer to and gives the neighbours
                // new corners, so the scan starts over.
                break;
            }
        }
    }
    return p;
}

bool convex(const std::vector<Point>& p) {
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double c = cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        const int s = c > 0 ? 1 : (c < 0 ? -1 : 0);
        // A straight corner fails, which makes the test strict.
        if (s == 0) return false;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

// Holds for a counter-clockwise triangle only; a point on an edge counts as inside.
bool insideTriangle(Point p, Point a, Point b, Point c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise (positive area) simple polygon.
std::vector<std::vector<Point>> triangles(std::vector<Point> p) {
    std::vector<std::vector<Point>> out;
    std::size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Point& a = p[(i + p.size() - 1) % p.size()];
            const Point& b = p[i];
            const Point& c = p[(i + 1) % p.size()];
            // A corner that turns inwards or runs straight is no ear.
            if (cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < p.size() && empty; ++j) {
                // The triangle's own corners lie on its edges and would count as inside.
                if (j == i || j == (i + 1) % p.size() || j == (i + p.size() - 1) % p.size()) continue;
                if (insideTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was cut
    }
    if (p.size() == 3 && cross(p[0], p[1], p[2]) > 0) out.push_back(p);
    return out;
}

}  // namespace

bool acceptablePolygon(const std::vector<Point>& points) {
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(kMaxPolygonPoints)) return false;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (std::hypot(points[i].x - points[j].x, points[i].y - points[j].y) < kWeldDistance) return false;
    if (!convex(points)) return false;
    return std::fabs(signedArea(points)) > kMinArea;
}

std::vector<std::vector<Point>> convexPieces(const std::vector<Point>& polygon) {
    std::vector<Point> p = cleaned(polygon);
    if (p.size() < 3) return {};
    if (convex(p)) {
        if (p.size() <= static_cast<std::size_t>(kMaxPolygonPoints)) return {p};
        // A fan from the first point, each piece sharing its last edge with the next.
        std::vector<std::vector<Point>> out;
        // Ten points give p0 to p7, then p0, p7, p8, p9: the step of 6 starts a piece at the last
        // point of the one before.
        for (std::size_t k = 1; k + 1 < p.size(); k += kMaxPolygonPoints - 2) {
            std::vector<Point> piece{p[0]};
            for (std::size_t i = k; i < p.size() && piece.size() < static_cast<std::size_t>(kMaxPolygonPoints); ++i)
                piece.push_back(p[i]);
            out.push_back(std::move(piece));
        }
        return out;
    }
    // Ear clipping takes a positive cross product for an outward corner, so the other winding is
    // reversed.
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    return triangles(p);
}

}  // namespace engine::physics
