// The desktop host as the tests make it: a hidden window (offscreen where there is no
// display, and in software under the sanitizers) and no sound device.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/sdl/sdl_host.hpp"

namespace sdltest {

inline engine::SdlHostOptions hiddenWindow(const std::string& documents) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's drivers keep allocations past their unloading, where LeakSanitizer can no
    // longer tell whose they are; under the sanitizers the host draws in software.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
#else
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
#endif
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::SdlHostOptions options;
    options.fullScreen = false;
    options.hidden = true;
    options.acceptOffscreenVideo = true;
    options.windowWidth = 683;
    options.windowHeight = 384;
    options.documentsFolder = documents;
    return options;
}

}  // namespace sdltest
