// How a child reaches a scene that a level-board button enters: a pull up from the
// bottom strip raises the board, and a tap on the row's button enters the scene with
// its fade and the mascot's walk. Every touch and wait goes through the `Gestures`
// given: the row play tests, the course walk and the app's figures in a real window
// all reach their scenes so.
#pragma once

#include <string>

#include "engine/headless/gestures.hpp"

namespace solver {

// The pull up from the bottom strip, then the board's 300 ms slide and a margin.
void raiseLevelBoard(engine::Gestures& hand);

// Raises the board and taps the button that enters `scene`; false, with no touch, when
// no button enters it. The scene change then runs.
bool tapLevelButton(engine::Gestures& hand, const std::string& scene);

}  // namespace solver
