#include "engine/sdl/sdl_host.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <future>
#include <iostream>
#include <stdexcept>

#include "engine/sdl/beside.hpp"
#include "engine/sdl/event_times.hpp"
#include "engine/sdl/fonts.hpp"
#include "engine/sdl/frame_clock.hpp"
#include "engine/sdl/gl_driver_ahead.hpp"
#include "engine/sdl/painter.hpp"
#include "engine/sdl/pictures_ahead.hpp"
#include "engine/sdl/sdl_audio.hpp"
#include "engine/sdl/sdl_input.hpp"
#include "engine/sdl/sub_present.hpp"

namespace engine {

namespace {

const char* const kOrganisation = "GiraffeTables";
const char* const kAppName = "giraffe-tables";
const char* const kWindowTitle = "Giraffe Tables";
const char* const kIconFile = "windowicon.png";

// Video drivers that open no window anybody sees.
bool drawsOffscreen(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void startVideo(bool acceptOffscreen) {
#ifndef __EMSCRIPTEN__
    // Without a runtime folder no Wayland compositor can be reached, and trying prints
    // the client library's own complaint; X11 (or the console) is the only chance left.
    // A browser has neither and draws on its canvas.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw NoWindow(std::string("no display can be reached (") + SDL_GetError() + ")");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!acceptOffscreen && drawsOffscreen(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoWindow(std::string("no display, only the ") + driver + " video driver");
    }
}

// Whether a window manager runs that can make a window full screen. Only X11 can say
// that none does (no window is named as the manager's); elsewhere the answer is yes.
bool windowManagerAnswers([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    ::Display* x = info.info.x11.display;
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &items, &after, &data) == Success &&
                       type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return named;
#else
    return true;
#endif
}

// Waits until the X server has answered every request sent so far (where the window is
// an X11 one).
void syncWithX([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) XSync(info.info.x11.display, False);
#endif
}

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
    explicit HostPlatform(SdlHost& host) : host_(host) {}
    // A window made to cover the screen without a window manager's help stays as it is.
    // A desktop has no status bar; a full-screen window already covers the panels, so
    // this only makes sure the window is (still) full screen.
    void hideStatusBar() override {
        if (host_.fullScreenByManager_ && host_.window_)
            SDL_SetWindowFullscreen(host_.window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    std::int64_t startSeconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }

private:
    SdlHost& host_;
};

SdlHost::SdlHost(SdlHostOptions options)
    : options_(std::move(options)),
      assets_(options_.assetFolders.empty() ? appAssetFolders() : options_.assetFolders),
      sizes_(assets_) {
#if defined(__GLIBC__)
    // Pictures and decoded sounds come and go by the megabyte. With a fixed threshold
    // each one gets pages of its own that go back to the system when it is freed;
    // glibc would otherwise raise the threshold after the first big free and keep the
    // memory of every scene ever shown in its heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // The threads that decode beside the main one share one heap of their own instead
    // of one each, each holding its own free pages (and none of them waits on the main
    // thread's heap while it makes the window).
    mallopt(M_ARENA_MAX, 2);
#endif
    // The font is found and opened, and the backdrop (the first frame's largest
    // picture) decoded, while the display is reached, the game starts up and the
    // window is made. Their threads start first: a thread cannot start while the
    // OpenGL driver's libraries are being loaded.
    fontsOpening_ = std::async(kBeside, [] { return std::make_unique<FontLibrary>(); });
    // In the byte order the OpenGL renderer keeps, so that making its texture is a copy.
    backdrop_ = std::make_unique<PicturesAhead>(assets_, std::vector<std::string>{Painter::kBackdropFile},
                                                SDL_PIXELFORMAT_ABGR8888);
    glDriver_ = std::make_unique<GlDriverAhead>();
    startVideo(options_.acceptOffscreenVideo);
    videoReady_ = true;
    measure_ = std::make_unique<SdlTextMeasure>([this]() -> FontLibrary& { return fonts(); });
#if defined(__EMSCRIPTEN__)
    // The page holds the audio context and rests it itself (web/main.cpp).
    audio_ = std::make_unique<SdlAudio>(assets_);
#else
    audio_ = std::make_unique<SdlAudio>(assets_, SdlAudio::kDecodedBudget, SdlAudio::Start::Later);
#endif
    documents_ = std::make_unique<FolderDocuments>(options_.documentsFolder.empty() ? appDocumentsFolder()
                                                                                    : options_.documentsFolder);
    platform_ = std::make_unique<HostPlatform>(*this);
    changes_.setPictureDifference(
        [this](const std::string& before, const std::string& after) { return openWindow().difference(before, after); });
    engine_ = std::make_unique<Engine>(EngineParts{*audio_, *documents_, sizes_, *measure_, *platform_});
    input_ = std::make_unique<SdlInput>(*engine_);
    clock_ = std::make_unique<FrameClock>();
    lastMs_ = clockMs();
    events_ = std::make_unique<EventTimes>(lastMs_, options_.eventsStampedWhenTheyCame);
}

double SdlHost::clockMs() const {
    return options_.clockMs ? options_.clockMs() : static_cast<double>(SDL_GetTicks64());
}

void SdlHost::afterFirstFrame() {
    // The window's icon waits for the first frame (sound waits for the first touch or
    // sound). Only a window manager shows an icon, and SDL keeps a copy of it for the
    // window; no icon file, no icon: the window manager's default stays.
    if (!windowManaged_) return;
    if (SDL_Surface* icon = decodePicture(assets_, kIconFile)) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

FontLibrary& SdlHost::fonts() {
    if (!fonts_) fonts_ = fontsOpening_.get();
    return *fonts_;
}

Painter& SdlHost::openWindow() {
    if (painter_) return *painter_;
    // The pictures the first drawing shows are decoded while the window and its OpenGL
    // driver are made, the slowest part of the start.
    PicturesAhead first(assets_, Painter::picturesShown(engine_->display), 0, PicturesAhead::Threads::One);
    makeWindow(options_);
    // What the renderer's driver can do is known once it has made the window's context.
    subPresent_ = std::make_unique<SubPresent>();
    painter_ = std::make_unique<Painter>(renderer_, assets_, fonts());
    for (auto& [file, backdrop] : backdrop_->take()) painter_->takeBackdrop(backdrop);
    backdrop_.reset();
    painter_->take(first);
    // The time the window took is no time the game was shown.
    lastMs_ = clockMs();
    return *painter_;
}

SdlHost::~SdlHost() {
    backdrop_.reset();
    if (fontsOpening_.valid()) fontsOpening_.wait();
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
    // Made hidden, and shown once it is known whether full screen is asked of a window
    // manager: with none to answer, SDL would wait for the answer in vain.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = options.windowWidth, h = options.windowHeight;
    SDL_DisplayMode desktop{};
    if (options.fullScreen) {
        // Made at the screen's size in its corner, so that the window covers the screen
        // even where no window manager makes it full screen (a bare X server).
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
            x = y = 0;
            w = desktop.w;
            h = desktop.h;
        }
        flags |= SDL_WINDOW_BORDERLESS;
    }
#ifdef __EMSCRIPTEN__
    // The canvas's backing store at the screen's own pixels.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    // An X server that refuses the OpenGL context a libGL without a driver asks it for
    // ends the process unless its refusals are watched; then the window is drawn in
    // software.
    const GlRefusals glRefusals(glDriver_ ? glDriver_->glxRequestCode() : 0);
    // Made for OpenGL from the start: the renderer would otherwise make the window a
    // second time (and wait for the window manager twice). A driver without OpenGL gets
    // a plain window and a software renderer.
    window_ = SDL_CreateWindow(kWindowTitle, x, y, w, h, flags | SDL_WINDOW_OPENGL);
    if (!window_) window_ = SDL_CreateWindow(kWindowTitle, x, y, w, h, flags);
    if (!window_) throw NoWindow(SDL_GetError());
    windowManaged_ = windowManagerAnswers(window_);
    fullScreenByManager_ = options.fullScreen && windowManaged_;
    if (fullScreenByManager_) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);

