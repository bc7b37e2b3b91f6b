/*
 * Checks the two shape tables of the court, basket for the lessons and basket3 for the review,
 * without running a simulation. Both are built by physicsData(scale), which multiplies lengths and
 * leaves material values, filters and sensor flags alone. The tests compare scaled tables with
 * plain ones, make sure that two tables do not share data, and hand the polygons to the same
 * acceptance check the physics code offers.
 */
#include "scenes/unit2/shape_tables.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/polygon.hpp"
#include "engine/physics/world.hpp"

namespace unit2 {
namespace {

// One expected circle: the table's name picks the builder, and `radius` is the value after
// scaling.
struct RadiusCase {
    const char* table;
    const char* shape;
    double scale;
    double radius;
};

// The balls of basket have radius 69 and those of basket3 have 57, so at 0.8 they come to 55.2 and
// 45.6; the point shrinks from 3.162 to 2.5296.
TEST(CourtShapeTables, CircleRadiiScale) {
    const RadiusCase cases[] = {
        {"basket", "basketball1", 1, 69},      {"basket", "basketball1", 0.8, 55.2},
        {"basket", "basketball22", 0.8, 55.2}, {"basket3", "basketball2", 0.8, 45.6},
        {"basket3", "basketball9", 0.8, 45.6}, {"basket", "point", 1, 3.162},
        {"basket", "point", 0.8, 2.5296},      {"basket3", "point", 0.8, 2.5296},
    };
    for (const RadiusCase& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.shape + " at " + std::to_string(c.scale));
        const CourtShapeTable t =
            std::string(c.table) == "basket" ? basket::physicsData(c.scale) : basket3::physicsData(c.scale);
        ASSERT_EQ(t.get(c.shape).size(), 1u);
        // The radius is optional and dereferenced on the next line, so a shape without one has to
        // stop the test here.
        ASSERT_TRUE(t.get(c.shape)[0].radius);
        EXPECT_NEAR(*t.get(c.shape)[0].radius, c.radius, 1e-9);
    }
}

TEST(CourtShapeTables, ScaleTouchesOnlyLengths) {
    const CourtShapeTable plain = basket::physicsData();
    const CourtShapeTable scaled = basket::physicsData(0.8);
    const auto& rim = scaled.get("basketline");
    ASSERT_EQ(rim.size(), 3u);
    // The plain x of -94 times 0.8 gives -75.2. The plain table is read again below, to show that
    // building the scaled one left it unchanged.
    EXPECT_NEAR(rim[0].shape[0], -75.2, 1e-9);
    EXPECT_NEAR(rim[0].shape[1], 6.8, 1e-9);
    EXPECT_EQ(plain.get("basketline")[0].shape[0], -94);
    for (const auto& [name, fixtures] : plain.shapes()) {
        const auto& other = scaled.get(name);
        // Stops before the loop indexes `other` with positions taken from the plain table.
        ASSERT_EQ(other.size(), fixtures.size()) << name;
        for (std::size_t i = 0; i < fixtures.size(); ++i) {
            EXPECT_EQ(other[i].density, fixtures[i].density) << name;
            EXPECT_EQ(other[i].friction, fixtures[i].friction) << name;
            EXPECT_EQ(other[i].bounce, fixtures[i].bounce) << name;
            // In this table the point is the one shape that reports contacts without blocking; the
            // others must stay solid.
            EXPECT_EQ(other[i].isSensor, name == "point") << name;
            EXPECT_EQ(other[i].filter.categoryBits, 1);
            EXPECT_EQ(other[i].filter.maskBits, 65535);
            EXPECT_EQ(other[i].filter.groupIndex, 0);
        }
    }
}

// The first table is read after the second is built, so data shared between calls would show up as
// 114 in place of 45.6.
TEST(CourtShapeTables, EachCallBuildsItsOwnTable) {
    const CourtShapeTable first = basket3::physicsData(0.8);
    const CourtShapeTable second = basket3::physicsData(2);
    EXPECT_NEAR(*first.get("basketball5")[0].radius, 45.6, 1e-9);
    EXPECT_NEAR(*second.get("basketball5")[0].radius, 114, 1e-9);
}

TEST(CourtShapeTables, TablesHoldTheirOwnBalls) {
    const CourtShapeTable lessons = basket::physicsData(0.8);
    const CourtShapeTable review = basket3::physicsData(0.8);
    // An unknown name gives an empty list, not an error, so a misspelt shape shows up as a body
    // without fixtures.
    EXPECT_TRUE(lessons.get("basketball2").empty());
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(review.get("basketball" + std::to_string(n)).size(), 1u) << n;
    EXPECT_TRUE(lessons.get("no such shape").empty());
    for (const CourtShapeTable* t : {&lessons, &review})
        for (const auto& [name, fixtures] : t->shapes())
            for (int i = 1; i <= static_cast<int>(fixtures.size()); ++i) EXPECT_EQ(t->getFixtureId(name, i), "");
}

// The solver aborts on a polygon it cannot take: every table polygon, at every scale the
// app uses, must pass as it stands, without splitting.
TEST(CourtShapeTables, EveryPolygonIsAcceptedBySolver) {
    for (double scale : {1.0, 0.8}) {
        for (const CourtShapeTable& t : {basket::physicsData(scale), basket3::physicsData(scale)}) {
            for (const auto& [name, fixtures] : t.shapes()) {
                for (const FixtureRecord& f : fixtures) {
                    // A record without vertices is a circle and needs a positive radius instead.
                    if (f.shape.empty()) {
                        ASSERT_TRUE(f.radius) << name;
                        EXPECT_GT(*f.radius, 0) << name;
                        continue;
                    }
                    // Vertices lie flat as x, y, x, y; an odd length would make the loop below
                    // read past the end.
                    ASSERT_EQ(f.shape.size() % 2, 0u) << name;
                    // The tables are in points while the check takes metres, as the solver does,
                    // so the size limits are tested on the real scale.
                    std::vector<engine::Point> metres;
                    for (std::size_t i = 0; i < f.shape.size(); i += 2)
                        metres.push_back({f.shape[i] / engine::physics::kPointsPerMetre,
                                          f.shape[i + 1] / engine::physics::kPointsPerMetre});
                    EXPECT_TRUE(engine::physics::acceptablePolygon(metres)) << name << " at " << scale;
                }
            }
        }
    }
}

}  // namespace
}  // namespace unit2
