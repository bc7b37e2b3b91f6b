#include "engine/sdl/gl_driver_ahead.hpp"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#endif

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

// The library SDL loads for OpenGL on X11, by the name it asks for.
constexpr const char* kGlLibrary = "libGL.so.1";

// Whether SDL will make its window through X11: an X server is named and no other
// video driver is asked for.
bool windowOnX11() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !display[0]) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return !driver || std::strncmp(driver, "x11", 3) == 0;
}

void loadDriver() {
    // Kept loaded for the run: SDL loads the same library for the window.
    void* gl = dlopen(kGlLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (!gl) return;
    using QueryExtensions = const char* (*)(::Display*, int);
    const auto query = reinterpret_cast<QueryExtensions>(dlsym(gl, "glXQueryExtensionsString"));
    if (!query) return;
    // A connection of its own: SDL's is being opened on the main thread meanwhile.
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) return;
    const std::vector<std::string> before = loadedLibraries();
    // The first question about a screen loads the screen's vendor library and driver.
    query(x, DefaultScreen(x));
    // What that loaded stays loaded when this connection closes (a driver may unload
    // its libraries with the last screen it serves).
    for (const std::string& name : loadedLibraries())
        if (!std::binary_search(before.begin(), before.end(), name)) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    XCloseDisplay(x);
}

}  // namespace

GlDriverAhead::GlDriverAhead() {
    if (!windowOnX11()) return;
    // Two threads speak to X servers at once (on a connection each).
    XInitThreads();
    loading_ = std::async(std::launch::async, loadDriver);
}

std::vector<std::string> loadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* to) {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(to)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    std::sort(names.begin(), names.end());
    return names;
}
#else
GlDriverAhead::GlDriverAhead() = default;

std::vector<std::string> loadedLibraries() { return {}; }
#endif

GlDriverAhead::~GlDriverAhead() {
    if (loading_.valid()) loading_.wait();
}

}  // namespace engine
