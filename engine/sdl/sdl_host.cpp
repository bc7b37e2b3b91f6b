#include "sdl_host.hpp"

#include <SDL.h>

#include <ctime>
#include <iostream>
#include <stdexcept>

#include "fonts.hpp"
#include "frame_clock.hpp"
#include "painter.hpp"
#include "sdl_audio.hpp"
#include "sdl_input.hpp"

namespace engine {

namespace {

const char* const kOrganisation = "GiraffeTables";
const char* const kAppName = "giraffe-tables";
const char* const kWindowTitle = "Giraffe Tables";

std::string basePath() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string path(base);
    SDL_free(base);
    return path;
}

}  // namespace

std::vector<std::string> appAssetFolders() { return {assetFolderBeside(basePath())}; }

std::string appDocumentsFolder() {
    if (char* pref = SDL_GetPrefPath(kOrganisation, kAppName)) {
        std::string folder(pref);
        SDL_free(pref);
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    }
    // Never beside the app: that folder may be shared, or the app's own install.
    std::cerr << "cannot make the documents folder (" << SDL_GetError() << "); progress is not saved\n";
    return {};
}

// Status bar, quitting and the wall clock, as far as a desktop has them.
class SdlHost::HostPlatform : public Platform {
public:
    HostPlatform(SdlHost& host, bool fullScreen) : host_(host), fullScreen_(fullScreen) {}
    // A desktop has no status bar; a full-screen window already covers the panels, so
    // this only makes sure the window is (still) full screen.
    void hideStatusBar() override {
        if (fullScreen_ && host_.window_) SDL_SetWindowFullscreen(host_.window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    std::int64_t startSeconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }

private:
    SdlHost& host_;
    bool fullScreen_;
};

SdlHost::SdlHost(SdlHostOptions options)
    : assets_(options.assetFolders.empty() ? appAssetFolders() : options.assetFolders), sizes_(assets_) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL cannot start: ") + SDL_GetError());
    videoReady_ = true;
    try {
        makeWindow(options);
    } catch (...) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    fonts_ = std::make_unique<FontLibrary>();
    measure_ = std::make_unique<SdlTextMeasure>(*fonts_);
    audio_ = std::make_unique<SdlAudio>(assets_);
    documents_ = std::make_unique<FolderDocuments>(options.documentsFolder.empty() ? appDocumentsFolder() : options.documentsFolder);
    platform_ = std::make_unique<HostPlatform>(*this, options.fullScreen);
    painter_ = std::make_unique<Painter>(renderer_, assets_, *fonts_);
    engine_ = std::make_unique<Engine>(EngineParts{*audio_, *documents_, sizes_, *measure_, *platform_});
    input_ = std::make_unique<SdlInput>(*engine_);
    clock_ = std::make_unique<FrameClock>();
    lastTicks_ = SDL_GetPerformanceCounter();
}

SdlHost::~SdlHost() {
    // The engine (and every scene it holds) goes before the parts it speaks to.
    input_.reset();
    engine_.reset();
    painter_.reset();
    audio_.reset();
    measure_.reset();
    fonts_.reset();
    if (content_) SDL_DestroyTexture(content_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlHost::makeWindow(const SdlHostOptions& options) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    Uint32 flags = options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = options.windowWidth, h = options.windowHeight;
    SDL_DisplayMode desktop{};
    if (options.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the screen's size in its corner, so that the window covers the screen
        // even where no window manager makes it full screen (a bare X server).
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
            x = y = 0;
            w = desktop.w;
            h = desktop.h;
        }
    }
    window_ = SDL_CreateWindow(kWindowTitle, x, y, w, h, flags);
    if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());

    // SDL's software renderer is far too slow for rotated pictures; it is only the
    // last resort.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        std::cerr << "no accelerated renderer (" << SDL_GetError() << "); drawing in software\n";
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;

    content_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, static_cast<int>(kContentWidth),
                                 static_cast<int>(kContentHeight));
    if (!content_) std::cerr << "no content texture (" << SDL_GetError() << "); drawing straight to the window\n";
}

std::string SdlHost::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return {};
    return info.name;
}

bool SdlHost::quitting() const { return sdlQuit_ || (engine_ && engine_->quitRequested()); }

bool SdlHost::step() {
    SDL_Event event;
    while (!quitting() && SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING) {
            sdlQuit_ = true;
            break;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        input_->handle(event, w, h);
    }
    const std::uint64_t ticks = SDL_GetPerformanceCounter();
    const double elapsedMs = static_cast<double>(ticks - lastTicks_) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTicks_ = ticks;
    const int frames = clock_->framesDue(elapsedMs);
    for (int i = 0; i < frames && !quitting(); ++i) engine_->advanceFrame();
    if (quitting()) return false;
    if (frames > 0 || !drawnOnce_) render();
    return true;
}

void SdlHost::render() {
    compose();
    present();
}

void SdlHost::present() { SDL_RenderPresent(renderer_); }

void SdlHost::compose() {
    drawnOnce_ = true;
    if (content_) {
        SDL_SetRenderTarget(renderer_, content_);
        painter_->paint(engine_->display);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // Stretched over the whole window, never letterboxed.
        SDL_RenderCopy(renderer_, content_, nullptr, nullptr);
    } else {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_RenderSetScale(renderer_, static_cast<float>(w / kContentWidth), static_cast<float>(h / kContentHeight));
        painter_->paint(engine_->display);
        SDL_RenderSetScale(renderer_, 1, 1);
    }
}

void SdlHost::waitForNextFrame() {
    const double sinceStep =
        static_cast<double>(SDL_GetPerformanceCounter() - lastTicks_) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    const double ms = clock_->msUntilNext() - sinceStep;
    if (ms >= 1) SDL_Delay(static_cast<Uint32>(ms));
}

}  // namespace engine
