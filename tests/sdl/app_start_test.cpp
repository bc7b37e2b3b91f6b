// The app binary itself, started where no window can be opened, and where OpenGL cannot
// draw in it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/sdl/test_pictures.hpp"

namespace {

// What a command wrote on its standard output and error, and how it ended.
struct Ran {
    std::string said;
    int status = -1;
    double seconds = 0;
};

Ran run(const std::string& command) {
    Ran r;
    const auto start = std::chrono::steady_clock::now();
    FILE* out = ::popen((command + " 2>&1").c_str(), "r");
    if (!out) return r;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) r.said += buffer;
    r.status = ::pclose(out);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

// A private X server for one test, on a display number it chooses itself.
class PrivateXServer {
public:
    PrivateXServer() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1366x768x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        char c = 0;
        while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~PrivateXServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(AppStart, WithoutADisplaySaysSoInOneLineAndStopsAtOnce) {
    const std::string app = std::string(GT_BINARY_DIR) + "/giraffe-tables";
    ASSERT_TRUE(std::filesystem::exists(app)) << app;
    sdltest::TempFolder home;
    // No display, no Wayland, no runtime folder, no driver chosen: a bare console.
    const Ran ran = run("env -i HOME=" + home.path + " PATH=/usr/bin:/bin timeout 20 " + app);
    ASSERT_TRUE(WIFEXITED(ran.status)) << ran.said;
    EXPECT_EQ(WEXITSTATUS(ran.status), 1) << ran.said;
    EXPECT_LT(ran.seconds, 5.0);
    EXPECT_EQ(ran.said.rfind("cannot open a window: ", 0), 0u) << ran.said;
    EXPECT_EQ(std::count(ran.said.begin(), ran.said.end(), '\n'), 1) << ran.said;
    // Nothing was saved anywhere.
    EXPECT_TRUE(std::filesystem::is_empty(home.path));
}

// A libGL that finds no driver to load asks the X server for the context instead, and
// an X server that refuses it would end the app on a raw X error: the app draws in
// software instead, and says so in one line, however the X11 video driver comes to be
// the one SDL takes.
struct NoDriverCase {
    const char* videoDriver;  // SDL_VIDEODRIVER, none where null
    bool runtimeFolder;       // an empty XDG_RUNTIME_DIR: no Wayland compositor to reach
};
const NoDriverCase kNoDriverCases[] = {
    {nullptr, false},         // the app's own choice
    {"X11", false},           // SDL reads the name in any case
    {"wayland,x11", true},    // a list: Wayland finds no compositor, X11 is next
    {"foo,X11,dummy", true},  // a name SDL does not know is passed over
};

TEST(AppStart, WhereNoOpenGLDriverLoadsDrawsInSoftwareAndSaysSoInOneLine) {
    const std::string app = std::string(GT_BINARY_DIR) + "/giraffe-tables";
    ASSERT_TRUE(std::filesystem::exists(app)) << app;
    if (::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    PrivateXServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    for (const NoDriverCase& c : kNoDriverCases) {
        SCOPED_TRACE(c.videoDriver ? c.videoDriver : "no SDL_VIDEODRIVER");
        sdltest::TempFolder home, noDrivers, runtime;
        // libGL looks for its drivers in an empty folder. It keeps allocations past its
        // unloading, which a sanitizers' build would report as leaks at the exit.
        std::string command = "env -i HOME=" + home.path + " PATH=/usr/bin:/bin DISPLAY=" + x.display() +
                              " LIBGL_DRIVERS_PATH=" + noDrivers.path;
        if (c.videoDriver) command += std::string(" SDL_VIDEODRIVER=") + c.videoDriver;
        if (c.runtimeFolder) command += " XDG_RUNTIME_DIR=" + runtime.path;
        command += " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 4 " + app;
        const Ran ran = run(command);
        ASSERT_TRUE(WIFEXITED(ran.status)) << ran.said;
        EXPECT_EQ(WEXITSTATUS(ran.status), 124) << "the app stopped before it was stopped:\n" << ran.said;
        EXPECT_EQ(ran.said.find("X Error"), std::string::npos) << ran.said;
        // Its own lines, beside the driver loader's complaints.
        std::istringstream lines(ran.said);
        std::string line, own;
        while (std::getline(lines, line))
            if (line.rfind("libGL", 0) != 0 && line.rfind("libEGL", 0) != 0 && !line.empty()) own += line + "\n";
        EXPECT_EQ(own, "no OpenGL driver could be loaded; drawing in software\n");
    }
}

}  // namespace
