// The desktop host: a full-screen window with an accelerated renderer, SDL_mixer
// audio, the real font, the documents folder and an engine wired to them.
//
// The loop is one call per turn, `step()`, which handles the pending events, runs the
// frames owed to real time (fixed steps of 1/30 s) and draws; a desktop main calls it
// in a loop and sleeps in between, a browser build calls it once per animation frame.
// Frames in which nothing would change are not run: the engine's clock is moved over
// them, and while nothing moves and nothing is due the desktop loop sleeps in the event
// wait (`waitForNextFrame`). Tests and benchmarks make their own hosts with a hidden
// window.
//
// Drawing costs battery, so only what changed is drawn: a frame in which no shown
// object looks different is neither drawn nor shown, and a small change (a looping
// picture) is drawn inside its own box only. That box is drawn over the window's kept
// back buffer and only it is shown, where the driver can show part of a window (see
// sub_present.hpp); elsewhere, on a window of the content's size, it is drawn on a kept
// copy of the content area, which is then put on the window. Everything else is drawn
// straight onto the window in one pass, at the window's own size (stretched, each
// picture sampled once, texts made at the size they are shown).
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/display_changes.hpp"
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
class SubPresent;
class GlDriverAhead;
class PicturesAhead;
class EventTimes;

struct SdlHostOptions {
    bool fullScreen = true;
    bool hidden = false;  // a window never shown (benchmarks, tests)
    // SDL's offscreen and dummy video drivers draw where nobody sees; only tests and
    // benchmarks accept them. The app without a display stops at once instead.
    bool acceptOffscreenVideo = false;
    int windowWidth = 1366, windowHeight = 768;  // when not full screen
    std::string documentsFolder;                 // empty: the app's private folder
    std::vector<std::string> assetFolders;       // empty: "assets" beside the binary
    // Real time in ms, on the clock SDL stamps its events with (SDL_GetTicks); empty:
    // that clock. Tests drive the host with a clock of their own, and events stamped on it.
    std::function<double()> clockMs;
    // Every pointer event comes stamped with the time it came (as the browser's page
    // stamps them), not when SDL took it: events stamped together are not spread apart.
    bool eventsStampedWhenTheyCame = false;
    // SDL's event wait: waits up to the timeout in ms (forever when negative) for an
    // event, and says whether one came; empty: SDL_WaitEventTimeout. Tests stand in for
    // it to hold the host in its wait on their own clock.
    std::function<bool(int timeoutMs)> eventWait;
};

// No window can be opened: no display, one that cannot be reached, or only a video
// driver that draws where nobody sees. The message reads "cannot open a window: ...".
class NoWindow : public std::runtime_error {
public:
    explicit NoWindow(const std::string& why) : std::runtime_error("cannot open a window: " + why) {}
};

// It keeps the host contract of engine/platform.hpp.
class SdlHost {
public:
    // Throws NoWindow when no display can be reached. The window is made when first
    // needed (the first step, or anything asking for the window or its drawing), so that
    // the game has started up and the pictures it shows first are decoded while the
    // window is made; that throws NoWindow when no window can be opened,
    // std::runtime_error when every renderer fails.
    explicit SdlHost(SdlHostOptions options = {});
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Engine& engine() { return *engine_; }
    const AssetFolders& assets() const { return assets_; }
    const std::string& documentsFolder() const { return documents_->folder(); }

    // One turn of the loop: the frames due, each event handed to the engine between the
    // frames its time falls between, then drawing. False once the app quits.
    bool step();
    // Draws what changed since the last drawing and shows it; false (and nothing drawn
    // or shown) when nothing looks different.
    bool render();
    // Draws the whole of the window's next picture, changed or not, without showing it.
    void compose();
    // Shows the window's next picture.
    void present();
    // Waits until everything asked of the renderer so far is drawn (benchmarks).
    void finishDrawing();
    // Sleeps until the next frame is due, taking the input that comes meanwhile as it
    // comes; when nothing moves, until the first frame with something to do or the next
    // input, whichever comes first; never longer than `maxMs` (desktop loop only).
    void waitForNextFrame(double maxMs = std::numeric_limits<double>::infinity());
    // Real time until the first frame that has something to do: 0 while anything moves,
    // infinity when nothing is due until the next input.
    double idleMs() const;
    // Moves the engine's clock over the idle frames owed to the real time gone by.
    void catchUp();

