#include "engine/sdl/gl_driver_ahead.hpp"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <atomic>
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

void loadDriver(std::promise<int>& glxAsked) {
    // A connection of its own: SDL's is being opened on the main thread meanwhile.
    ::Display* x = XOpenDisplay(nullptr);
    int glx = 0, firstEvent = 0, firstError = 0;
    if (!x || !XQueryExtension(x, "GLX", &glx, &firstEvent, &firstError)) glx = 0;
    glxAsked.set_value(glx);
    if (!x) return;
    // Kept loaded for the run: SDL loads the same library for the window.
    void* gl = dlopen(kGlLibrary, RTLD_LAZY | RTLD_LOCAL);
    using QueryExtensions = const char* (*)(::Display*, int);
    const auto query = gl ? reinterpret_cast<QueryExtensions>(dlsym(gl, "glXQueryExtensionsString")) : nullptr;
    if (!query) {
        XCloseDisplay(x);
        return;
    }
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
    glx_ = glxAsked_.get_future().share();
    loading_ = std::async(std::launch::async, [this] { loadDriver(glxAsked_); });
}

int GlDriverAhead::glxRequestCode() { return glx_.valid() ? glx_.get() : 0; }

namespace {

std::atomic<int> watchedCode{0};
std::atomic<int> refusals{0};
XErrorHandler errorsBefore = nullptr;

int countGlRefusal(::Display* x, XErrorEvent* error) {
    if (error->request_code == watchedCode.load()) {
        ++refusals;
        return 0;
    }
    return errorsBefore ? errorsBefore(x, error) : 0;
}

}  // namespace

GlRefusals::GlRefusals(int glxRequestCode) {
    // One watch at a time; X's error handler is the whole process's.
    if (glxRequestCode <= 0 || watchedCode.load() != 0) return;
    watching_ = true;
    before_ = refusals.load();
    watchedCode = glxRequestCode;
    errorsBefore = XSetErrorHandler(countGlRefusal);
}

GlRefusals::~GlRefusals() {
    if (!watching_) return;
    XSetErrorHandler(errorsBefore);
    errorsBefore = nullptr;
    watchedCode = 0;
}

int GlRefusals::count() const { return watching_ ? refusals.load() - before_ : 0; }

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

int GlDriverAhead::glxRequestCode() { return 0; }

GlRefusals::GlRefusals(int) {}

GlRefusals::~GlRefusals() = default;

int GlRefusals::count() const { return 0; }

std::vector<std::string> loadedLibraries() { return {}; }
#endif

GlDriverAhead::~GlDriverAhead() {
    if (loading_.valid()) loading_.wait();
}

}  // namespace engine
