// The app in a browser: the desktop app's host, engine and frame, driven by the browser's
// animation frames instead of a loop that sleeps. While nothing moves the animation
// frames are paused: a touch, a key, a window event or a timer set for the first frame
// with something to do starts them again, so an idle page does no work. A hidden tab
// gets no animation frames at all: it runs no step and draws nothing until it is shown,
// and then the clock moves over the time it was away. The documents folder is kept in the
// browser's storage (see shell.js); pictures, sounds and the font come preloaded.
//
// A page or a test reads the app's state through `_gt_state` (the scenario runner's JSON
// dump), the per-frame timings through `_gt_frame_times`, the steps run through
// `_gt_steps` and the gestures' input lags through `_gt_gestures`.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/all_scenes.hpp"
#include "engine/dump.hpp"
#include "engine/sdl/input_lag.hpp"
#include "engine/sdl/sdl_host.hpp"
#include "frame/frame.hpp"

namespace {

struct App {
    engine::SdlHost host;
    frame::Frame frame;

    explicit App(engine::SdlHostOptions options) : host(std::move(options)), frame(host.engine()) {
        frame::registerAllScenes(frame);
        frame.startUp();
    }
};

App* app = nullptr;
bool firstFrameNoted = false;
std::vector<double> stepMs;      // time spent in each step since the last read
std::vector<double> intervalMs;  // time from each step to the next: the frame time seen
double lastStart = 0;
int steps = 0;  // host steps run since the start

bool paused = false;
long wakeTimer = 0;
double lastHeardOrTouched = 0;  // when a sound was last heard or an event came
bool audioAsleep = false;       // this loop suspended the page's audio context

// The page's audio context runs the mixer for ever, silence or not. After a while with
// nothing heard and nothing touched it is suspended (only when running: the page may
// hold it suspended itself, before the first touch or while hidden) and resumed as
// soon as a sound plays.
constexpr double kAudioRestMs = 2000;

void restAudio() {
    // clang-format off
    audioAsleep = EM_ASM_INT({
        const c = Module.SDL2 && Module.SDL2.audioContext;
        if (!c || c.state !== 'running') return 0;
        c.suspend();
        return 1;
    }) != 0;
    // clang-format on
}

void wakeAudio() {
    if (!audioAsleep) return;
    audioAsleep = false;
    // clang-format off
    EM_ASM({
        const c = Module.SDL2 && Module.SDL2.audioContext;
        if (c && c.state === 'suspended' && !document.hidden) c.resume();
    });
    // clang-format on
}

// Starts the animation frames again after a pause.
void wake(void* = nullptr) {
    if (wakeTimer) emscripten_clear_timeout(wakeTimer);
    wakeTimer = 0;
    if (!paused) return;
    paused = false;
    lastStart = 0;  // the pause is no frame interval
    emscripten_resume_main_loop();
}

// Every event SDL takes from the page (pointer, touch, keys, window, visibility) wakes
// the loop; it is handled in the step that follows.
int wakeOnEvent(void*, SDL_Event* event) {
    switch (event->type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_KEYDOWN:
        lastHeardOrTouched = emscripten_get_now();
        break;
    default:
        break;
    }
    wake();
    return 0;
}

// SDL stamps an event with its clock when the page's handler hands it over, which is not
// when the finger moved: the browser hands out the moves that came during a frame together,
// just before the next one (and a busy page later still), so a flick's moves would look as
// if they came at once and the host could not give each the frame it came in. The browser
// keeps each event's own time (`timeStamp`, on the clock of `performance.now()`, which SDL's
// clock runs on too): every pointer event SDL makes from it is stamped back by its age.
void keepInputTimes() {
    // clang-format off
    EM_ASM({
        Module.inputEvent = null;
        ("touchstart touchmove touchend touchcancel mousedown mousemove mouseup").split(" ").forEach(function (type) {
            window.addEventListener(type, function (e) { Module.inputEvent = e; }, {capture: true, passive: true});
        });
        // A busy page gets the moves that came during a frame as one, at the last one's
        // place and time; the pointer event that comes before it keeps them all. Each
        // finger's moves before its last, with their times and places (as fractions of
        // the canvas, as SDL gives a finger's place).
        var pointers = {};
        Module.earlierMoves = {};
        window.addEventListener("pointermove", function (e) {
            if (e.pointerType === "touch" && e.getCoalescedEvents) pointers[e.pointerId] = e.getCoalescedEvents();
        }, {capture: true, passive: true});
        window.addEventListener("touchmove", function (e) {
            var canvas = Module.canvas.getBoundingClientRect();
            Module.earlierMoves = {};
            for (var i = 0; i < e.changedTouches.length; i++) {
                var t = e.changedTouches[i];
                for (var id in pointers) {
                    var moves = pointers[id];
                    var last = moves[moves.length - 1];
                    if (!last || last.clientX !== t.clientX || last.clientY !== t.clientY) continue;
                    Module.earlierMoves[t.identifier] = moves.slice(0, -1).map(function (m) {
                        return [m.timeStamp, (m.clientX - canvas.left) / canvas.width, (m.clientY - canvas.top) / canvas.height];
                    });
                    delete pointers[id];
                    break;
                }
            }
        }, {capture: true, passive: true});
    });
    // clang-format on
}

// A page takes its input late, and a busy page later still: the lag that keeps each
// gesture's events apart as they came is chosen in engine/sdl/input_lag.hpp.
engine::InputLag inputLag;

bool isPointer(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return true;
    default:
        return false;
    }
}

