/*
 * Keeps two pieces of state, a map from SDL finger ids to engine touch ids and a flag for the held
 * mouse button, and reports only events that fit them. A press adds to the state, a motion is
 * checked against it and a release takes from it. Once cancelAll has emptied both, motions and
 * releases of pointers still held are dropped until they press again.
 */
#include "engine/sdl/sdl_input.hpp"

#include <SDL.h>

#include <set>

#include "engine/engine.hpp"
#include "engine/sdl/content_points.hpp"

namespace engine {

// With ids 1 and 3 in use the loop stops at 2, so a lifted finger's id goes to the next one down.
int SdlInput::idFor(std::int64_t finger) {
    // The smallest free id from 1, so ids stay small and stable while a finger is down.
    std::set<int> used;
    for (const auto& [f, id] : fingers_) used.insert(id);
    int id = 1;
    while (used.count(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void SdlInput::cancelAll() {
    fingers_.clear();
    mouseDown_ = false;
    engine_.cancelTouches();
}

void SdlInput::handle(const SDL_Event& event, int windowWidth, int windowHeight) {
    switch (event.type) {
    case SDL_FINGERDOWN: {
        const Point p = fingerToContent(event.tfinger.x, event.tfinger.y);
        engine_.touch(idFor(event.tfinger.fingerId), Phase::Began, p.x, p.y);
        break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto it = fingers_.find(event.tfinger.fingerId);
        if (it == fingers_.end()) break;
        const int id = it->second;
        const Point p = fingerToContent(event.tfinger.x, event.tfinger.y);
        // The id was copied out first, because erasing ends the iterator.
        if (event.type == SDL_FINGERUP) fingers_.erase(it);
        engine_.touch(id, event.type == SDL_FINGERUP ? Phase::Ended : Phase::Moved, p.x, p.y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // A release that follows cancelAll finds the flag already false and stops here, so the
        // engine gets no end for a touch it has cancelled.
        if (down == mouseDown_) break;
        mouseDown_ = down;
        const Point p = windowToContent(event.button.x, event.button.y, windowWidth, windowHeight);
        engine_.touch(0, down ? Phase::Began : Phase::Ended, p.x, p.y);
        break;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        const Point p = windowToContent(event.motion.x, event.motion.y, windowWidth, windowHeight);
        engine_.touch(0, Phase::Moved, p.x, p.y);
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAll();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        cancelAll();
        break;
    default:
        break;
    }
}

}  // namespace engine
