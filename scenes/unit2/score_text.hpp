// The score texts both court scenes write on their `scoreBoard`.
#pragma once

#include <string>

#include "engine/display.hpp"

namespace unit2 {

// "總共投中  k  球": the count of goals, the digit with two spaces on each side.
std::string goalCountText(int k);

// A score text centred at (140, 185): bold, red, stretched to twice its height, made
// above everything in `view`.
engine::Node makeScoreText(engine::Display& display, engine::Node view, const std::string& text, double size);

}  // namespace unit2
