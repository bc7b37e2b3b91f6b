// The whole app, headless, started exactly as the app starts, and what a child does to
// reach a scene: the level board's button, the left swipe from the scene before it
// with that scene's flag armed, or (for a scene that neither reaches) the fade the
// board's buttons use.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "app/all_scenes.hpp"
#include "engine/headless/gestures.hpp"
#include "engine/headless/headless.hpp"
#include "engine/headless/monkey.hpp"
#include "frame/course.hpp"
#include "frame/frame.hpp"
#include "frame/stage_strips.hpp"
#include "frame/swipe_chain.hpp"
#include "tools/solver/board_solver.hpp"
#include "tools/solver/reach.hpp"

namespace course {

using engine::Node;
using engine::Phase;
using engine::Point;

// Every row play starts the monkey with this seed; the monkey mixes in the scene.
inline constexpr std::uint32_t kMonkeySeed = 20261227;
// Each scene is played at least this long before it is finished.
inline constexpr engine::TimeMs kMonkeyMs = 3 * 60 * 1000;
// What a scene change takes, fade or slide, with a margin.
inline constexpr engine::TimeMs kChangeMs = 800;

struct CourseApp {
    engine::HeadlessHost host;
    engine::Engine& engine = host.engine;
    frame::Frame frame{host.engine};

    CourseApp() {
        frame::registerAllScenes(frame);
        frame.startUp();
        engine.advance(600);
    }

    bool registered(const std::string& scene) const { return engine.scenes.has(scene); }
    std::string onScreen() const { return engine.scenes.onScreen(); }

    template <class S>
    std::shared_ptr<S> scene(const std::string& name) const {
        return std::dynamic_pointer_cast<S>(engine.scenes.sceneOf(name));
    }

    // When set, every touch, wait and scene entry made through the app (not through
    // `engine` directly) is written here as a scenario-runner line, so that the runner
    // replays exactly what the app did.
    std::ostream* script = nullptr;
    void note(const std::string& line) {
        if (script) *script << line << "\n";
    }

    void touch(int finger, Phase phase, double x, double y) {
        if (script) {
            if (phase == Phase::Cancelled) {
                *script << "cancel " << finger << "\n";
            } else {
                const char* word = phase == Phase::Began ? "down " : phase == Phase::Moved ? "move " : "up ";
                *script << std::setprecision(17) << word << finger << " " << x << " " << y << "\n";
            }
        }
        engine.touch(finger, phase, x, y);
    }
    void advance(engine::TimeMs ms) {
        note("wait " + std::to_string(ms));
        engine.advance(ms);
    }

    // The gestures every test and tool plays, through this app's touch and advance.
    engine::Gestures gestures{
        engine::Hand{[this](int finger, Phase phase, double x, double y) { touch(finger, phase, x, y); },
                     [this](engine::TimeMs ms) { advance(ms); }}};
    void tap(Point p) { gestures.tap(p); }
    void tap(Node n) { tap(Point{n.x(), n.y()}); }
    void swipe(Point from, Point to) { gestures.swipe(from, to); }

    // Plays the board of the scene on screen to its win with the board solver; what went
    // wrong, or "".
    std::string finish(const std::string& scene) { return solver::finishScene(frame, gestures, scene); }

    // What the scenario runner's `enter` does: the fade and the mascot's walk that the
    // board's buttons use.
    void enter(const std::string& scene) {
        note("enter " + scene);
        frame::enterAsItsButtonDoes(frame, scene);
    }

    // Where the shown object of that name stands on screen.
    Point shownObject(const std::string& name) const {
        Point at{-1, -1};
        engine.display.forEach([&](const engine::DrawItem& item) {
            if (item.shown && item.name && *item.name == name) at = {item.x, item.y};
        });
        return at;
    }

    void raiseBoard() { solver::raiseLevelBoard(gestures); }

    // Enters `scene` as a child reaches it; false when it did not come on screen.
    bool enterAsAChild(const std::string& scene, int depth = 0) {
        if (solver::tapLevelButton(gestures, scene)) {
            advance(kChangeMs);
            return onScreen() == scene;
        }
        for (const frame::SwipeEntry& e : frame::swipeChain()) {
            const std::string& before = e.scene;
            if (e.successor != scene || !registered(before) || depth > 4) continue;
            if (!enterAsAChild(before, depth + 1)) return false;
            frame.setPassFlag(frame::passFlagOf(before));
            swipe({900, 400}, {600, 400});
            advance(kChangeMs);
            return onScreen() == scene;
        }
        enter(scene);
        advance(kChangeMs);
        return onScreen() == scene;
    }

    // Plays the seeded monkey on the scene on screen, never leaving it.
    void playMonkey(engine::TimeMs ms = kMonkeyMs) {
        const std::string scene = onScreen();
        engine::Monkey monkey(engine, kMonkeySeed, frame::monkeyStrips());
        std::ostringstream report;
        ASSERT_EQ(monkey.run(ms, true, report), 0) << report.str();
        // A scene change the monkey started (a replay's bounce) comes back by itself.
        engine.advance(1500);
        ASSERT_EQ(onScreen(), scene) << "the monkey left the scene";
    }

    // The record `scene` saves when won, set to 0 in memory and on file so that the win
    // shows in both; 0 when it saves none.
    int clearRecordOf(const std::string& scene) {
        const int k = frame::recordOf(scene);
        if (k == 0) return 0;
        host.documents.write(frame::recordFileName(k), "0");
        frame.setRecordValue(k, frame::RecordValue{0.0});
        return k;
    }
    std::string recordFile(int k) { return host.documents.read(frame::recordFileName(k)).text; }
    int played(const std::string& file) const { return host.audio.count(file); }

    // The win as the child and the files see it: the pass flag armed, the record saved.
    void expectWon(const std::string& scene, int record) {
        EXPECT_TRUE(frame.passFlag(frame::passFlagOf(scene))) << scene;
        if (record != 0) {
            EXPECT_EQ(recordFile(record), "1") << scene;
            EXPECT_TRUE(frame.record(record).passed()) << scene;
        }
        EXPECT_GE(played("pass1.mp3"), 1) << scene;
    }
};

// Test names from scene names.
template <class Row>
std::string sceneName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.scene;
}

}  // namespace course
