// The parts every unit-1 board makes the same way on the shared layout.
#pragma once

#include <string>

#include "engine/engine.hpp"
#include "table_grid.hpp"

namespace unit1 {

// The level badge in the top left corner.
engine::Node makeLevelBadge(engine::Display& display, engine::Node view, const std::string& file);
// The nine table pictures, 1 to 9.
void makeTablePictures(engine::Display& display, engine::Node view);
// The nine paper cards under the table pictures, 1 to 9.
void makePaperCards(engine::Display& display, engine::Node view);
// A talk bubble that shows `afterMs` from now and hides `forMs` after that; once its
// view is gone the steps do nothing.
void showBubbleLater(engine::Engine& engine, engine::Node bubble, int afterMs, int forMs);

}  // namespace unit1
