/*
 * Turns a scene's name into touches: the level button is looked up first, and its place is tapped
 * once the board is raised.
 */
#include "tools/solver/reach.hpp"

#include "frame/course.hpp"

namespace solver {

void raiseLevelBoard(engine::Gestures& hand) {
    hand.swipe({683, 760}, {683, 500});
    hand.wait(400);
}

bool tapLevelButton(engine::Gestures& hand, const std::string& scene) {
    const frame::LevelButtonRow* button = frame::levelButtonOf(scene);
    if (!button) return false;
    raiseLevelBoard(hand);
    hand.tap(button->place.up);
    return true;
}

}  // namespace solver