// SDL's clock is `performance.now()` less the moment SDL started it, cut to whole
// milliseconds; that moment is the least difference seen between the two, which comes to
// well within a millisecond of it. An event's own time on SDL's clock is then known to the
// fraction, so that a flick's lift, which came with its last move, is stamped with it.
double sdlClockStart = 1e300;
double sdlNow() {
    const double now = emscripten_get_now();
    sdlClockStart = std::min(sdlClockStart, now - static_cast<double>(SDL_GetTicks64()));
    return now - sdlClockStart;
}

// Stamps a pointer event whose own time is `timeStamp` (on the clock of
// `performance.now()`; none when 0) and hands it on (1), or holds it (0).
int stamp(SDL_Event& event, double timeStamp) {
    const double now = sdlNow();
    // A time more than a second old is no time this page's clock knows: the stamp stays.
    const double came = timeStamp - sdlClockStart;
    const bool known = timeStamp > 0 && came <= now && came > now - 1000;
    if (inputLag.take(event, known ? came : event.common.timestamp, now)) return 1;
    // Held, it reaches no event watch: it still counts as a touch (the sound stays awake)
    // and wakes the loop.
    wakeOnEvent(nullptr, &event);
    return 0;
}

// The moves the browser merged into finger `finger`'s move under way, before it: how many,
// and each one's time, x and y (fields 0, 1, 2).
// clang-format off
EM_JS(int, earlier_move_count, (int finger), {
    var m = Module.earlierMoves[finger];
    return m ? m.length : 0;
});
EM_JS(double, earlier_move, (int finger, int k, int field), {
    var m = Module.earlierMoves[finger][k];
    return m[field];
});
EM_JS(void, forget_earlier_moves, (int finger), { delete Module.earlierMoves[finger]; });
// clang-format on

int stampWithInputTime(void*, SDL_Event* event) {
    if (!isPointer(*event)) return 1;
    if (event->type == SDL_FINGERMOTION) {
        // The moves the browser merged into this one come first, each at its time and place.
        const auto finger = static_cast<int>(event->tfinger.fingerId);
        for (int k = 0, n = earlier_move_count(finger); k < n; ++k) {
            SDL_Event move = *event;
            move.tfinger.x = static_cast<float>(earlier_move(finger, k, 1));
            move.tfinger.y = static_cast<float>(earlier_move(finger, k, 2));
            if (stamp(move, earlier_move(finger, k, 0))) SDL_PeepEvents(&move, 1, SDL_ADDEVENT, 0, 0);
        }
        forget_earlier_moves(finger);
    }
    // clang-format off
    const double timeStamp = EM_ASM_DOUBLE({
        // Only while that event is on its way (SDL's handler runs inside its dispatch).
        const e = Module.inputEvent;
        return e && e.eventPhase ? e.timeStamp : 0;
    });
    // clang-format on
    return stamp(*event, timeStamp);
}

