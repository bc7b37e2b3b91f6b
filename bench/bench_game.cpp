#include "bench_game.hpp"

#include "engine/headless/headless.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace bench {

void prepareBenchVideo() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "giraffe-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

engine::SdlHostOptions benchHostOptions(const std::string& documentsFolder) {
    prepareBenchVideo();
    engine::SdlHostOptions options;
    options.fullScreen = false;
    options.hidden = true;
    options.documentsFolder = documentsFolder;
    // The bench sits in its own folder of the build, not beside the generated assets.
    options.assetFolders = {engine::builtAssetFolder()};
    return options;
}

void finishDrawing(engine::SdlHost& host) {
    // Reading a pixel back cannot complete before the drawing before it has.
    SDL_SetRenderTarget(host.renderer(), host.contentTexture());
    Uint32 pixel = 0;
    SDL_Rect r{0, 0, 1, 1};
    SDL_RenderReadPixels(host.renderer(), &r, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
    SDL_SetRenderTarget(host.renderer(), nullptr);
}

void updateAndDraw(engine::SdlHost& host) {
    host.engine().advanceFrame();
    host.render();
    finishDrawing(host);
}

BenchGame::BenchGame() : host(benchHostOptions(documents.path)), game(host.engine()) {
    frame::registerAllScenes(game);
    game.startUp();
}

}  // namespace bench