    // SDL's software renderer is far too slow for rotated pictures; it is only the
    // last resort.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        if (glRefusals.count() > 0)
            std::cerr << "no OpenGL driver could be loaded; drawing in software\n";
        else
            std::cerr << "no accelerated renderer (" << SDL_GetError() << "); drawing in software\n";
#ifdef __EMSCRIPTEN__
        // The software renderer draws at the window's size in points: on a canvas at the
        // screen's own pixels its picture would fill one corner. The canvas is made again
        // at the page's size in points, and stretched as before.
        SDL_DestroyWindow(window_);
        window_ = SDL_CreateWindow(kWindowTitle, x, y, w, h, flags & ~SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) throw NoWindow(SDL_GetError());
#endif
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    // Refusals still on their way arrive while they are watched.
    syncWithX(window_);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;

    if (!options.hidden) SDL_ShowWindow(window_);
}

bool SdlHost::makeContentTexture() {
    if (content_ || noContentTexture_) return content_ != nullptr;
    content_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                 static_cast<int>(kContentWidth), static_cast<int>(kContentHeight));
    if (content_)
        SDL_SetTextureBlendMode(content_, SDL_BLENDMODE_NONE);
    else {
        noContentTexture_ = true;
        std::cerr << "no content texture (" << SDL_GetError() << "); drawing straight to the window\n";
    }
    canvasCurrent_ = false;
    return content_ != nullptr;
}

