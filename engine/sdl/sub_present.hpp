// Showing only part of the window's next picture. Where the OpenGL driver can copy a
// rectangle of the back buffer to the window without swapping (GLX_MESA_copy_sub_buffer,
// as Mesa's software drivers have), the back buffer is never swapped away: it keeps the
// whole latest picture, a frame in which little changed is drawn over it inside the
// changed areas, and only those areas are copied out.
#pragma once

#include <vector>

#include "engine/display_changes.hpp"

namespace engine {

class SubPresent {
public:
    // Looks the copy up for the current OpenGL context of an X11 window, if any.
    SubPresent();
    bool available() const { return copy_ != nullptr; }
    // Copies `areas` (window pixels, y down) of the back buffer to the window.
    void copy(const std::vector<Box>& areas, int windowWidth, int windowHeight) const;

private:
    using GlxCurrentDisplay = void* (*)();
    using GlxCurrentDrawable = unsigned long (*)();
    using GlxCopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
    GlxCurrentDisplay display_ = nullptr;
    GlxCurrentDrawable drawable_ = nullptr;
    GlxCopySubBuffer copy_ = nullptr;
};

}  // namespace engine
