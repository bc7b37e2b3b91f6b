// SDL's pointer and window events as the engine's touches, in content points.
#include "engine/sdl/sdl_input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/headless/headless.hpp"

namespace {

using engine::Phase;

// One touch as the stage listener reported it, in content points. Equality compares the
// coordinates exactly, which holds because the events below are chosen so that scaling them gives
// exact doubles such as 341.5.
struct Seen {
    int id;
    Phase phase;
    double x, y;
    bool operator==(const Seen& o) const { return id == o.id && phase == o.phase && x == o.x && y == o.y; }
};

// Lets gtest print a failed comparison as readable touches; the phase appears as its enum number.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{" << s.id << ", " << static_cast<int>(s.phase) << ", " << s.x << ", " << s.y << "}";
}

// Positions are whole window points, not yet content points. A `which` of 0 passes for a real
// mouse; SDL_TOUCH_MOUSEID marks an event SDL derived from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so the expected content point
// is x * 1366, y * 768, whatever the window's size.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // The listener captures `this` and only appends, so `seen` keeps the touches in the order they
    // were delivered until a test clears it.
    SdlInputTest() : input(host.engine) {
        host.engine.input.setStageListener([this](const engine::Touch& t) {
            seen.push_back({t.id, t.phase, t.x, t.y});
        });
    }
    // A window twice the content's size: window points halve.
    void send(const SDL_Event& e) { input.handle(e, 2732, 1536); }

    // Declared before `input`, whose initialiser takes the host's engine: members are built in
    // this order.
    engine::HeadlessHost host;
    engine::SdlInput input;
    std::vector<Seen> seen;
};

// The press at window point (200, 400) must arrive as content point (100, 200). Motion counts only
// between press and release, so the moves before and after leave no entry.
TEST_F(SdlInputTest, LeftMouseButtonIsTouchZero) {
    send(mouseMotion(100, 100));  // not pressed: no touch
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 200, 400));
    send(mouseMotion(300, 500));
    send(mouseButton(SDL_MOUSEBUTTONUP, 400, 600));
    send(mouseMotion(500, 700));
    // With the left button already up, a press of the right one must add nothing.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    const std::vector<Seen> expected = {
        {0, Phase::Began, 100, 200}, {0, Phase::Moved, 150, 250}, {0, Phase::Ended, 200, 300}};
    EXPECT_EQ(seen, expected);
}

// SDL also sends mouse events for a finger, at the same place: 1366, 768 is the middle of the 2732
// x 1536 window. Were they not dropped, one tap would show up as touch 1 and touch 0 together.
TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreIgnored) {
    send(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 1366, 768, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    send(mouseMotion(1400, 800, SDL_TOUCH_MOUSEID));
    send(finger(SDL_FINGERUP, 77, 0.25f, 0.75f));
    send(mouseButton(SDL_MOUSEBUTTONUP, 683, 1152, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    const std::vector<Seen> expected = {{1, Phase::Began, 683, 384}, {1, Phase::Ended, 341.5, 576}};
    EXPECT_EQ(seen, expected);
}

// SDL's finger ids can be any number; the touches must come out as 1, 2 and so on, since 0 belongs
// to the mouse.
TEST_F(SdlInputTest, FingersGetSmallIdsThatAreReused) {
    host.engine.input.enableMultitouch();
    send(finger(SDL_FINGERDOWN, 1001, 0, 0));
    send(finger(SDL_FINGERDOWN, 1002, 1, 1));
    send(finger(SDL_FINGERMOTION, 1002, 0.5f, 1));
    send(finger(SDL_FINGERUP, 1001, 0, 0));
    send(finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f));    // takes the freed id 1
    send(finger(SDL_FINGERMOTION, 9999, 0.5f, 0.5f));  // never went down
    const std::vector<Seen> expected = {{1, Phase::Began, 0, 0},
                                        {2, Phase::Began, 1366, 768},
                                        {2, Phase::Moved, 683, 768},
                                        {1, Phase::Ended, 0, 0},
                                        {1, Phase::Began, 683, 384}};
    EXPECT_EQ(seen, expected);
}

TEST_F(SdlInputTest, LosingFocusCancelsEveryTouch) {
    host.engine.input.enableMultitouch();
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 200, 200));
    send(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    // Drops the two Began entries, so the count of 2 below can only be the cancellations.
    seen.clear();
    send(focusLost());
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) EXPECT_EQ(s.phase, Phase::Cancelled);
    EXPECT_EQ(input.fingersDown(), 0u);
    // What the cancelled touches do afterwards is no longer a touch.
    seen.clear();
    send(mouseMotion(300, 300));
    send(mouseButton(SDL_MOUSEBUTTONUP, 300, 300));
    send(finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    EXPECT_TRUE(seen.empty());

    // Entering the background must cancel too. `seen` is empty at this point, so the two entries
    // are the new finger's Began and its Cancelled.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    send(finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f));
    send(background);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back().phase, Phase::Cancelled);
}

}  // namespace