std::string SdlHost::rendererName() {
    openWindow();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return {};
    return info.name;
}

bool SdlHost::accelerated() {
    openWindow();
    return accelerated_;
}

SDL_Window* SdlHost::window() {
    openWindow();
    return window_;
}

SDL_Renderer* SdlHost::renderer() {
    openWindow();
    return renderer_;
}

bool SdlHost::sounding() const { return audio_ && audio_->sounding(); }

bool SdlHost::soundDeviceOpen() const { return audio_ && audio_->deviceOpen(); }

bool SdlHost::quitting() const { return sdlQuit_ || (engine_ && engine_->quitRequested()); }

bool SdlHost::step() {
    openWindow();
    const double now = clockMs();
    events_->take(now);
    clock_->add(now - lastMs_);
    lastMs_ = now;
    // Each event comes after the frames that were due when it came and before the rest,
    // so that a turn running several frames (after a slow drawing, or a sleep) hands a
    // flick's moves to the frames they came in, each pulling before the lift lets go.
    int budget = FrameClock::kMaxCatchUp;
    int frames = 0;
    bool handled = false;
    if (!events_->empty()) {
        // After a stall too long to catch up, the busy frames early in it are cut short,
        // not those of the events that came at its end: the frames of the events in its
        // last part are kept back from the catch-up limit (a run held up in a stall is
        // spread over no more than that part, see EventTimes).
        const double after = std::min(now - events_->front().ms, EventTimes::kMostSpreadMs);
        const int kept = std::min(budget, static_cast<int>(std::ceil(after / FrameClock::kFrameMs)));
        int early = budget - kept;
        frames += clock_->play(*engine_, false, after, early);
        budget = kept + early;
    }
    for (; !quitting() && !events_->empty(); events_->pop()) {
        const TimedEvent& timed = events_->front();
        const SDL_Event& event = timed.event;
        frames += clock_->play(*engine_, false, now - timed.ms, budget);
        if (quitting()) break;
        handled = true;
        if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING) {
            sdlQuit_ = true;
            break;
        }
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            // The kept copy of the content area is gone with the renderer's textures.
            canvasCurrent_ = backCurrent_ = false;
            changes_.invalidate();
        } else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                     event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            // Uncovered or resized: the window's picture must be whole again.
            changes_.invalidate();
        }
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN) {
            // A touch is likely to sound, at once or when it lifts.
            audio_->wake();
            lastHeardMs_ = SDL_GetTicks64();
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        input_->handle(event, w, h);
    }
    if (!quitting()) frames += clock_->play(*engine_, false, 0, budget);
    if (quitting()) return false;
    // A touch may change what is shown before any frame runs.
    const bool first = !drawnOnce_;
    if (frames > 0 || handled || first) render();
    if (first) afterFirstFrame();
    // Heard, or just opened for the sounds to come.
    if (audio_->sounding() || (audio_->deviceOpen() && !audioWasOpen_)) lastHeardMs_ = SDL_GetTicks64();
    audioWasOpen_ = audio_->deviceOpen();
    return true;
}

