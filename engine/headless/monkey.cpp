/*
 * Plays random gestures on a running engine until the given virtual time has passed. Each round
 * draws a kind of gesture, plays it, lets up to 1.2 seconds pass and then looks for a scene change
 * that lasts too long or a touch still active. Either one ends the run with a line on the report.
 * The draws share one generator, reseeded at the start of a run, so adding or reordering a draw
 * changes what follows it.
 */
#include "engine/headless/monkey.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

int Monkey::run(TimeMs ms, Roam roam, std::ostream& report) {
    const bool stay = roam == Roam::Stay;
    const std::string scene = engine_.scenes.current();
    // The run counter makes a second run in the same scene differ from the first.
    std::vector<std::uint32_t> words{seed_, runs_++};
    for (char c : scene) words.push_back(static_cast<unsigned char>(c));
    std::seed_seq mixed(words.begin(), words.end());
    random_.seed(mixed);
    const TimeMs end = engine_.now() + ms;
    TimeMs changingSince = -1;
    auto pick = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); };
    auto chance = [&](int in) { return std::uniform_int_distribution<int>(1, in)(random_) == 1; };
    const double maxY = stay ? strips_.stayAbove : kContentHeight;
    auto from = [&](Span s) { return pick(s.lo, s.hi); };
    // Gestures called with their coordinates as arguments, so that the draws are made in
    // the order a call's arguments are.
    auto touch = [&](int finger, Phase phase, double x, double y) { gestures_.touch(finger, phase, {x, y}); };
    auto tap = [&](double x, double y) { gestures_.tap({x, y}); };
    auto swipe = [&](double x1, double y1, double x2, double y2, double span) {
        gestures_.swipe({x1, y1}, {x2, y2}, span);
    };
    // A second point for a move from (fromX, _): in stay mode never a swipe's length to the left.
    auto toX = [&](double fromX) {
        // With stayLeftMost at 100, a move from 300 ends at 200 or further right.
        return stay ? pick(std::max(0.0, fromX - strips_.stayLeftMost), kContentWidth) : pick(0, kContentWidth);
    };
    while (engine_.now() < end) {
        // Stay draws 0 to 6 and so never reaches the stage gestures at 7 or the cancelling at 8. A
        // 9 only lets time pass.
        const int kind = std::uniform_int_distribution<int>(0, stay ? 6 : 9)(random_);
        const double x = pick(0, kContentWidth), y = pick(0, maxY);
        if (roam == Roam::Overlay) {
            if (kind <= 2)
                swipe(x, from(strips_.raiseFromY), x, from(strips_.raiseToY), kSwipeMs);
            else
                tap(x, y);
        } else if (kind <= 3) {
            tap(x, y);
        } else if (kind <= 5) {
            // A drag of a piece somewhere, often short.
            swipe(x, y, toX(x), pick(0, kContentHeight), pick(100, 900));
        } else if (kind == 6) {
            // Two fingers at once.
            const double x2 = pick(0, kContentWidth);
            constexpr int kSecond = kFinger + 1;
            touch(kFinger, Phase::Began, x, y);
            touch(kSecond, Phase::Began, x2, pick(0, maxY));
            gestures_.wait(60);
            touch(kFinger, Phase::Moved, toX(x), pick(0, kContentHeight));
            // The second finger lifts while the first is still down, and the first ends later.
            touch(kSecond, Phase::Ended, toX(x2), pick(0, kContentHeight));
            gestures_.wait(40);
            if (chance(4))
                touch(kFinger, Phase::Cancelled, 0, 0);
            else
                touch(kFinger, Phase::Ended, toX(x), pick(0, kContentHeight));
        } else if (kind == 7) {
            // The stage listener's gestures: a pull up or down, a left swipe.
            if (chance(3))
                swipe(x, from(strips_.raiseFromY), x, from(strips_.raiseToY), kSwipeMs);
            else if (chance(2))
                swipe(x, from(strips_.lowerFromY), x, from(strips_.lowerToY), kSwipeMs);
            else if (chance(3))
                swipe(from(strips_.leftFromX), y, from(strips_.leftToX), y, kSwipeMs);
        } else if (kind == 8) {
            if (chance(20)) engine_.cancelTouches();
        }
        engine_.advance(static_cast<TimeMs>(pick(0, 1200)));
        if (engine_.scenes.changing()) {
            if (changingSince < 0) changingSince = engine_.now();
            // The time runs from the first check that saw a change; one check without a change
            // starts it afresh.
            if (engine_.now() - changingSince > 5000) {
                report << "monkey: stuck in a scene change at " << engine_.now() << " ms\n";
                return 1;
            }
        } else {
            changingSince = -1;
        }
        // A gesture lifts or cancels each finger it put down, so the count must be back at zero
        // here.
        if (engine_.input.activeTouches() != 0) {
            report << "monkey: a touch stayed under way at " << engine_.now() << " ms\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace engine
