// A headless engine with the frame and its own scenes, started on the title scene.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/headless/gestures.hpp"
#include "engine/headless/headless.hpp"
#include "frame/frame.hpp"
#include "frame/register.hpp"

namespace frame::testing {

// A plain scene standing in for a scene of another folder: it records its builds.
class StandIn : public FrameScene {
public:
    StandIn(Frame& frame, std::string name, int& builds) : FrameScene(frame, std::move(name)), builds_(builds) {}
    void create(Node view) override {
        ++builds_;
        marker = frame_.engine().display.newRect(view, 100, 100, 10, 10);
        marker.setName("marker-" + name_);
    }
    Node marker;

private:
    int& builds_;
};

struct FrameFixture : ::testing::Test {
    // Declared first because the members below are made from `host.engine`, and members are built
    // in this order and destroyed in reverse.
    engine::HeadlessHost host;
    engine::Engine& engine = host.engine;
    Frame frame{host.engine};
    engine::Gestures gestures{host.engine};
    std::map<std::string, int> builds;

    void SetUp() override { registerFrameScenes(frame); }

    void addStandIn(const std::string& name, bool stopsSound = true) {
        // The count is looked up when the lambda runs, not when the scene is added; the first
        // lookup makes the entry at 0, and `create` then raises it.
        frame.addScene(name, stopsSound, [this, name] { return std::make_shared<StandIn>(frame, name, builds[name]); });
    }

    void start() {
        frame.startUp();
        engine.advance(100);
    }

    std::string onScreen() const { return engine.scenes.onScreen(); }

    void swipe(double x1, double y1, double x2, double y2, int id = engine::kFinger) {
        gestures.swipe({x1, y1}, {x2, y2}, engine::kSwipeMs, id);
    }
    void tap(double x, double y, int id = engine::kFinger) { gestures.tap({x, y}, id); }

    // Opens the level board and lets its slides and swaps finish.
    void raiseBoard() {
        // Starts below the strip's edge at y 730 and rises 260, past the 150 a raise needs; the
        // 400 ms outlast the 300 ms slide.
        swipe(683, 760, 683, 500);
        engine.advance(400);
    }

    std::string path(const std::string& file) const { return host.documentsFolder + "/" + file; }

    void writeFile(const std::string& file, const std::string& text) const {
        std::ofstream(path(file), std::ios::binary) << text;
    }

    // A missing file reads as empty text, the same as an empty file; `fileExists` tells the two
    // apart.
    std::string readFile(const std::string& file) const {
        std::ifstream in(path(file), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    bool fileExists(const std::string& file) const { return std::ifstream(path(file)).good(); }

    int played(const std::string& file) const { return host.audio.count(file); }
};

}  // namespace frame::testing
