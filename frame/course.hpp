// What a scene's name and the frame's tables say about it: its pass flag, the level it
// belongs to and the progress record its win saves. Rows of the boards carry none of
// these; every scene reads them here, so a new row cannot get them wrong.
#pragma once

#include <string>
#include <vector>

#include "frame/level_board.hpp"

namespace frame {

// "pass" with the scene's name after "index" and "ok": "pass49ok" for "index49",
// "pass713endok" for "index713end".
std::string passFlagOf(const std::string& scene);

// The pass flag of every scene the `swipeChain` follows (114 names), in chain order.
const std::vector<std::string>& passFlagNames();

// The level-board button that enters `scene`, or null (games B and C, later reviews,
// the frame's own scenes).
const LevelButtonRow* levelButtonOf(const std::string& scene);

// The first scene of the level `scene` belongs to: itself when a button enters it,
// otherwise the level of the scene before it in the `swipeChain` ("index71" for
// "index713", "index713end" for "index743end"). Empty for a scene in no level.
std::string levelOf(const std::string& scene);

// The record that winning `scene` sets to 1 and saves: the record of its level's
// button, saved by the level's last scene alone (the one whose swipe leads out of the
// level). 0 for every other scene.
int recordOf(const std::string& scene);

}  // namespace frame
