// Turns SDL's pointer and window events into the engine's touch reports, in content
// points: each finger is a touch (ids 1 and up), the left mouse button is touch 0 (its
// motion counts only while pressed). The mouse events SDL makes up from touches are
// ignored, since the fingers already report them. Losing focus or going to the
// background cancels every touch under way.
#pragma once

#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class Engine;

class SdlInput {
public:
    explicit SdlInput(Engine& engine) : engine_(engine) {}

    // `windowWidth` and `windowHeight` are the window's size in the mouse's coordinates.
    void handle(const SDL_Event& event, int windowWidth, int windowHeight);

    std::size_t fingersDown() const { return fingers_.size(); }

private:
    int idFor(std::int64_t finger);
    void cancelAll();

    Engine& engine_;
    std::map<std::int64_t, int> fingers_;
    bool mouseDown_ = false;
};

}  // namespace engine