// Hands SDL the held events whose time has come, before a step.
void releaseHeld() {
    for (SDL_Event& event : inputLag.turn(SDL_GetTicks())) SDL_PeepEvents(&event, 1, SDL_ADDEVENT, 0, 0);
}

// Where the engine's frames fall on SDL's clock, for the figures: frame k is due k / 30 s
// after a moment known to lie between the two bounds. After a step at `ticks` the frames
// due by then have run and the next has not; a backlog dropped moves the frames against
// the clock, and the bounds start over.
double gridLowMs = -1e18, gridHighMs = 1e18;
void seeFrames(double ticks) {
    const double frame = 1000.0 / 30, frames = static_cast<double>(app->host.engine().frameCount());
    const double low = ticks - (frames + 1) * frame, high = ticks - frames * frame;
    if (low > gridHighMs || high < gridLowMs) gridLowMs = -1e18, gridHighMs = 1e18;
    gridLowMs = std::max(gridLowMs, low);
    gridHighMs = std::min(gridHighMs, high);
}

// After a step with nothing moving: no animation frames until the first frame that has
// something to do, or the next event.
void sleepIfIdle() {
    const double now = emscripten_get_now();
    if (app->host.sounding()) {
        lastHeardOrTouched = now;
        wakeAudio();
    }
    double ms = app->host.idleMs();
    ms = std::min(ms, inputLag.nextDueMs() - SDL_GetTicks());
    if (ms <= 0) return;
    const double audioRestIn = lastHeardOrTouched + kAudioRestMs - now;
    if (audioRestIn <= 0) {
        if (!audioAsleep) restAudio();
    } else if (!audioAsleep) {
        // Woken once more to rest the audio then.
        ms = std::min(ms, audioRestIn);
    }
    paused = true;
    inputLag.paused();
    emscripten_pause_main_loop();
    // A timeout's time is cut to whole milliseconds, which would wake the loop just short
    // of the frame, for a step with nothing to do; so it is rounded up.
    if (ms < 1e9) wakeTimer = emscripten_set_timeout(wake, std::ceil(ms), nullptr);
}

// The window is the page's inner size; CSS stretches the canvas over it, and a resize
// gives the window the new size, so the content stays stretched over the whole page.
EM_BOOL onResize(int, const EmscriptenUiEvent* event, void*) {
    if (app && event) SDL_SetWindowSize(app->host.window(), event->windowInnerWidth, event->windowInnerHeight);
    wake();
    return false;
}

