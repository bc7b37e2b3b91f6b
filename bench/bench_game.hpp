// What every benchmark needs: an SDL host in a hidden window and, for the game's own
// frames, the whole game started on it exactly as the app starts it.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/sdl_host.hpp"
#include "frame/frame.hpp"

namespace bench {

// Picks SDL's offscreen video driver when there is no display, and its silent audio
// device, so the benchmarks run anywhere; a real display is used when there is one.
void prepareBenchVideo();

// A scratch documents folder, removed with the object.
struct ScratchFolder {
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string path;
};

// Options of a hidden, windowed host at the content's size, with the assets the build
// generated.
engine::SdlHostOptions benchHostOptions(const std::string& documentsFolder);

// Waits until the GPU has drawn everything asked of it so far, so a timing covers the
// drawing and not just the queueing of it.
void finishDrawing(engine::SdlHost& host);

// One timed frame: the engine's update, then the render, drawn to the end.
void updateAndDraw(engine::SdlHost& host);

// Times one frame per call and reports, beside the benchmark's mean, the median and
// the 99th percentile of the frames' wall time (p50_ms, p99_ms). The CPU column of a
// frame benchmark is the whole process's (the software rasteriser runs on threads of
// its own), per frame.
class FrameTimes {
public:
    template <typename F>
    void time(F&& frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    void report(benchmark::State& state);

private:
    std::vector<double> ms_;
};

// The game on an SDL host, after start-up (title scene on its way).
struct BenchGame {
    BenchGame();
    // Lets the title start, then enters `scene` at once and lets it settle a moment.
    void enter(const std::string& scene);
    ScratchFolder documents;
    engine::SdlHost host;
    frame::Frame game;
};

}  // namespace bench
