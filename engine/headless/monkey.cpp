#include "monkey.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

void Monkey::tap(double x, double y) {
    engine_.touch(0, Phase::Began, x, y);
    engine_.advance(50);
    engine_.touch(0, Phase::Ended, x, y);
}

void Monkey::swipe(double x1, double y1, double x2, double y2, double ms, int id) {
    engine_.touch(id, Phase::Began, x1, y1);
    const int steps = std::max(1, static_cast<int>(ms / (1000.0 / kFramesPerSecond)));
    for (int i = 1; i <= steps; ++i) {
        engine_.advance(static_cast<TimeMs>(ms / steps));
        const double p = static_cast<double>(i) / steps;
        engine_.touch(id, Phase::Moved, x1 + (x2 - x1) * p, y1 + (y2 - y1) * p);
    }
    engine_.touch(id, Phase::Ended, x2, y2);
}

int Monkey::run(TimeMs ms, Roam roam, std::ostream& report) {
    const bool stay = roam == Roam::Stay;
    const std::string scene = engine_.scenes.current();
    std::vector<std::uint32_t> words{seed_, runs_++};
    for (char c : scene) words.push_back(static_cast<unsigned char>(c));
    std::seed_seq mixed(words.begin(), words.end());
    random_.seed(mixed);
    const TimeMs end = engine_.now() + ms;
    TimeMs changingSince = -1;
    auto pick = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); };
    auto chance = [&](int in) { return std::uniform_int_distribution<int>(1, in)(random_) == 1; };
    const double maxY = stay ? 730 : kContentHeight;
    // A second point for a move from (fromX, _): in stay mode never 150 or more to the left.
    auto toX = [&](double fromX) { return stay ? pick(std::max(0.0, fromX - 140), kContentWidth) : pick(0, kContentWidth); };
    while (engine_.now() < end) {
        const int kind = std::uniform_int_distribution<int>(0, stay ? 6 : 9)(random_);
        const double x = pick(0, kContentWidth), y = pick(0, maxY);
        if (roam == Roam::Board) {
            if (kind <= 2) swipe(x, pick(735, 767), x, pick(200, 560), 300);
            else tap(x, y);
        } else if (kind <= 3) {
            tap(x, y);
        } else if (kind <= 5) {
            // A drag of a piece somewhere, often short.
            swipe(x, y, toX(x), pick(0, kContentHeight), pick(100, 900));
        } else if (kind == 6) {
            // Two fingers at once.
            const double x2 = pick(0, kContentWidth);
            engine_.touch(1, Phase::Began, x, y);
            engine_.touch(2, Phase::Began, x2, pick(0, maxY));
            engine_.advance(60);
            engine_.touch(1, Phase::Moved, toX(x), pick(0, kContentHeight));
            engine_.touch(2, Phase::Ended, toX(x2), pick(0, kContentHeight));
            engine_.advance(40);
            if (chance(4)) engine_.touch(1, Phase::Cancelled, 0, 0);
            else engine_.touch(1, Phase::Ended, toX(x), pick(0, kContentHeight));
        } else if (kind == 7) {
            // The gestures of the frame: the level board up or down, a left swipe.
            if (chance(3)) swipe(x, pick(735, 767), x, pick(200, 560), 300);
            else if (chance(2)) swipe(x, pick(110, 300), x, pick(500, 760), 300);
            else if (chance(3)) swipe(pick(700, 1300), y, pick(0, 500), y, 300);
        } else if (kind == 8) {
            if (chance(20)) engine_.cancelTouches();
        }
        engine_.advance(static_cast<TimeMs>(pick(0, 1200)));
        if (engine_.scenes.changing()) {
            if (changingSince < 0) changingSince = engine_.now();
            if (engine_.now() - changingSince > 5000) {
                report << "monkey: stuck in a scene change at " << engine_.now() << " ms\n";
                return 1;
            }
        } else {
            changingSince = -1;
        }
        if (engine_.input.activeTouches() != 0) {
            report << "monkey: a touch stayed under way at " << engine_.now() << " ms\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace engine