// The loop runs on the display's frames. SDL's renderer, made without vsync at the first
// step, sets the swap interval to 0, which turns the browser's main loop into zero-delay
// timeouts: steps as fast as the page can run them, in a hidden tab too.
void onAnimationFrames() {
    int mode = 0, value = 0;
    emscripten_get_main_loop_timing(&mode, &value);
    if (mode != EM_TIMING_RAF || value != 1) emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

void step() {
    const double start = emscripten_get_now();
    if (lastStart > 0) intervalMs.push_back(start - lastStart);
    lastStart = start;
    ++steps;
    releaseHeld();
    const double stepTicks = static_cast<double>(SDL_GetTicks64());
    const bool going = app->host.step();
    seeFrames(stepTicks);
    onAnimationFrames();
    if (app->host.sounding()) wakeAudio();
    stepMs.push_back(emscripten_get_now() - start);
    if (stepMs.size() > 100000) stepMs.clear();
    if (intervalMs.size() > 100000) intervalMs.clear();
    if (!firstFrameNoted) {
        firstFrameNoted = true;
        EM_ASM(Module.firstFrameMs = performance.now(););
    }
    if (!going) {
        emscripten_cancel_main_loop();
        EM_ASM(Module.appQuit = true;);
        return;
    }
    sleepIfIdle();
}

nlohmann::json summary(std::vector<double>& ms) {
    nlohmann::json out = {{"count", ms.size()}};
    if (ms.empty()) return out;
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    out["mean"] = sum / static_cast<double>(ms.size());
    out["p95"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    out["max"] = ms.back();
    ms.clear();
    return out;
}

}  // namespace

extern "C" {

// The state dump as JSON text; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* gt_state() {
    static std::string text;
    if (!app) return "null";
    // Asleep, the clock has not moved over the idle frames since; it does now.
    app->host.catchUp();
    nlohmann::json out = engine::dumpEngine(app->host.engine());
    app->frame.dumpInto(out);
    text = out.dump();
    return text.c_str();
}

// The host steps run since the start.
EMSCRIPTEN_KEEPALIVE int gt_steps() { return steps; }

// Sets progress record k to `value` after the title's reset, as the scenario runner's
// `record` line does; 0 when k is not a record of the course.
EMSCRIPTEN_KEEPALIVE int gt_set_record(int k, int value) {
    return app && app->frame.setRecord(k, std::to_string(value)) ? 1 : 0;
}

// The gestures ended since the last call, as JSON: each one's lag (the touch latency it
// cost), how late its latest event came, its events and how many came later than the lag,
// and how far after a frame its first event went in (between two bounds, in ms).
EMSCRIPTEN_KEEPALIVE const char* gt_gestures() {
    static std::string text;
    nlohmann::json out = nlohmann::json::array();
    const double frame = 1000.0 / 30;
    const auto phase = [&](double ms) { return ms - std::floor(ms / frame) * frame; };
    for (const engine::InputLag::Gesture& g : inputLag.takeGestures()) {
        const double early = phase(g.firstMs - gridHighMs);
        const double late = early + std::max(0.0, gridHighMs - gridLowMs);
        out.push_back({{"lag", g.lagMs},
                       {"worstLate", g.worstLateMs},
                       {"events", g.events},
                       {"late", g.late},
                       {"phase", {early, late}}});
    }
    text = out.dump();
    return text.c_str();
}

// The step times and the times between steps since the last call, as JSON: count, mean,
// 95th percentile and worst, in milliseconds.
EMSCRIPTEN_KEEPALIVE const char* gt_frame_times() {
    static std::string text;
    text = nlohmann::json{{"step", summary(stepMs)}, {"interval", summary(intervalMs)}}.dump();
    return text.c_str();
}

}  // extern "C"

// The loop keeps the host contract of engine/platform.hpp: one host step per animation frame.
int main() {
    try {
        engine::SdlHostOptions options;
        options.fullScreen = false;  // a page cannot go full screen without a gesture
        double width = 0, height = 0;
        width = EM_ASM_DOUBLE(return window.innerWidth;);
        height = EM_ASM_DOUBLE(return window.innerHeight;);
        options.windowWidth = std::max(320, static_cast<int>(width));
        options.windowHeight = std::max(180, static_cast<int>(height));
        options.documentsFolder = "/documents";
        options.assetFolders = {"/assets"};
        options.eventsStampedWhenTheyCame = true;
        // A finger's events alone: SDL's mouse twins of them, which the host passes over,
        // would come in the middle of a finger's held events with a time of their own.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        app = new App(std::move(options));
    } catch (const std::exception& e) {
        std::cerr << "giraffe-tables: " << e.what() << "\n";
        return 1;
    }
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, onResize);
    keepInputTimes();
    SDL_SetEventFilter(stampWithInputTime, nullptr);
    SDL_AddEventWatch(wakeOnEvent, nullptr);
    // The app lives for as long as the page; the loop never returns here.
    emscripten_set_main_loop(step, 0, 1);
    return 0;
}
