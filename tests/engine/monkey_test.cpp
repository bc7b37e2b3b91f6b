/*
 * Lets the monkey, which plays touches drawn from a seed, loose on two small scenes that lead to
 * each other. The scenes offer a piece to drag, a button and a stage swipe, and each test
 * registers them by name, enters one and then runs the monkey for a stretch of engine time. A run
 * returns 0 when it found nothing wrong, and its report is printed if the check fails. The tests
 * also cover the stay mode and the repeatability of the draws.
 */
#include "engine/headless/monkey.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/headless/headless.hpp"

using namespace engine;

namespace {

// A small scene of the engine's own: a piece that is dragged under the touch focus, a
// button that enters the other scene, and a stage listener that swipes back.
struct PlayScene : Scene {
    Engine& e;
    std::string other;
    Node piece;
    explicit PlayScene(Engine& engine, std::string o) : e(engine), other(std::move(o)) {}
    void create(Node view) override {
        // The background fills the 1366 x 768 area from its centre (683, 384). It has no listener,
        // so touches pass through it to the stage.
        e.display.newRect(view, 683, 384, 1366, 768, Color{0.9, 0.9, 1});
        piece = e.display.newRect(view, 400, 400, 120, 120, Color{1, 0.5, 0});
        // Every phase is claimed, so dragging the piece far to the left does not also count as a
        // swipe on the stage.
        piece.setListener([this](const Touch& t) {
            // Without the focus, a finger that moves faster than the piece would leave it behind
            // and the drag would stop.
            if (t.phase == Phase::Began) e.input.setFocus(piece, t.id);
            if (t.phase == Phase::Moved) piece.setPos(t.x, t.y);
            return true;
        });
        e.display.newButton(view, ButtonDef{.normal = "go.png",
                                            .pressed = "go2.png",
                                            .x = 1200,
                                            .y = 100,
                                            .width = 150,
                                            .height = 80,
                                            .onEvent = [this](const Touch& t) {
                                                // Acts on the lift only. A finger that slides off
                                                // the button ends in Cancelled and changes nothing.
                                                if (t.phase == Phase::Ended)
                                                    e.scenes.enter(other, {TransitionKind::Fade, 500});
                                            }});
    }
    // The stage listener belongs to the engine's input, not to the scene, and it captures this. It
    // is therefore set on show and cleared on hide, so that it does not act for a scene that has
    // left.
    void show() override {
        e.input.setStageListener([this](const Touch& t) {
            // The difference is positive for a move to the left: from 900 to 750 is exactly 150
            // and counts, while 900 to 751 does not.
            if (t.phase == Phase::Ended && t.xStart - t.x >= 150)
                e.scenes.enter(other, {TransitionKind::SlideFromRight, 500});
        });
    }
    void hide() override { e.input.clearStageListener(); }
};

// The small scenes' own strips: no level board, a left swipe of 150 points.
const StageStrips kStrips{.stayAbove = 730,
                          .stayLeftMost = 140,
                          .raiseFromY = {735, 767},
                          .raiseToY = {200, 560},
                          .lowerFromY = {110, 300},
                          .lowerToY = {500, 760},
                          .leftFromX = {700, 1300},
                          .leftToX = {0, 500}};

}  // namespace

TEST(Monkey, PlaysASmallSceneForAMinuteWithNothingStuck) {
    HeadlessHost host;
    Engine& e = host.engine;
    e.input.enableMultitouch();
    for (const char* name : {"one", "two"}) {
        const std::string other = std::string(name) == "one" ? "two" : "one";
        // The factory runs later, when the scene is needed, so it keeps its own copy of other,
        // which is gone after this pass of the loop.
        e.scenes.add({name, true, [&e, other] { return std::make_shared<PlayScene>(e, other); }});
    }
    e.scenes.enter("one", kNoTransition);
    Monkey monkey(e, 7, kStrips);
    std::ostringstream report;
    EXPECT_EQ(monkey.run(60000, false, report), 0) << report.str();
    // A run that gave up early could still return 0; the clock shows that the whole minute was
    // played.
    EXPECT_GE(e.now(), 60000);
    EXPECT_EQ(e.input.activeTouches(), 0u);
    // 600 ms outlasts the 500 ms transitions, so a change started by the very last touch has time
    // to finish.
    e.advance(600);
    EXPECT_FALSE(e.scenes.changing());
}

TEST(Monkey, StayModeMakesNoLeftSwipe) {
    HeadlessHost host;
    Engine& e = host.engine;
    for (const char* name : {"one", "two"}) {
        const std::string other = std::string(name) == "one" ? "two" : "one";
        e.scenes.add({name, true, [&e, other] { return std::make_shared<PlayScene>(e, other); }});
    }
    e.scenes.enter("one", kNoTransition);
    std::ostringstream report;
    Monkey monkey(e, 11, kStrips);
    int left = 0;
    e.input.setStageListener([&](const Touch& t) {
        // Uses the same 150-point threshold as the scene, so whatever the scene would take for a
        // swipe is counted.
        if (t.phase == Phase::Ended && t.xStart - t.x >= 150) ++left;
    });
    EXPECT_EQ(monkey.run(30000, true, report), 0) << report.str();
    EXPECT_EQ(left, 0);
}

// The draws follow from the seed and the scene the run starts in: one seed started in
// two scenes plays two different games, and started in one scene twice, the same one.
TEST(Monkey, TheSceneItStartsInChangesTheDraws) {
    // Each call builds a new host, so two runs share nothing but the seed and the name of the
    // starting scene.
    auto firstTouches = [](const std::string& start) {
        HeadlessHost host;
        Engine& e = host.engine;
        for (const char* name : {"one", "two"})
            e.scenes.add({name, true, [&e] { return std::make_shared<PlayScene>(e, "nowhere"); }});
        // Both scenes are built alike, so a difference in the draws can only come from which one
        // is entered.
        e.scenes.enter(start, kNoTransition);
        std::vector<std::pair<double, double>> seen;
        e.input.setStageListener([&](const Touch& t) {
            // Touches that land on the piece are claimed and never get here, so this is the list
            // of starts that reached the stage.
            if (t.phase == Phase::Began) seen.push_back({t.x, t.y});
        });
        Monkey monkey(e, 5, kStrips);
        std::ostringstream report;
        monkey.run(5000, true, report);
        return seen;
    };
    const auto one = firstTouches("one");
    // Two empty lists would be equal and make the repeat check below meaningless.
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(firstTouches("one"), one);
    EXPECT_NE(firstTouches("two"), one);
}
