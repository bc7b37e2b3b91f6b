/*
 * Looks up three GLX functions once, at construction, and calls them for each batch of boxes. The
 * copy pointer is set last and only when the other two were found, so it alone tells whether
 * copying is possible.
 */
#include "engine/sdl/sub_present.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

template <typename F>
F lookUp(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// Matches whole words of a space-separated list: a hit inside a longer name is passed over and the
// search goes on one character later.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

}  // namespace

SubPresent::SubPresent() {
    if (!SDL_GL_GetCurrentContext()) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    using QueryExtensions = const char* (*)(void*, int);
    auto display = lookUp<GlxCurrentDisplay>("glXGetCurrentDisplay");
    auto extensions = lookUp<QueryExtensions>("glXQueryExtensionsString");
    void* d = display ? display() : nullptr;
    // The extension list decides, since a GLX lookup may return a pointer even for a function the
    // driver lacks.
    if (!d || !extensions || !hasExtension(extensions(d, 0), "GLX_MESA_copy_sub_buffer")) return;
    display_ = display;
    drawable_ = lookUp<GlxCurrentDrawable>("glXGetCurrentDrawable");
    if (drawable_) copy_ = lookUp<GlxCopySubBuffer>("glXCopySubBufferMESA");
}

void SubPresent::copy(const std::vector<Box>& areas, int windowWidth, int windowHeight) const {
    if (!copy_) return;
    void* d = display_();
    const unsigned long drawable = drawable_();
    if (!d || !drawable) return;
    // Edges are rounded outwards and clipped to the window: 10.2 to 20.5 becomes 10 to 21. In a
    // window 768 high, a box from 100 to 150 is copied from row 618, 50 rows high.
    for (const Box& b : areas) {
        const int left = std::max(0, static_cast<int>(std::floor(b.left)));
        const int top = std::max(0, static_cast<int>(std::floor(b.top)));
        const int right = std::min(windowWidth, static_cast<int>(std::ceil(b.right)));
        const int bottom = std::min(windowHeight, static_cast<int>(std::ceil(b.bottom)));
        // OpenGL counts rows from the bottom.
        if (right > left && bottom > top) copy_(d, drawable, left, windowHeight - bottom, right - left, bottom - top);
    }
}

}  // namespace engine
