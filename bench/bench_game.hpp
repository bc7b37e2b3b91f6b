// What every benchmark needs: an SDL host in a hidden window and, for the game's own
// frames, the whole game started on it exactly as the app starts it.
#pragma once

#include <memory>
#include <string>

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

// The game on an SDL host, after start-up (title scene on its way).
struct BenchGame {
    BenchGame();
    ScratchFolder documents;
    engine::SdlHost host;
    frame::Frame game;
};

}  // namespace bench
