/*
 * Builds the hidden SDL host that the benchmarks draw on and turns their frame times into
 * percentiles. BenchGame makes its scratch folder first, then the host that is given that folder
 * for documents, then the game on the host's engine; destruction runs the other way, so the folder
 * goes last. A timed frame advances the engine, renders, then waits for the drawing to finish.
 */
#include "bench/bench_game.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/all_scenes.hpp"
#include "engine/headless/headless.hpp"

namespace bench {

void prepareBenchVideo() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "giraffe-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ec);
}

engine::SdlHostOptions benchHostOptions(const std::string& documentsFolder) {
    prepareBenchVideo();
    engine::SdlHostOptions options;
    options.fullScreen = false;
    options.hidden = true;
    options.acceptOffscreenVideo = true;
    options.documentsFolder = documentsFolder;
    // The bench sits in its own folder of the build, not beside the generated assets.
    options.assetFolders = {engine::builtAssetFolder()};
    return options;
}

void finishDrawing(engine::SdlHost& host) { host.finishDrawing(); }

void updateAndDraw(engine::SdlHost& host) {
    host.engine().advanceFrame();
    host.render();
    finishDrawing(host);
}

void FrameTimes::report(benchmark::State& state) {
    if (ms_.empty()) return;
    std::sort(ms_.begin(), ms_.end());
    auto at = [this](double q) {
        // With 90 sorted times, 0.50 picks index 45 and 0.99 picks index 89 (89.1 cut down).
        return ms_[std::min(ms_.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms_.size())))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
}

BenchGame::BenchGame() : host(benchHostOptions(documents.path)), game(host.engine()) {
    frame::registerAllScenes(game);
    game.startUp();
}

void BenchGame::enter(const std::string& scene) {
    engine::Engine& e = host.engine();
    e.advance(200);
    e.scenes.enter(scene, engine::kNoTransition);
    e.advance(100);
}

}  // namespace bench
