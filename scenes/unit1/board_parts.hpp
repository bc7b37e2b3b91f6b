// The parts every unit-1 board makes the same way on the shared layout.
#pragma once

#include <cmath>
#include <string>

#include "engine/engine.hpp"
#include "frame/frame.hpp"
#include "scenes/unit1/table_grid.hpp"

namespace unit1 {

using engine::Node;
using engine::Phase;
using engine::SoundKind;

// What both boards hold: the scene of one row on the shared layout, its view, the group
// picture the child drags, the pass bubble, and the put-down and pass sounds.
template <class Row>
class TableBoard : public frame::FrameScene {
public:
    TableBoard(frame::Frame& frame, const Row& row)
        : FrameScene(frame, row.scene), engine_(frame.engine()), row_(row) {}

    // What tests and tools read back.
    const Row& row() const { return row_; }
    Node dragChick() const { return dragChick_; }
    Node passBubble() const { return passBubble_; }

protected:
    engine::Engine& engine_;
    const Row& row_;
    Node view_, dragChick_, passBubble_;
    engine::SoundId putDownSound_ = engine::kNoSound, passSound_ = engine::kNoSound;
};

// Whether `picture`'s centre lies strictly within `tolerance` of `p`, on both axes.
inline bool within(Node picture, Point p, double tolerance) {
    return std::abs(picture.x() - p.x) < tolerance && std::abs(picture.y() - p.y) < tolerance;
}

// One picture of the equation header at `x`, at the header's scale.
Node makeHeaderPicture(engine::Display& display, Node view, const std::string& file, double x);

// The level badge in the top left corner.
engine::Node makeLevelBadge(engine::Display& display, engine::Node view, const std::string& file);
// The nine table pictures, 1 to 9.
void makeTablePictures(engine::Display& display, engine::Node view);
// The nine paper cards under the table pictures, 1 to 9.
void makePaperCards(engine::Display& display, engine::Node view);
// A talk bubble, 810 x 510 at `at` and `scale`, hidden: it shows 1.7 s from now and hides
// `shownMs` after that; once its view is gone the steps do nothing.
Node makeTalkBubble(engine::Engine& engine, Node view, const std::string& file, Point at, double scale, int shownMs);

}  // namespace unit1
