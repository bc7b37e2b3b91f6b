// A headless app with the frame and the basketball scenes, entered directly, plus the
// moves a test needs: placing a ball, the shared finger gestures, counting sounds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/gestures.hpp"
#include "engine/headless/headless.hpp"
#include "frame/frame.hpp"
#include "scenes/unit2/lesson.hpp"
#include "scenes/unit2/register.hpp"
#include "scenes/unit2/review.hpp"

namespace unit2::testing {

// The score text as the child reads it: the count with two spaces on each side.
inline std::string shotCount(int k) { return "總共投中  " + std::to_string(k) + "  球"; }

struct CourtApp {
    engine::HeadlessHost host;
    frame::Frame frame{host.engine};
    engine::Engine& engine = host.engine;
    engine::Gestures gestures{host.engine};

    CourtApp() { frame::registerUnit2Scenes(frame); }

    void enter(const std::string& scene) {
        engine.scenes.enter(scene, engine::kNoTransition);
        engine.advanceFrame();
    }
    std::shared_ptr<BasketballLesson> lesson(const std::string& scene) {
        return std::dynamic_pointer_cast<BasketballLesson>(engine.scenes.sceneOf(scene));
    }
    std::shared_ptr<BasketballReview> review() {
        return std::dynamic_pointer_cast<BasketballReview>(engine.scenes.sceneOf("index31end"));
    }
    int sounds(const std::string& file) const { return host.audio.count(file); }

    // Puts a ball at rest at `p` (content points).
    static void place(Court& court, const CourtBall& ball, engine::Point p) {
        court.world().setTransform(ball.body, p, 0);
        court.world().setVelocity(ball.body, {0, 0});
    }

    // The texts of `scene` now on show.
    std::vector<std::string> shownTexts(const std::string& scene) const {
        std::vector<std::string> out;
        engine.display.forEach([&](const engine::DrawItem& d) {
            if (d.kind == engine::NodeKind::Text && d.shown && *d.owner == scene) out.push_back(*d.text);
        });
        return out;
    }
    // When `file` was played for the n-th time (from 1), or -1.
    engine::TimeMs playedAt(const std::string& file, int n = 1) const {
        for (const auto& p : host.audio.played())
            if (p.file == file && --n == 0) return p.t;
        return -1;
    }
    std::string document(const std::string& name) { return host.documents.read(name).text; }

    // Keeps `ball` still at `p` for `ms`, as if it had stopped there.
    void holdStill(Court& court, const CourtBall& ball, engine::Point p, engine::TimeMs ms) {
        const engine::TimeMs end = engine.now() + ms;
        while (engine.now() < end) {
            place(court, ball, p);
            engine.advanceFrame();
        }
    }

    // Drops `ball` at rest above the hoop's opening and runs until it has fallen out
    // below the net (at most `limitMs`). Returns the "Magic.mp3" plays it caused.
    int dropThroughHoop(Court& court, const CourtBall& ball, double x = 420, engine::TimeMs limitMs = 3000) {
        const int before = sounds("Magic.mp3");
        place(court, ball, {x, 150});
        const engine::TimeMs end = engine.now() + limitMs;
        while (engine.now() < end && court.world().position(ball.body).y < kBelowNet) engine.advanceFrame();
        return sounds("Magic.mp3") - before;
    }
    static constexpr double kBelowNet = 470;
};

}  // namespace unit2::testing
