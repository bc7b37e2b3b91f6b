// The board solver: reads the state of the board on screen and plays it to its win by
// touch, as a child would, one way per kind of board. The row play tests, the course
// walk and the scenario runner's `finish` line all finish a board with it; every touch
// and wait goes through the `Gestures` given, so a recorder in front of the engine can
// write a finish down as a script.
#pragma once

#include <string>

#include "engine/headless/gestures.hpp"
#include "frame/frame.hpp"

namespace solver {

// The kinds of board, by the scene's registered object.
enum class Board { None, Pairs, Column, Lesson, Review, Court };

Board boardOf(engine::Engine& engine, const std::string& scene);

// Plays the board of `scene`, on screen, to its end: its win, or for a pairs board with
// an exit scene, its exit. Returns what went wrong, or "" when it played to the end; a
// scene with no board (the frame's own) gives "no board to finish".
std::string finishScene(frame::Frame& frame, engine::Gestures& hand, const std::string& scene);

// The pairs board's answer: pair k is cards `2k - 1` and `2k` (their groups are named
// "card1" .. "card18"), wherever the layout put them. The browser test finds its pairs
// by the same rule in the state dump.
constexpr int firstCardOf(int pair) { return 2 * pair - 1; }
constexpr int secondCardOf(int pair) { return 2 * pair; }

}  // namespace solver
