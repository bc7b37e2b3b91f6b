// What a row may say: the picture styles with their keys, the sound kinds, the effects.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/manifest.hpp"

namespace assetgen {

// An empty string when the row is well formed, else what is wrong with it.
std::string checkRow(const Row& row);

const std::vector<std::string>& effectNames();

}  // namespace assetgen
