// The time each event came: its stamp, or, for events stamped together after a stretch
// in which the host could not look (busy, or held in its wait), spread evenly over that
// stretch unless the stamps are the events' own times.
#include "engine/sdl/event_times.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// The host waited in SDL's event wait from `fromMs` until `untilMs`, having asked for
// `askedMs`.
struct Wait {
    double fromMs, askedMs, untilMs;
};

struct TimesCase {
    const char* what;
    Wait wait;
    double takenMs;  // then it took the events SDL held
    std::vector<Uint32> stamps;
    std::vector<double> times;
    bool eventsStampedWhenTheyCame = false;
};

constexpr double kUntilInput = std::numeric_limits<double>::infinity();

TEST(EventTimes, StampsOrTheStretchTheHostCouldNotLookSpread) {
    constexpr double slack = engine::EventTimes::kHeldSlackMs;
    const TimesCase cases[] = {
        {"stamped apart: as stamped", {0, 100, 100}, 200, {110, 150, 190}, {110, 150, 190}},
        {"stamped together after a busy stretch: spread over it",
         {0, 100, 100},
         200,
         {200, 200, 200, 200},
         {125, 150, 175, 200}},
        {"spread from the event before them", {0, 100, 100}, 200, {120, 200, 200}, {120, 160, 200}},
        {"a millisecond apart after a busy stretch: as stamped", {0, 100, 100}, 200, {199, 200}, {199, 200}},
        {"stamped together while the host waited: as stamped", {150, kUntilInput, 200}, 201, {190, 190}, {190, 190}},
        {"stamped together as the wait ended: as stamped", {150, 60, 200}, 200, {200, 200}, {200, 200}},
        {"stamped as the wait ended, across a tick: as stamped", {150, 60, 200}, 200, {199, 200}, {199, 200}},
        {"from the future: now", {0, 100, 100}, 200, {300}, {200}},
        {"held in the wait past its time: spread from the wait's start",
         {100, 20, 200},
         200,
         {200, 200, 200, 200},
         {125, 150, 175, 200}},
        {"held, stamped up to the wait's start: as stamped", {100, 20, 200}, 200, {99, 100}, {99, 100}},
        {"held, taken across a tick: one run", {100, 20, 200}, 200, {199, 199, 200, 200}, {125, 150, 175, 200}},
        {"held longer than the host catches up: spread over the end of the hold",
         {0, 20, 1000},
         1000,
         {1000, 1000, 1000, 1000},
         {850, 900, 950, 1000}},
        {"late by no more than the slack: not held", {100, 20, 120 + slack}, 120 + slack, {130, 130}, {130, 130}},
        {"held, then busy: spread from the wait's start", {100, 20, 150}, 200, {200, 200}, {150, 200}},
        {"stamped together, each with its own time: as stamped",
         {0, 100, 100},
         200,
         {150, 200, 200},
         {150, 200, 200},
         true},
        {"held, each with its own time: as stamped", {100, 20, 200}, 200, {200, 200}, {200, 200}, true},
    };
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    for (const TimesCase& c : cases) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::EventTimes events(0, c.eventsStampedWhenTheyCame);
        events.waited(c.wait.fromMs, c.wait.askedMs, c.wait.untilMs);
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

// Stamps a millisecond apart are one run only in what is taken as a held wait ends.
TEST(EventTimes, AHoldEndsAtTheNextTake) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::EventTimes events(0);
    events.waited(100, 20, 200);
    events.take(200);
    for (const Uint32 stamp : {299, 300}) {
        SDL_Event e{};
        e.type = SDL_FINGERMOTION;
        e.common.timestamp = stamp;
        ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError();
    }
    events.take(300);
    std::vector<double> times;
    for (; !events.empty(); events.pop()) times.push_back(events.front().ms);
    EXPECT_EQ(times, (std::vector<double>{299, 300}));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
