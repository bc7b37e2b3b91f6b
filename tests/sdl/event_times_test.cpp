// The time each event came: its stamp, or, for events stamped together after a busy
// stretch, spread evenly over that stretch unless the stamps are the events' own times.
#include "engine/sdl/event_times.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TimesCase {
    const char* what;
    double lookedMs;  // the host was last in SDL's wait, or taking events, then
    double takenMs;
    std::vector<Uint32> stamps;
    std::vector<double> times;
    bool ownTimes = false;  // each stamp is the time the event came
};

TEST(EventTimes, StampsOrTheBusyStretchSpread) {
    const TimesCase cases[] = {
        {"stamped apart: as stamped", 100, 200, {110, 150, 190}, {110, 150, 190}},
        {"stamped together after a busy stretch: spread over it", 100, 200, {200, 200, 200, 200}, {125, 150, 175, 200}},
        {"stamped together while the host waited: as stamped", 200, 201, {190, 190}, {190, 190}},
        {"spread from the event before them", 100, 200, {120, 200, 200}, {120, 160, 200}},
        {"from the future: now", 100, 200, {300}, {200}},
        {"stamped together, each with its own time: as stamped", 100, 200, {150, 200, 200}, {150, 200, 200}, true},
    };
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    for (const TimesCase& c : cases) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::EventTimes events(0, c.ownTimes);
        events.looked(c.lookedMs);
        for (const Uint32 stamp : c.stamps) {
            SDL_Event e{};
            e.type = SDL_FINGERMOTION;
            e.common.timestamp = stamp;
            ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError();
        }
        events.take(c.takenMs);
        std::vector<double> times;
        for (; !events.empty(); events.pop()) times.push_back(events.front().ms);
        EXPECT_EQ(times, c.times) << c.what;
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
