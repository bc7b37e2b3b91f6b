// A picture of the content area as the app would draw it, made without a window: the
// display list is drawn by the app's own drawing code with SDL's software renderer on
// a 1366 x 768 surface and written as a PNG. Works with no display at all.
#pragma once

#include <string>

#include "engine/assets.hpp"
#include "engine/display.hpp"

namespace engine {

// False (and a line on stderr) when the surface cannot be made or the file written.
// The file is replaced whole or not at all: the picture is made in memory, written to a
// temporary file beside it and renamed over it. A path that holds something other than
// a file (a folder, a pipe, a device) is never written.
bool saveShot(const Display& display, const AssetFolders& folders, const std::string& pngPath);

}  // namespace engine