    bool quitting() const;
    // Some sound is being heard now.
    bool sounding() const;
    // The sound device is open: not before sound is first wanted, nor while it rests.
    bool soundDeviceOpen() const;
    // After this long with nothing heard and nothing touched, the sound device closes
    // until the next sound or touch (desktop loop only; a browser page rests its own).
    static constexpr std::uint64_t kAudioRestMs = 2000;
    std::string rendererName();
    bool accelerated();
    SDL_Window* window();
    SDL_Renderer* renderer();
    // The kept copy of the content area: only made for a window of the content's size
    // that cannot be shown in part.
    SDL_Texture* contentTexture() const { return content_; }

private:
    class HostPlatform;

    // What the first frame can do without: the window's icon.
    void afterFirstFrame();
    // The font library, waiting for it if it is still being opened.
    FontLibrary& fonts();
    // Makes the window, its renderer and the painter, once; the painter.
    Painter& openWindow();
    void makeWindow(const SdlHostOptions& options);
    void draw(const std::vector<Box>& areas, bool whole);
    bool makeContentTexture();
    double msSinceStep() const;
    double clockMs() const;
    // Waits in SDL's event wait up to `ms` (whole ms, or infinity) for input; whether any came.
    bool waitForEvent(double ms);

    bool videoReady_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* content_ = nullptr;
    bool accelerated_ = false;
    bool windowManaged_ = false;        // a window manager runs (it shows the icon)
    bool fullScreenByManager_ = false;  // full screen asked of a window manager
    bool sdlQuit_ = false;
    bool drawnOnce_ = false;
    bool canvasCurrent_ = false;     // the content texture holds the latest picture
    bool noContentTexture_ = false;  // one was asked for and could not be made
    ScreenChanges changes_;
    bool backCurrent_ = false;     // the window's back buffer holds the latest picture
    std::vector<Box> drawnAreas_;  // window pixels drawn since the latest present
    std::unique_ptr<SubPresent> subPresent_;
    double lastMs_ = 0;              // the host's clock at the latest step
    std::uint64_t lastHeardMs_ = 0;  // when a sound was last heard, a touch began or the device opened
    bool audioWasOpen_ = false;
    static constexpr std::uint64_t kTrimEveryMs = 2000;
    [[maybe_unused]] std::uint64_t lastTrimMs_ = 0;   // when the heap last gave its free pages back (glibc)
    [[maybe_unused]] std::uint64_t churnAtTrim_ = 0;  // the painter's churn then

    SdlHostOptions options_;
    AssetFolders assets_;
    PngSizes sizes_;
    std::unique_ptr<GlDriverAhead> glDriver_;                 // the OpenGL driver, loading beside
    std::unique_ptr<PicturesAhead> backdrop_;                 // decoded beside, until the window is made
    std::future<std::unique_ptr<FontLibrary>> fontsOpening_;  // opened beside, until first asked for
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SdlTextMeasure> measure_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<FolderDocuments> documents_;
    std::unique_ptr<HostPlatform> platform_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<FrameClock> clock_;
    std::unique_ptr<EventTimes> events_;
};

// The app's private documents folder (SDL_GetPrefPath), made if need be. Where none can
// be made it says so on standard error and returns "": the app then plays on without
// saving, and never writes beside its binary.
std::string appDocumentsFolder();

// The folders the app's pictures and sounds are read from.
std::vector<std::string> appAssetFolders();

}  // namespace engine
