#include "engine/sdl/gl_driver_ahead.hpp"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>
#endif

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

// The library SDL loads for OpenGL on X11, by the name it asks for.
constexpr const char* kGlLibrary = "libGL.so.1";

// Video drivers' names compare as SDL compares them: whole, in any case.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Whether a Wayland compositor takes a connection where its client library looks for
// one: a connection handed over in WAYLAND_SOCKET, else the socket WAYLAND_DISPLAY names
// ("wayland-0" without it), a path of its own or a name in XDG_RUNTIME_DIR.
bool waylandAnswers() {
    if (const char* handed = std::getenv("WAYLAND_SOCKET"); handed && handed[0]) return true;
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !name[0]) name = "wayland-0";
    std::string path = name;
    if (name[0] != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !runtime[0]) return false;
        path = std::string(runtime) + "/" + name;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const bool answers = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

// Whether SDL will make its window through X11, as SDL chooses its video driver. Without
// SDL_VIDEODRIVER (or with it empty) SDL tries X11 first. Otherwise the variable is a
// list of names separated by commas, each matched whole and in any case; SDL takes the
// first driver on it that starts. A name it does not know is passed over, Wayland starts
// where a compositor answers, the offscreen driver wherever it is named; the dummy and
// evdev drivers start only when named alone, with no X11 after them. The console's
// driver (kmsdrm) is taken as one that does not start: where it does, the driver's
// libraries are loaded for nothing, but a window that X11 makes is never left unguarded.
bool windowOnX11() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !display[0]) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || !driver[0]) return true;
    std::string_view rest = driver;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (sameName(name, "x11")) return true;
        if (sameName(name, "offscreen") || (sameName(name, "wayland") && waylandAnswers())) return false;
    }
    return false;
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
