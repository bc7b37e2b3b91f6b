// The court's collision shapes: the rim, the goal sensor, the net links and the balls,
// kept as data in two tables, `basket` for the lessons and `basket3` for the review.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace unit2 {

// Every fixture meets every other.
struct CollisionFilter {
    int categoryBits = 1;
    int maskBits = 65535;
    int groupIndex = 0;
};

// One fixture of a shape. Coordinates are relative to the centre of the body's
// picture, x to the right and y downward; a polygon is the flat list x1, y1, x2, y2 ...
struct FixtureRecord {
    std::string pe_fixture_id;
    double density = 0;
    double friction = 0;
    double bounce = 0;
    CollisionFilter filter;
    bool isSensor = false;
    std::vector<double> shape;     // polygon fixtures only
    std::optional<double> radius;  // circle fixtures only
};

// A court shape table: shape name to its fixtures, in order.
class CourtShapeTable {
public:
    explicit CourtShapeTable(std::vector<std::pair<std::string, std::vector<FixtureRecord>>> shapes)
        : shapes_(std::move(shapes)) {}

    // Every fixture of the named shape, in order; a name the table lacks gives none.
    const std::vector<FixtureRecord>& get(const std::string& name) const;
    // The identifier of the index-th fixture (from 1); "" when there is no such fixture.
    std::string getFixtureId(const std::string& name, int index) const;
    const std::vector<std::pair<std::string, std::vector<FixtureRecord>>>& shapes() const { return shapes_; }

private:
    std::vector<std::pair<std::string, std::vector<FixtureRecord>>> shapes_;
};

// Each call builds a new table, every length multiplied by `scale`.
namespace basket {
CourtShapeTable physicsData(double scale = 1);
}
namespace basket3 {
CourtShapeTable physicsData(double scale = 1);
}

}  // namespace unit2
