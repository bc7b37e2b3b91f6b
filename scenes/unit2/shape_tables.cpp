/*
 * Builds the two tables of court shapes that basket::physicsData and basket3::physicsData return.
 * Small builders turn literal numbers into fixture records, a shape list groups those under names,
 * and scaled() multiplies the lengths before handing the list to a CourtShapeTable. Lookups then
 * walk that list by name. Both lists share the rim, link and point builders and differ in their
 * balls.
 */
#include "scenes/unit2/shape_tables.hpp"

#include <initializer_list>

namespace unit2 {

namespace {

using Shapes = std::vector<std::pair<std::string, std::vector<FixtureRecord>>>;

// Takes the corners as a flat x, y list and leaves radius unset; a filled shape is how scaled()
// tells a polygon from a circle.
FixtureRecord polygon(double density, double friction, double bounce, std::initializer_list<double> xy) {
    FixtureRecord f;
    f.density = density;
    f.friction = friction;
    f.bounce = bounce;
    f.shape = xy;
    return f;
}

FixtureRecord circle(double density, double friction, double bounce, double radius, bool sensor = false) {
    FixtureRecord f;
    f.density = density;
    f.friction = friction;
    f.bounce = bounce;
    f.radius = radius;
    f.isSensor = sensor;
    return f;
}

// The rim: its left end (two pieces) and its right end; the hoop's opening between
// x -87 and 87 has no fixture.
std::vector<FixtureRecord> basketline() {
    return {
        polygon(2, 2, 0.9, {-94, 8.5, -100, 5.5, -102, 2.5, -102, -3.5, -95, -8.5, -91, -8.5, -87, -4.5, -87, 8.5}),
        polygon(2, 2, 0.9, {-95, -8.5, -102, -3.5, -100, -6.5}),
        polygon(2, 2, 0.9, {87, -5.5, 90, -8.5, 94, -8.5, 99, -6.5, 102, -2.5, 102, 2.5, 94, 9.5, 87, 9.5}),
    };
}

// A net link: a small triangle near its top and one near its bottom.
std::vector<FixtureRecord> link() {
    return {
        polygon(0, 0, 0, {1, -9, 0, -11, 2, -11}),
        polygon(0, 0, 0, {0, 11, 2, 9, 2, 11}),
    };
}

std::vector<FixtureRecord> point() { return {circle(2, 0, 0, 3.162, true)}; }

Shapes basketShapes() {
    return {
        {"basketline", basketline()},
        {"link", link()},
        {"basketball1", {circle(1, 2, 0.4, 69)}},
        {"basketball3", {circle(1, 2, 0.4, 69)}},
        {"basketball4", {circle(1, 2, 0.4, 69)}},
        {"basketball22", {circle(1, 2, 0.5, 69)}},
        {"point", point()},
    };
}

Shapes basket3Shapes() {
    Shapes s{
        {"basketline", basketline()},
        {"link", link()},
        {"basketball22", {circle(1, 2, 0.5, 69)}},
        {"point", point()},
    };
    // Names the balls basketball1 to basketball9, all of radius 57, where the other table's balls
    // have 69.
    for (int n = 1; n <= 9; ++n) s.push_back({"basketball" + std::to_string(n), {circle(1, 2, 0.4, 57)}});
    return s;
}

// Works in place on its own by-value copy, then moves it into the table. Density, friction and
// bounce are not lengths and stay as they are: at scale 0.5 a ball of radius 69 becomes 34.5 and
// keeps its density of 1.
CourtShapeTable scaled(Shapes shapes, double scale) {
    for (auto& [name, fixtures] : shapes) {
        for (FixtureRecord& f : fixtures) {
            if (!f.shape.empty()) {
                for (double& v : f.shape) v *= scale;
            } else if (f.radius) {
                *f.radius *= scale;
            }
        }
    }
    return CourtShapeTable(std::move(shapes));
}

}  // namespace

const std::vector<FixtureRecord>& CourtShapeTable::get(const std::string& name) const {
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const std::vector<FixtureRecord> kNone;
    for (const auto& [n, fixtures] : shapes_)
        if (n == name) return fixtures;
    return kNone;
}

std::string CourtShapeTable::getFixtureId(const std::string& name, int index) const {
    const auto& fixtures = get(name);
    // Indexes count from 1, so 0 and negatives are refused here before the subtraction below. An
    // unknown name has size 0 and so refuses every index.
    if (index < 1 || index > static_cast<int>(fixtures.size())) return "";
    return fixtures[static_cast<std::size_t>(index - 1)].pe_fixture_id;
}

namespace basket {
CourtShapeTable physicsData(double scale) { return scaled(basketShapes(), scale); }
}  // namespace basket

namespace basket3 {
CourtShapeTable physicsData(double scale) { return scaled(basket3Shapes(), scale); }
}  // namespace basket3

}  // namespace unit2
