// The app's own figures in a real window, each measured from outside the process that
// is measured, beside the floor of this stack (bench/floor: a bare SDL2 window made as
// the app makes its window, one present, then asleep in SDL_WaitEvent):
//
// - in alternating runs of the app binary and the floor: the time from the start of
//   the process to its first drawn frame (seen on the X server; nine starts each), the
//   idle CPU of the first screen (the process's and the X server's) and its memory not
//   from files (three runs each);
// - in a child process that plays the game as the app does: the idle CPU of a scene of
//   each kind, reached as a child reaches it (the level board raised by its strip, the
//   row's button tapped, the giraffe walked in), and of the raised level board, each
//   once it has settled (a court's balls at rest), and the memory of a walk through
//   every scene of the course.
//
// A developer tool: bench/app-figures.sh runs it under a private Xvfb.
//
// usage: app-figures APP FLOOR [X_SERVER_PID]
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/all_scenes.hpp"
#include "bench/bench_game.hpp"
#include "engine/headless/headless.hpp"
#include "engine/sdl/sdl_host.hpp"
#include "frame/frame.hpp"
#include "frame/release_lists.hpp"
#include "tools/solver/reach.hpp"

// Last: its macros (None, Status) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kRuns = 3;       // alternating runs of the app and the floor, idle and memory read
constexpr int kStartRuns = 9;  // alternating starts, the first frame only (it varies from run to run)
constexpr double kSettleSeconds = 3;
constexpr double kIdleSeconds = 10;  // each idle CPU window

double wallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// Fields 14 and 15 of /proc/PID/stat: user and system time, in clock ticks.
double cpuOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = all.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(all.substr(close + 2));
    std::string v;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> v; ++i)
        if (i >= 14) ticks += std::stod(v);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double statusMiB(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

// The process's and the X server's CPU over `seconds`, as percent of a core.
std::pair<double, double> idlePercent(pid_t pid, pid_t xServer, double seconds) {
    const double c0 = cpuOf(pid), x0 = xServer > 0 ? cpuOf(xServer) : 0, t0 = wallSeconds();
    sleepSeconds(seconds);
    const double wall = wallSeconds() - t0;
    return {100 * (cpuOf(pid) - c0) / wall, xServer > 0 ? 100 * (cpuOf(xServer) - x0) / wall : 0};
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The top-level window of `pid`, once it is viewable; 0 until then.
Window windowOf(::Display* x, pid_t pid) {
    const Atom netPid = XInternAtom(x, "_NET_WM_PID", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, children[i], netPid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable) found = children[i];
        }
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

// Whether the window shows more than one colour (the X server's root is black, and so
// is a window nothing was drawn in), read along its middle row and column: reading the
// whole window every millisecond would keep the X server busy and slow what it measures.
bool drawn(::Display* x, Window w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(x, w, &a) || a.width <= 0 || a.height <= 0) return false;
    bool varied = false;
    unsigned long first = 0;
    bool any = false;
    const auto scan = [&](int left, int top, int width, int height) {
        XImage* image =
            XGetImage(x, w, left, top, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) return;
        for (int yy = 0; yy < height && !varied; ++yy)
            for (int xx = 0; xx < width && !varied; ++xx) {
                const unsigned long p = XGetPixel(image, xx, yy);
                if (!any) first = p, any = true;
                varied = p != first;
            }
        XDestroyImage(image);
    };
    scan(0, a.height / 2, a.width, 1);
    if (!varied) scan(a.width / 2, 0, 1, a.height);
    return varied;
}

int ignoreErrors(::Display*, XErrorEvent*) { return 0; }

struct StartFigures {
    double firstFrame = 0, idleApp = 0, idleX = 0, anon = 0;
};

// Starts `program` with the home folder `home`, waits for its first drawn frame, and
// unless `startOnly` lets it settle and reads its idle CPU and memory; then ends it.
StartFigures measureStart(const std::string& command, const std::string& home, pid_t xServer, bool startOnly) {
    const auto space = command.find(' ');
    const std::string program = command.substr(0, space);
    const std::string argument = space == std::string::npos ? std::string() : command.substr(space + 1);
    StartFigures f;
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) return f;
    const double t0 = wallSeconds();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (argument.empty())
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        else
            execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Window w = 0;
    while (wallSeconds() - t0 < 30) {
        if (!w) w = windowOf(x, pid);
        if (w && drawn(x, w)) {
            f.firstFrame = wallSeconds() - t0;
            break;
        }
        usleep(1000);
    }
    if (!startOnly) {
        sleepSeconds(kSettleSeconds);
        f.anon = statusMiB(pid, "RssAnon");
        std::tie(f.idleApp, f.idleX) = idlePercent(pid, xServer, kIdleSeconds);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(x);
    return f;
}

// The game as the app plays it, in a child process that says on `out` when it has
// settled in each scene and when the idle window it then sleeps through ends.
void playChild(int out) {
    const auto say = [out](const std::string& line) {
        const std::string l = line + "\n";
        if (write(out, l.data(), l.size()) < 0) _exit(1);
    };
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bench::ScratchFolder documents;
    engine::SdlHostOptions options;
    options.documentsFolder = documents.path;
    options.assetFolders = {engine::builtAssetFolder()};
    engine::SdlHost host(options);
    frame::Frame game(host.engine());
    frame::registerAllScenes(game);
    game.startUp();
    const auto runFor = [&host](double seconds) {
        const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
        for (Uint64 now = SDL_GetTicks64(); now < until && host.step(); now = SDL_GetTicks64())
            host.waitForNextFrame(static_cast<double>(until - SDL_GetTicks64()));
    };
    // Settled: nothing but the mascot's stride for two seconds on end (a court's balls
    // at rest), or 30 s at most.
    const auto settle = [&host, &runFor] {
        double quiet = 0;
        for (int i = 0; i < 300 && quiet < 2; ++i) {
            runFor(0.1);
            quiet = host.engine().idleFrames() > 0 || host.idleMs() > 0 ? quiet + 0.1 : 0;
        }
    };
    const auto idle = [&](const std::string& what) {
        settle();
        say("idle " + what);
        runFor(kIdleSeconds);
        say("done " + what);
    };
    engine::Engine& e = host.engine();
    // A child's first touch, on an empty corner of the title: sound starts with it, as
    // it would before any lesson.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event touch{};
        touch.type = type;
        touch.button.button = SDL_BUTTON_LEFT;
        touch.button.windowID = SDL_GetWindowID(host.window());
        touch.button.x = touch.button.y = 20;
        SDL_PushEvent(&touch);
    }
    runFor(0.5);
    // The child's hand from then on: touches to the engine as the host hands them on,
    // waits played on the host in real time.
    engine::Gestures hand(
        engine::Hand{[&e](int finger, engine::Phase phase, double x, double y) { e.touch(finger, phase, x, y); },
                     [&runFor](engine::TimeMs ms) { runFor(static_cast<double>(ms) / 1000); }});
    // A scene reached as a child reaches it: the level board raised by its strip, the
    // row's button tapped, the fade and the giraffe's walk in; then settled.
    const auto reach = [&](const std::string& scene) {
        if (!solver::tapLevelButton(hand, scene)) throw std::runtime_error("no level-board button enters " + scene);
        idle(scene);
    };
    reach("index11");
    say("memory first-visit");
    // Every scene of the course, entered in turn as the swipe chain would, each drawn
    // for a third of a second.
    std::vector<std::string> walk = frame::gameSet();
    walk.insert(walk.end(), frame::reviewSet().begin(), frame::reviewSet().end());
    for (std::size_t i = 0; i < walk.size(); ++i) {
        e.scenes.enter(walk[i], engine::kNoTransition);
        runFor(1.0 / 3);
        if (i + 1 == 5) say("memory first-5");
    }
    say("memory walk " + std::to_string(walk.size()));
    for (const char* scene : {"index11", "index31", "index31end", "index713end", "index81", "index46"}) {
        reach(scene);
        if (std::strcmp(scene, "index11") == 0) say("memory revisit");
    }
    solver::raiseLevelBoard(hand);
    idle("level-board");
    say("end");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: app-figures APP FLOOR [X_SERVER_PID]\n";
        return 2;
    }
    const std::string app = argv[1], floorTool = argv[2];
    const pid_t xServer = argc > 3 ? static_cast<pid_t>(std::atoi(argv[3])) : 0;
    XSetErrorHandler(ignoreErrors);

    // The app and the floor in turn, so that the machine's load falls on both alike. Each
    // keeps its home folder from run to run, as on a tablet: the first start of all,
    // which makes the documents, is a warm-up and not counted.
    // The floor twice: its window asks for full screen as the app asks a window manager,
    // and (bare) made as the app makes it where none runs.
    std::map<std::string, std::vector<StartFigures>> runs;
    const std::string bareFloor = floorTool + " --bare";
    bench::ScratchFolder appHome, floorHome;
    const std::map<std::string, std::string> homes{
        {app, appHome.path}, {floorTool, floorHome.path}, {bareFloor, floorHome.path}};
    std::map<std::string, std::vector<double>> starts;
    for (int i = -1; i < kStartRuns; ++i)
        for (const std::string& program : {floorTool, bareFloor, app}) {
            const StartFigures f = measureStart(program, homes.at(program), xServer, true);
            if (i >= 0) starts[program].push_back(f.firstFrame);
        }
    for (int i = 0; i < kRuns; ++i)
        for (const std::string& program : {floorTool, bareFloor, app})
            runs[program].push_back(measureStart(program, homes.at(program), xServer, false));
    const auto med = [&runs, &starts](const std::string& p, double StartFigures::*field) {
        if (field == &StartFigures::firstFrame) return median(starts[p]);
        std::vector<double> v;
        for (const StartFigures& f : runs[p]) v.push_back(f.*field);
        return median(v);
    };
    std::printf("median of %d (first frame) or %d alternating runs, after a first start   app    floor  bare floor\n",
                kStartRuns, kRuns);
    const auto row = [&](const char* what, double StartFigures::*field, const char* format) {
        std::printf("%-42s", what);
        for (const std::string* p : {&app, &floorTool, &bareFloor}) std::printf(format, med(*p, field));
        std::printf("\n");
    };
    row("first drawn frame after start (s)", &StartFigures::firstFrame, " %8.3f");
    std::printf("  the app against the floor / the bare floor  %.2f x / %.2f x\n",
                med(app, &StartFigures::firstFrame) / med(floorTool, &StartFigures::firstFrame),
                med(app, &StartFigures::firstFrame) / med(bareFloor, &StartFigures::firstFrame));
    row("idle first screen (% of a core)", &StartFigures::idleApp, " %8.2f");
    row("  the X server meanwhile", &StartFigures::idleX, " %8.2f");
    row("memory not from files, RssAnon (MiB)", &StartFigures::anon, " %8.1f");
    std::fflush(stdout);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        try {
            playChild(pipeFds[1]);
        } catch (const std::exception& ex) {
            std::cerr << "app-figures: " << ex.what() << "\n";
            _exit(1);
        }
        _exit(0);
    }
    close(pipeFds[1]);
    FILE* in = fdopen(pipeFds[0], "r");
    char buffer[256];
    double cpu0 = 0, x0 = 0, t0 = 0, firstVisit = 0;
    while (in && std::fgets(buffer, sizeof buffer, in)) {
        std::istringstream line(buffer);
        std::string word, what;
        line >> word >> what;
        if (word == "idle") {
            cpu0 = cpuOf(child), x0 = xServer > 0 ? cpuOf(xServer) : 0, t0 = wallSeconds();
        } else if (word == "done") {
            const double wall = wallSeconds() - t0;
            std::printf("idle %-12s (%% of a core)         %6.2f  (the X server %.2f)\n", what.c_str(),
                        100 * (cpuOf(child) - cpu0) / wall, xServer > 0 ? 100 * (cpuOf(xServer) - x0) / wall : 0);
        } else if (word == "memory" && what == "first-visit") {
            firstVisit = statusMiB(child, "VmRSS");
            std::printf("first lesson, first visit (MiB)       %6.1f resident\n", firstVisit);
        } else if (word == "memory" && what == "first-5") {
            std::printf("peak after the first 5 scenes (MiB)   %6.1f\n", statusMiB(child, "VmHWM"));
        } else if (word == "memory" && what == "walk") {
            std::string count;
            line >> count;
            std::printf("peak after all %s scenes (MiB)      %6.1f  (now %.1f resident)\n", count.c_str(),
                        statusMiB(child, "VmHWM"), statusMiB(child, "VmRSS"));
        } else if (word == "memory" && what == "revisit") {
            std::printf("first lesson again after it (MiB)     %6.1f resident (%+.1f)\n", statusMiB(child, "VmRSS"),
                        statusMiB(child, "VmRSS") - firstVisit);
        }
        std::fflush(stdout);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
