// The app's own figures in a real window: the time from the process's start to its
// first drawn frame, the idle CPU of the title screen (and of the X server, given its
// process id), the memory of the title, the idle CPU of a scene of each kind, and the
// peak memory after a walk through every scene of the course. A developer tool: bench/app-figures.sh runs it under Xvfb.
//
// usage: app-figures [X_SERVER_PID]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/all_scenes.hpp"
#include "bench/bench_game.hpp"
#include "engine/headless/headless.hpp"
#include "engine/sdl/sdl_host.hpp"
#include "frame/frame.hpp"
#include "frame/release_lists.hpp"

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double bootSeconds() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Field 22 of /proc/PID/stat: the start, in clock ticks since boot; fields 14 and 15:
// user and system time in ticks.
std::string statField(const std::string& pid, int field) {
    std::ifstream in("/proc/" + pid + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = all.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream rest(all.substr(close + 2));
    std::string v;
    for (int i = 3; i <= field && rest >> v; ++i) {
    }
    return v;
}

double ticksToSeconds(const std::string& ticks) { return ticks.empty() ? 0 : std::stod(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK)); }

double cpuOf(const std::string& pid) { return ticksToSeconds(statField(pid, 14)) + ticksToSeconds(statField(pid, 15)); }

double statusMiB(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

void runFor(engine::SdlHost& host, double seconds) {
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    while (SDL_GetTicks64() < until && host.step()) host.waitForNextFrame();
}

// The app's CPU over `seconds` of the real loop, as a share of one core.
double idleShare(engine::SdlHost& host, double seconds) {
    const double cpu0 = processCpuSeconds();
    const Uint64 t0 = SDL_GetTicks64();
    runFor(host, seconds);
    return (processCpuSeconds() - cpu0) / (static_cast<double>(SDL_GetTicks64() - t0) / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string xServer = argc > 1 ? argv[1] : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    bench::ScratchFolder documents;
    engine::SdlHostOptions options;
    options.documentsFolder = documents.path;
    options.assetFolders = {engine::builtAssetFolder()};
    engine::SdlHost host(options);
    frame::Frame game(host.engine());
    frame::registerAllScenes(game);
    game.startUp();
    host.step();
    host.finishDrawing();
    const double firstFrame = bootSeconds() - ticksToSeconds(statField("self", 22));
    std::printf("first drawn frame after start       %.3f s\n", firstFrame);

    runFor(host, 3);  // the title settles
    const double cpu0 = processCpuSeconds(), x0 = xServer.empty() ? 0 : cpuOf(xServer);
    const Uint64 t0 = SDL_GetTicks64();
    runFor(host, 10);
    const double wall = static_cast<double>(SDL_GetTicks64() - t0) / 1000.0;
    std::printf("idle title, the app                 %.1f %% of a core\n", 100 * (processCpuSeconds() - cpu0) / wall);
    if (!xServer.empty()) std::printf("idle title, the X server            %.1f %% of a core\n", 100 * (cpuOf(xServer) - x0) / wall);
    std::printf("title, resident / not files         %.1f / %.1f MiB\n", statusMiB("VmRSS"), statusMiB("RssAnon"));

    // Every scene of the course, entered in turn as the swipe chain would, each drawn
    // for a third of a second.
    engine::Engine& e = host.engine();
    std::vector<std::string> walk = frame::gameSet();
    walk.insert(walk.end(), frame::reviewSet().begin(), frame::reviewSet().end());
    double peakFirst = 0;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        e.scenes.enter(walk[i], engine::kNoTransition);
        for (int f = 0; f < 10; ++f) {
            e.advanceFrame();
            host.render();
        }
        if (i + 1 == 5) peakFirst = statusMiB("VmHWM");
    }
    host.finishDrawing();
    std::printf("peak after the first 5 scenes       %.1f MiB\n", peakFirst);
    std::printf("peak after all %zu scenes          %.1f MiB (now %.1f resident, %.1f not files)\n", walk.size(),
                statusMiB("VmHWM"), statusMiB("VmRSS"), statusMiB("RssAnon"));
    // A scene of each kind left alone once it has settled, and the level board raised
    // over a pairs board. A court's balls drop onto its shelf and roll for some seconds
    // after it is entered; the other scenes are still after a second.
    struct IdleScene {
        const char* scene;
        double settleSeconds;
    };
    for (const IdleScene& idle : {IdleScene{"index11", 1}, IdleScene{"index31", 12}, IdleScene{"index31end", 12},
                                  IdleScene{"index713end", 1}, IdleScene{"index46", 1}}) {
        const char* scene = idle.scene;
        e.scenes.enter(scene, engine::kNoTransition);
        runFor(host, idle.settleSeconds);
        std::printf("idle %-12s                   %.1f %% of a core\n", scene, 100 * idleShare(host, 3));
    }
    e.touch(1, engine::Phase::Began, 683, 760);
    e.touch(1, engine::Phase::Moved, 683, 600);
    e.touch(1, engine::Phase::Ended, 683, 500);
    runFor(host, 1);
    std::printf("idle, the level board raised       %.1f %% of a core\n", 100 * idleShare(host, 3));
    return 0;
}
