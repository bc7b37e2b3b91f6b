// The desktop host: a full-screen window with an accelerated renderer, SDL_mixer
// audio, the real font, the documents folder and an engine wired to them.
//
// The loop is one call per turn, `step()`, which handles the pending events, runs the
// frames owed to real time (fixed steps of 1/30 s) and draws; a desktop main calls it
// in a loop and sleeps in between, a browser build would call it once per animation
// frame. Tests and benchmarks make their own hosts with a hidden window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;
class SdlTextMeasure;
class SdlAudio;
class Painter;
class SdlInput;
class FrameClock;

struct SdlHostOptions {
    bool fullScreen = true;
    bool hidden = false;  // a window never shown (benchmarks, tests)
    int windowWidth = 1366, windowHeight = 768;  // when not full screen
    std::string documentsFolder;                 // empty: the app's private folder
    std::vector<std::string> assetFolders;       // empty: "assets" beside the binary
};

class SdlHost {
public:
    // Throws std::runtime_error when SDL, the window or every renderer fails.
    explicit SdlHost(SdlHostOptions options = {});
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Engine& engine() { return *engine_; }
    const AssetFolders& assets() const { return assets_; }
    const std::string& documentsFolder() const { return documents_->folder(); }

    // One turn of the loop: events, the frames due, drawing. False once the app quits.
    bool step();
    // Draws the display list into the content texture and shows it over the window.
    void render();
    // The two halves of `render`: drawing the window's next picture, and showing it.
    void compose();
    void present();
    // Sleeps until the next frame is due (desktop loop only).
    void waitForNextFrame();

    bool quitting() const;
    std::string rendererName() const;
    bool accelerated() const { return accelerated_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Texture* contentTexture() const { return content_; }

private:
    class HostPlatform;

    void makeWindow(const SdlHostOptions& options);

    bool videoReady_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* content_ = nullptr;
    bool accelerated_ = false;
    bool sdlQuit_ = false;
    bool drawnOnce_ = false;
    std::uint64_t lastTicks_ = 0;

    AssetFolders assets_;
    PngSizes sizes_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SdlTextMeasure> measure_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<FolderDocuments> documents_;
    std::unique_ptr<HostPlatform> platform_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<FrameClock> clock_;
};

// The app's private documents folder (SDL_GetPrefPath), made if need be. Where none can
// be made it says so on standard error and returns "": the app then plays on without
// saving, and never writes beside its binary.
std::string appDocumentsFolder();

// The folders the app's pictures and sounds are read from.
std::vector<std::string> appAssetFolders();

}  // namespace engine
