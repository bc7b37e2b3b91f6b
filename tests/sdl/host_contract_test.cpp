// The host contract (engine/platform.hpp) held by both hosts on one table of cases: the
// headless host with its caller as the loop, and the desktop host in a hidden window
// driven by a clock of the test's and events stamped on it, and sleeping in its event
// wait on that clock. Each case is a run of finger phases, focus losses, waits and turns
// at times of the test's clock; every touch the engine sees is noted with the frame it
// came in.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/headless/headless.hpp"
#include "engine/sdl/sdl_host.hpp"
#include "tests/sdl/hidden_host.hpp"
#include "tests/sdl/test_pictures.hpp"

namespace {

using engine::Phase;
using engine::Point;

// A host driven by the test: `ms` counts from the run's start, which falls on a frame.
class DrivenHost {
public:
    virtual ~DrivenHost() = default;
    virtual engine::Engine& engine() = 0;
    // Finger `finger` (as the system numbers it) at `p`, in content points.
    virtual void finger(double ms, int finger, Phase phase, Point p) = 0;
    virtual void focusLost(double ms) = 0;
    // At `ms` the host sleeps until its next turn, in its wait for input or the next frame.
    virtual void wait(double ms) = 0;
    // Real time has reached `ms`: the host takes its turn.
    virtual void turn(double ms) = 0;
};

// The headless host's caller is its loop: each touch between the frames its time falls
// between, and whole frames for the time gone by.
class HeadlessDriven : public DrivenHost {
public:
    engine::Engine& engine() override { return host_.engine; }
    void finger(double ms, int finger, Phase phase, Point p) override {
        runTo(ms);
        host_.engine.touch(finger, phase, p.x, p.y);
    }
    void focusLost(double ms) override {
        runTo(ms);
        host_.engine.cancelTouches();
    }
    void wait(double ms) override { runTo(ms); }
    void turn(double ms) override { runTo(ms); }

private:
    void runTo(double ms) {
        while (static_cast<double>(host_.engine.frameCount() + 1) * 1000.0 / engine::kFramesPerSecond <= ms)
            host_.engine.advanceFrame();
    }
    engine::HeadlessHost host_;
};

// The desktop host: events stamped with their times wait in SDL's queue until the
// host's turn. In its wait, the first wait for input ends at the next turn, with what
// came meanwhile stamped then, as SDL stamps what it takes as the wait ends; a wait
// asked for more time than that was woken by the input, one asked for less was held
// (the app stopped, or starved of the CPU). Any later wait runs its time out.
class SdlDriven : public DrivenHost {
public:
    SdlDriven() {
        engine::SdlHostOptions options = sdltest::hiddenWindow(documents_.path);
        options.clockMs = [this] { return now_; };
        options.eventWait = [this](int timeoutMs) {
            if (wakeAt_) {
                // What came in the wait is stamped as it ends.
                now_ = *wakeAt_;
                wakeAt_.reset();
                for (SDL_Event& e : cameInWait_) push(e, now_ - start_);
                cameInWait_.clear();
            } else {
                EXPECT_GE(timeoutMs, 0) << "a wait for input that never comes";
                now_ += std::max(0, timeoutMs);
            }
            return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
        };
        host_ = std::make_unique<engine::SdlHost>(options);
        host_->step();  // the window made: the run starts on a frame
        start_ = now_;
    }
    engine::Engine& engine() override { return host_->engine(); }
    void finger(double ms, int finger, Phase phase, Point p) override {
        SDL_Event e{};
        e.type = phase == Phase::Began ? SDL_FINGERDOWN : phase == Phase::Moved ? SDL_FINGERMOTION : SDL_FINGERUP;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 1000 + finger;
        e.tfinger.x = static_cast<float>(p.x / engine::kContentWidth);
        e.tfinger.y = static_cast<float>(p.y / engine::kContentHeight);
        push(e, ms);
    }
    void focusLost(double ms) override {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        push(e, ms);
    }
    void wait(double ms) override { waitFrom_ = start_ + ms; }
    void turn(double ms) override {
        if (waitFrom_) {
            now_ = *waitFrom_;
            waitFrom_.reset();
            wakeAt_ = start_ + ms;
            // As the app's loop runs: a wait that finds input (a window's or the sound
            // device's event) returns at once, and a step hands it over.
            for (int tries = 0; wakeAt_ && tries < 10; ++tries) {
                host_->waitForNextFrame();
                if (wakeAt_) {
                    ASSERT_TRUE(host_->step());
                }
            }
            ASSERT_FALSE(wakeAt_) << "the host never waited";
        }
        now_ = std::max(now_, start_ + ms);
        ASSERT_TRUE(host_->step());
    }

private:
    void push(SDL_Event& e, double ms) {
        if (waitFrom_) {
            cameInWait_.push_back(e);
            return;
        }
        e.common.timestamp = static_cast<Uint32>(std::llround(start_ + ms));
        ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError();
    }
    sdltest::TempFolder documents_;
    double now_ = 1e6, start_ = 0;
    std::optional<double> waitFrom_;  // the host sleeps in its wait from then until the next turn
    std::optional<double> wakeAt_;    // the wait for input ends then
    std::vector<SDL_Event> cameInWait_;
    std::unique_ptr<engine::SdlHost> host_;
};

enum class Act { Down, Move, Up, FocusLost, Wait, Turn };

struct Step {
    double ms;
    Act act;
    int finger = 0;
    Point p{};
};

// A touch as the engine saw it: the frame it came in (counted from the run's start),
// which of the case's fingers, its phase.
struct Seen {
    std::int64_t frame;
    int finger;
    Phase phase;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{frame " << s.frame << ", finger " << s.finger << ", phase " << static_cast<int>(s.phase) << "}";
}

struct ContractCase {
    const char* what;
    std::vector<Step> steps;
    std::vector<Seen> seen;
    std::int64_t frames;                       // counted at the end
    std::optional<engine::TimeMs> timerAfter;  // a timer set at the start, after this
    engine::TimeMs timerRanAt = 0;             // and when it ran, from the start
};

const ContractCase kCases[] = {
    {"touch ids: one per finger while it is down, in content points",
     {{10, Act::Down, 1, {100, 200}},
      {20, Act::Down, 2, {300, 400}},
      {40, Act::Turn},
      {50, Act::Move, 2, {310, 410}},
      {60, Act::Up, 1, {100, 200}},
      {70, Act::Down, 3, {500, 600}},
      {80, Act::Turn},
      {90, Act::Up, 2, {310, 410}},
      {95, Act::Up, 3, {500, 600}},
      {120, Act::Turn}},
     {{0, 1, Phase::Began},
      {0, 2, Phase::Began},
      {1, 2, Phase::Moved},
      {1, 1, Phase::Ended},
      {2, 3, Phase::Began},
      {2, 2, Phase::Ended},
      {2, 3, Phase::Ended}},
     3},
    {"whole frames for the time gone by",
     {{20, Act::Turn}, {50, Act::Turn}, {101, Act::Turn}, {1000, Act::Turn}},
     {},
     30},
    {"a focus loss cancels the touches under way; what they do after is no touch",
     {{10, Act::Down, 1, {100, 200}},
      {40, Act::Turn},
      {50, Act::FocusLost},
      {60, Act::Move, 1, {150, 250}},
      {70, Act::Up, 1, {150, 250}},
      {100, Act::Turn}},
     {{0, 1, Phase::Began}, {1, 1, Phase::Cancelled}},
     3},
    {"idle frames left out: a timer amid them runs at its time", {{4000, Act::Turn}}, {}, 120, 1000, 1000},
    {"events in their own frames, in one slow turn",
     {{10, Act::Down, 1, {700, 600}},
      {45, Act::Move, 1, {690, 550}},
      {80, Act::Move, 1, {680, 500}},
      {120, Act::Move, 1, {670, 450}},
      {150, Act::Up, 1, {670, 450}},
      {200, Act::Turn}},
     {{0, 1, Phase::Began}, {1, 1, Phase::Moved}, {2, 1, Phase::Moved}, {3, 1, Phase::Moved}, {4, 1, Phase::Ended}},
     6},
    {"a last move and a lift that come together while the host waits: in one frame",
     {{10, Act::Down, 1, {700, 600}},
      {40, Act::Turn},
      {40, Act::Wait},
      {50, Act::Move, 1, {690, 500}},
      {50, Act::Up, 1, {690, 500}},
      {50, Act::Turn},
      {100, Act::Turn}},
     {{0, 1, Phase::Began}, {1, 1, Phase::Moved}, {1, 1, Phase::Ended}},
     3},
    // The timer is due in the next frame: the host asks its wait for the time until it.
    // The hold is longer than the host catches up after a stall: the events are spread
    // over the end of it that the host plays.
    {"a flick that comes while the host is held in its wait: spread over the hold, in frames apart",
     {{10, Act::Down, 1, {700, 600}},
      {40, Act::Turn},
      {40, Act::Wait},
      {245, Act::Move, 1, {690, 550}},
      {285, Act::Move, 1, {680, 500}},
      {345, Act::Move, 1, {670, 450}},
      {390, Act::Up, 1, {670, 450}},
      {390, Act::Turn},
      {420, Act::Turn}},
     {{0, 1, Phase::Began}, {7, 1, Phase::Moved}, {8, 1, Phase::Moved}, {10, 1, Phase::Moved}, {11, 1, Phase::Ended}},
     12,
     50,
     66},
};

void play(DrivenHost& host, const ContractCase& c) {
    engine::Engine& e = host.engine();
    e.input.enableMultitouch();
    const std::int64_t start = e.frameCount();
    const engine::TimeMs startMs = e.now();
    // Which of the case's fingers each id stands for, while it is down: a finger is
    // known by where it went down.
    std::map<int, int> fingerOf;
    std::vector<Seen> seen;
    e.input.setStageListener([&](const engine::Touch& t) {
        int finger = -1;
        if (t.phase == Phase::Began) {
            for (const Step& s : c.steps)
                if (s.act == Act::Down && std::abs(s.p.x - t.x) < 0.01 && std::abs(s.p.y - t.y) < 0.01)
                    finger = s.finger;
            EXPECT_EQ(fingerOf.count(t.id), 0u) << c.what << ": id " << t.id << " given to two fingers held at once";
            fingerOf[t.id] = finger;
        } else if (auto it = fingerOf.find(t.id); it != fingerOf.end()) {
            finger = it->second;
            if (t.phase != Phase::Moved) fingerOf.erase(it);
        }
        seen.push_back({e.frameCount() - start, finger, t.phase});
        return true;
    });
    std::optional<engine::TimeMs> ranAt;
    if (c.timerAfter) e.after(*c.timerAfter, [&] { ranAt = e.now() - startMs; });
    for (const Step& s : c.steps) {
        switch (s.act) {
        case Act::Down:
            host.finger(s.ms, s.finger, Phase::Began, s.p);
            break;
        case Act::Move:
            host.finger(s.ms, s.finger, Phase::Moved, s.p);
            break;
        case Act::Up:
            host.finger(s.ms, s.finger, Phase::Ended, s.p);
            break;
        case Act::FocusLost:
            host.focusLost(s.ms);
            break;
        case Act::Wait:
            host.wait(s.ms);
            break;
        case Act::Turn:
            host.turn(s.ms);
            break;
        }
    }
    EXPECT_EQ(seen, c.seen) << c.what;
    EXPECT_EQ(e.frameCount() - start, c.frames) << c.what;
    EXPECT_EQ(e.now() - startMs, c.frames * 1000 / engine::kFramesPerSecond) << c.what << ": whole frames";
    if (c.timerAfter) {
        EXPECT_EQ(ranAt, c.timerRanAt) << c.what;
    }
    e.input.setStageListener({});
}

TEST(HostContract, HeadlessHost) {
    for (const ContractCase& c : kCases) {
        HeadlessDriven host;
        play(host, c);
    }
}

TEST(HostContract, SdlHost) {
    for (const ContractCase& c : kCases) {
        SdlDriven host;
        play(host, c);
    }
}

}  // namespace
