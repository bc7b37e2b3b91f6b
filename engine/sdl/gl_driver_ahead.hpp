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

private:
    std::future<void> loading_;
};

// The file names of the libraries loaded into this process, sorted (none where that
// cannot be asked).
std::vector<std::string> loadedLibraries();

}  // namespace engine
