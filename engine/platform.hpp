// The host contract, and what a host does besides drawing and sound.
//
// A host owns the window (or the browser's canvas, or nothing), the real clock and the
// input, and makes the engine from the parts it provides (`EngineParts`: audio,
// documents, picture sizes, text measure, this `Platform`). The desktop host
// (`engine/sdl/sdl_host.hpp`, stepped by app/main.cpp), the browser's main loop
// (web/main.cpp, which steps the same host once per animation frame) and the headless
// host (`engine/headless/headless.hpp`, stepped by a test or the scenario runner) each
// keep it.
//
// Each step, a host:
//   1. hands the engine every input event since the last step, in the order they came,
//      as touches in content points (1366 x 768, whatever the window's size) through
//      `Engine::touch`, one id per finger for as long as the finger is down; when the
//      app loses the focus or goes to the background it cancels them all
//      (`Engine::cancelTouches`). Each event goes in the frame its time falls in: after
//      the frames of step 2 that were due when it came, before the rest, so that a step
//      running several frames (after a slow drawing or a sleep) spreads the events that
//      came meanwhile over them, and a flick's moves pull before its lift lets go, as
//      at any drawing rate. Events the system stamps together, having come while the
//      host could not look (busy, or held up in its wait: the app stopped or starved of
//      the CPU, so that the wait returns later than it asked), are spread evenly over
//      the time since it last surely looked, or its last 200 ms if that is longer;
//      events stamped together while it looked came together, and go in one frame. A
//      hold inside a wait for the next input, or one shorter than the wait asked for,
//      cannot be told from input that came at once. A headless host's caller gives
//      each touch between the frames it falls between;
//   2. advances the engine by the frames of 1/30 s that real time owes it
//      (`Engine::advanceFrame`), at most a quarter second of them at once: after a
//      stall the backlog is dropped, so the game slows down for a moment instead of
//      racing (the frames of the events that came in the stall's last 200 ms are kept,
//      the busy ones before them dropped); a headless host advances virtual time by as
//      much as it is asked (`Engine::advance`);
//   3. draws only what the display reports changed since its last drawing, then shows
//      it; nothing at all when nothing looks different (a headless host draws only
//      when asked for a shot);
//   4. ends once the engine has asked to quit (`Engine::quitRequested`).
//
// A host may leave steps out while nothing is due: `Engine::idleFrames` names how many
// coming frames would change nothing (none, some, or none due until the next input);
// with no input waiting the host may sleep until the first busy frame or the next
// input, whichever comes first, and then moves the clock over the frames it slept
// through with `Engine::skipFrames` before it runs the next. Frames left out change
// nothing the child could see or hear, and the engine's clock counts them as frames
// gone by, so timers fall due at the same real time as when every frame runs.
//
// A host may assume that the engine and the game never block, sleep, read the wall
// clock or see its types: every call returns at once, having handled the input or run
// the frame to the end; a scene that a handler releases is dropped only when the
// engine's call that ran the handler returns; the engine calls back into the host only
// through the parts it was given, and only while one of its own calls runs;
// `Platform::startSeconds` is read once, when the engine is made.
//
// A host never calls game code but through the engine; never lets game code see an
// SDL, browser or file type; never calls the engine from another thread or from inside
// one of the engine's own calls (from a part the engine is calling into); and never
// moves the engine's clock by anything but whole frames.
#pragma once

#include <cstdint>

namespace engine {

// What the host does besides drawing and sound.
class Platform {
public:
    virtual ~Platform() = default;
    virtual void hideStatusBar() {}
    virtual void quit() {}
    // Whole seconds of the wall clock when the engine started; the random seed counts
    // from here.
    virtual std::int64_t startSeconds() { return 0; }
};

}  // namespace engine
