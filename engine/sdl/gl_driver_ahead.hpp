// The OpenGL driver's libraries, loaded beside the start. Making the first OpenGL
// window loads the driver (on Mesa: its vendor library, the DRI driver and the LLVM
// it compiles shaders with, some thirty libraries and a third of the time before the
// first frame). Loaded on a thread of its own while the display is reached and the
// game starts up, they are found ready when the window is made.
#pragma once

#include <future>
#include <string>
#include <vector>

namespace engine {

class GlDriverAhead {
public:
    // Starts loading where the window will be an X11 one; does nothing elsewhere.
    GlDriverAhead();
    // Waits for the loading, if it still runs.
    ~GlDriverAhead();
    GlDriverAhead(const GlDriverAhead&) = delete;
    GlDriverAhead& operator=(const GlDriverAhead&) = delete;

    // Whether loading was started (an X server to ask, a GL library to load).
    bool started() const { return loading_.valid(); }

    // The X server's request code of its OpenGL extension (GLX), once the loading's own
    // connection has asked it (early: before any library is loaded); 0 where loading
    // was not started or the server has none.
    int glxRequestCode();

private:
    std::promise<int> glxAsked_;
    std::shared_future<int> glx_;
    std::future<void> loading_;
};

// While one lives, an X error from a request of the OpenGL extension is counted instead
// of ending the process, as Xlib's own handler would: a libGL that finds no driver to
// load asks the X server for the context instead, which the server may refuse, and SDL
// makes such a context when it makes an OpenGL window. The window is then drawn in
// software. Every other X error goes where it went before.
class GlRefusals {
public:
    // `glxRequestCode` 0: there is nothing to watch.
    explicit GlRefusals(int glxRequestCode);
    ~GlRefusals();
    GlRefusals(const GlRefusals&) = delete;
    GlRefusals& operator=(const GlRefusals&) = delete;

    // OpenGL requests refused since this was made.
    int count() const;

private:
    bool watching_ = false;
    int before_ = 0;
};

// The file names of the libraries loaded into this process, sorted (none where that
// cannot be asked).
std::vector<std::string> loadedLibraries();

}  // namespace engine
