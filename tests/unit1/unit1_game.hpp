// A headless game with the frame's scenes and the unit-1 scenes, started as the app
// starts, with helpers to play a lesson or a review by touch.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/gestures.hpp"
#include "engine/headless/headless.hpp"
#include "frame/frame.hpp"
#include "frame/register.hpp"
#include "scenes/unit1/group_lesson.hpp"
#include "scenes/unit1/register.hpp"
#include "scenes/unit1/review_board.hpp"
#include "scenes/unit1/table_grid.hpp"

namespace unit1 {

struct Game {
    engine::HeadlessHost host;
    engine::Engine& engine = host.engine;
    frame::Frame frame{host.engine};
    engine::Gestures gestures{host.engine};

    Game() {
        frame::registerFrameScenes(frame);
        frame::registerUnit1Scenes(frame);
        frame.startUp();
        engine.advance(100);
    }

    void enter(const std::string& scene, engine::Transition how = engine::kNoTransition) {
        engine.scenes.enter(scene, how);
        engine.advance(how.ms + 100);
    }

    // Runs frames until the clock reads at least `t`.
    void advanceTo(engine::TimeMs t) {
        if (t > engine.now()) engine.advance(t - engine.now());
    }

    template <class S>
    std::shared_ptr<S> scene(const std::string& name) const {
        return std::dynamic_pointer_cast<S>(engine.scenes.sceneOf(name));
    }
    std::shared_ptr<GroupLesson> lesson(const std::string& name) const { return scene<GroupLesson>(name); }
    std::shared_ptr<ReviewBoard> review(const std::string& name) const { return scene<ReviewBoard>(name); }

    void touch(engine::Phase phase, engine::Point p, int id = 1) { engine.touch(id, phase, p.x, p.y); }
    void tap(engine::Point p) { gestures.tap(p); }
    // A piece carried within one step.
    void drag(engine::Point from, engine::Point to, int id = engine::kFinger) { gestures.drag(from, to, 0, id); }
    // A left swipe over an empty stretch of the board.
    void swipeLeft() {
        gestures.swipe({1000, 600}, {700, 600});
        engine.advance(700);
    }

    static engine::Point at(engine::Node n) { return {n.x(), n.y()}; }

    // The files of the pictures shown with their centre at `p`.
    std::vector<std::string> shownAt(engine::Point p) const {
        std::vector<std::string> files;
        engine.display.forEach([&](const engine::DrawItem& d) {
            if (d.shown && d.file && !d.file->empty() && d.x == p.x && d.y == p.y) files.push_back(*d.file);
        });
        return files;
    }
    bool shownAnywhere(const std::string& file) const {
        bool found = false;
        engine.display.forEach(
            [&](const engine::DrawItem& d) { found = found || (d.shown && d.file && *d.file == file); });
        return found;
    }

    int played(const std::string& file) const { return host.audio.count(file); }
    std::string recordFile(int k) { return host.documents.read(frame::recordFileName(k)).text; }
    // Marks record k as not passed, in memory and on file, so that a test sees it written.
    void clearRecord(int k) {
        host.documents.write(frame::recordFileName(k), "0");
        frame.setRecordValue(k, frame::RecordValue{0.0});
    }
};

}  // namespace unit1