bool SdlHost::render() {
    openWindow();
    const std::vector<Box>& areas = changes_.collect(engine_->display);
    if (areas.empty()) return false;
    draw(areas, changes_.wholeArea());
    present();
    return true;
}

void SdlHost::compose() {
    openWindow();
    changes_.invalidate();
    draw(changes_.collect(engine_->display), true);
}

void SdlHost::present() {
    openWindow();
    if (subPresent_->available()) {
        // Only the drawn areas go to the window; the back buffer keeps the whole picture.
        SDL_RenderFlush(renderer_);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        subPresent_->copy(drawnAreas_, w, h);
        return;
    }
    SDL_RenderPresent(renderer_);
    // What a swapped back buffer holds is not defined.
    backCurrent_ = false;
}

void SdlHost::finishDrawing() {
    openWindow();
    // Reading a pixel back cannot complete before the drawing before it has.
    Uint32 pixel = 0;
    SDL_Rect r{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
}

void SdlHost::draw(const std::vector<Box>& areas, bool whole) {
    drawnOnce_ = true;
    // SDL's software renderer clips scaled pictures by whole source pixels, so a part
    // drawn on its own would not match the whole; it always draws whole frames.
    if (!accelerated_) whole = true;
    const Display& display = engine_->display;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Box window{0, 0, static_cast<double>(w), static_cast<double>(h)};
    drawnAreas_.assign(1, window);
    const bool contentSized = w == static_cast<int>(kContentWidth) && h == static_cast<int>(kContentHeight);
    const bool partOnBack = !whole && backCurrent_ && subPresent_->available();
    if (!contentSized) {
        // Drawn straight at the window's size, stretched over it, never letterboxed:
        // each picture is sampled once and texts are made at the size they are shown.
        const double sx = w / kContentWidth, sy = h / kContentHeight;
        SDL_RenderSetScale(renderer_, static_cast<float>(sx), static_cast<float>(sy));
        painter_->setTextScale(std::max(sx, sy));
        if (partOnBack) {
            painter_->paint(display, areas);
            drawnAreas_.clear();
            for (const Box& a : areas) {
                drawnAreas_.push_back(Box{std::floor(a.left * sx), std::floor(a.top * sy), std::ceil(a.right * sx),
                                          std::ceil(a.bottom * sy)});
            }
        } else {
            painter_->paint(display);
        }
        SDL_RenderSetScale(renderer_, 1, 1);
        painter_->setTextScale(1);
        canvasCurrent_ = false;
        backCurrent_ = true;
        return;
    }
    // The window is the content's size: drawn straight onto it, over the kept back
    // buffer inside the changed areas where it can be shown in part, otherwise whole,
    // in one pass.
    if (partOnBack) {
        painter_->paint(display, areas);
        drawnAreas_ = areas;
        return;
    }
    // A part alone, where the window can only be shown whole, is drawn on a kept copy
    // of the content area, made the first time it is needed, and the copy put on the
    // window.
    if (whole || subPresent_->available() || !makeContentTexture()) {
        // The kept copy falls behind; it is drawn whole the next time it is needed.
        painter_->paint(display);
        canvasCurrent_ = false;
        backCurrent_ = true;
        return;
    }
    SDL_SetRenderTarget(renderer_, content_);
    if (!canvasCurrent_)
        painter_->paint(display);
    else
        painter_->paint(display, areas);
    canvasCurrent_ = true;
    SDL_SetRenderTarget(renderer_, nullptr);
    // Copied, not blended, and not smoothed: it is not stretched at all.
    SDL_SetTextureScaleMode(content_, SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, content_, nullptr, nullptr);
    backCurrent_ = true;
}

double SdlHost::msSinceStep() const { return clockMs() - lastMs_; }

double SdlHost::idleMs() const {
    const std::int64_t idle = engine_->idleFrames();
    if (idle == 0) return 0;
    if (idle == Engine::kNothingDue) return std::numeric_limits<double>::infinity();
    return std::max(0.0, clock_->msUntilNext() - msSinceStep() + static_cast<double>(idle) * FrameClock::kFrameMs);
}

void SdlHost::catchUp() {
    const double now = clockMs();
    clock_->add(now - lastMs_);
    lastMs_ = now;
    clock_->play(*engine_, true);
}

void SdlHost::waitForNextFrame(double maxMs) {
    const double idle = idleMs();
    if (idle == 0) {
        // Something moves: the next frame comes on time, and input waits for it, taken
        // from SDL as it comes so that it is stamped with the time it came.
        // The wait is rounded up to the whole millisecond SDL counts in: rounded down, it
        // would wake short of the frame and spin through the rest of it, step after step.
        const double until = clockMs() + std::min(clock_->msUntilNext() - msSinceStep(), maxMs);
        events_->take(clockMs());
        for (double ms = until - clockMs(); ms > 0; ms = until - clockMs())
            if (waitForEvent(std::ceil(ms))) events_->take(clockMs());
        return;
    }
    // Nothing moves: asleep in the event wait until a touch, a window event or the
    // first frame that has something to do, the sound device closed once nothing has
    // been heard or touched for a while (it would mix silence all the time).
    double ms = std::min(idle, maxMs);
#if !defined(__EMSCRIPTEN__)
    if (audio_->deviceOpen()) {
        const std::uint64_t now = SDL_GetTicks64();
        if (audio_->sounding()) lastHeardMs_ = now;
        const std::uint64_t restAt = lastHeardMs_ + kAudioRestMs;
        if (now >= restAt) {
            audio_->rest();
            audioWasOpen_ = false;
        } else {
            ms = std::min(ms, static_cast<double>(restAt - now));
        }
    }
#endif
#if defined(__GLIBC__)
    // What decoding and scene changes freed goes back to the system before a sleep, at
    // most now and then: the heap would otherwise keep its free pages.
    const std::uint64_t now = SDL_GetTicks64();
    if (painter_ && painter_->churn() != churnAtTrim_ && now >= lastTrimMs_ + kTrimEveryMs) {
        lastTrimMs_ = now;
        churnAtTrim_ = painter_->churn();
        malloc_trim(0);
    }
#endif
    // Input that came while the host was busy is handled at once.
    events_->take(clockMs());
    if (!events_->empty() || !(ms > 0)) return;
    waitForEvent(ms > static_cast<double>(INT32_MAX) ? std::numeric_limits<double>::infinity() : std::ceil(ms));
}

bool SdlHost::waitForEvent(double ms) {
    const double from = clockMs();
    const int timeout = std::isinf(ms) ? -1 : static_cast<int>(ms);
    const bool came = options_.eventWait ? options_.eventWait(timeout) : SDL_WaitEventTimeout(nullptr, timeout) == 1;
    // What came during the wait is stamped with the time it came, unless the wait was
    // held (the process stopped, or starved of the CPU): what came in the hold is stamped
    // when it ended, and spread back over it.
    events_->waited(from, ms, clockMs());
    return came;
}

}  // namespace engine
