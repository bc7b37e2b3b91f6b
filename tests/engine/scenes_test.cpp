/*
 * Drives the scene manager through a headless host and checks the order of load, create, hide and
 * show, which scenes stay kept, and when a released scene's view and object go away. Each LogScene
 * writes its steps into a log owned by the test, and its hooks let a test enter or release scenes
 * from inside a step. The fixture's add registers a factory under a name, enter runs it when the
 * scene is not kept, and advance moves time so that transitions and timers finish.
 */
#include <gtest/gtest.h>

#include "engine/headless/headless.hpp"

using namespace engine;

namespace {

// A scene that notes its steps in a shared log and can run extra work in each step.
struct LogScene : Scene {
    std::vector<std::string>& log;
    std::string name;
    std::function<void(Node)> onCreate;
    std::function<void()> onShow, onHide;
    Node view;
    // The parameter n is already moved from when the body runs, so the log entry is made from the
    // member name.
    LogScene(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) { log.push_back(name + ":load"); }
    void create(Node v) override {
        view = v;
        log.push_back(name + ":create");
        if (onCreate) onCreate(v);
    }
    void show() override {
        log.push_back(name + ":show");
        if (onShow) onShow();
    }
    void hide() override {
        log.push_back(name + ":hide");
        if (onHide) onHide();
    }
};

struct Fixture : ::testing::Test {
    HeadlessHost host;
    Engine& e = host.engine;
    std::vector<std::string> log;
    // Weak pointers, so that watching a scene does not keep it alive; the entry is replaced at
    // each build and thus refers to the latest one.
    std::map<std::string, std::weak_ptr<LogScene>> live;
    std::map<std::string, std::function<void(LogScene&)>> setup;

    void add(const std::string& name, bool stopsSound = true) {
        e.scenes.add({name, stopsSound, [this, name] {
                          auto s = std::make_shared<LogScene>(log, name);
                          // The setup hook is looked up at load time, so it must be set before the
                          // scene is entered, and it is applied again on a rebuild.
                          if (setup.count(name)) setup[name](*s);
                          live[name] = s;
                          return s;
                      }});
    }
    // Gives null when the scene was never built or has been destroyed; a test that stores the
    // result keeps the object alive.
    std::shared_ptr<LogScene> scene(const std::string& name) { return live[name].lock(); }
};

constexpr Transition kSlide{TransitionKind::SlideFromRight, 500};

}  // namespace

TEST_F(Fixture, EntryLoadsBuildsHidesThenShowsAfterTheTransition) {
    add("a");
    add("b");
    e.scenes.enter("a", kNoTransition);
    EXPECT_EQ(e.scenes.onScreen(), "a");
    log.clear();
    e.scenes.enter("b", kSlide);
    EXPECT_EQ(log, (std::vector<std::string>{"b:load", "b:create", "a:hide"}));
    EXPECT_TRUE(e.scenes.changing());
    EXPECT_EQ(e.scenes.onScreen(), "");
    // The slide lasts 500 ms: at 450 it is still running, and 60 more pass its end.
    e.advance(450);
    EXPECT_TRUE(e.scenes.changing());
    e.advance(60);
    EXPECT_EQ(e.scenes.onScreen(), "b");
    EXPECT_EQ(log.back(), "b:show");
    EXPECT_EQ(e.scenes.state("a"), SceneState::Kept);
}

TEST_F(Fixture, SoundStopsOnlyWhenTheModuleAsksAndOnlyOnLoad) {
    add("a");
    add("quiet", false);
    e.scenes.enter("a", kNoTransition);
    EXPECT_EQ(host.audio.stops(), 1);
    e.scenes.enter("quiet", kNoTransition);
    EXPECT_EQ(host.audio.stops(), 1);
    e.scenes.enter("a", kNoTransition);  // kept: no load, no stop, no create
    EXPECT_EQ(host.audio.stops(), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:create"), 1);
}

TEST_F(Fixture, ReleaseOfTheSceneBeingEnteredLeavesThatEntryWhole) {
    add("a");
    add("b");
    setup["a"] = [](LogScene& s) { s.onHide = [&s] { s.log.push_back("release b"); }; };
    e.scenes.enter("a", kNoTransition);
    // Scene a is hidden after b is loaded and created but before b is shown, so this release
    // arrives in the middle of b's entry.
    scene("a")->onHide = [this] { e.scenes.release("b"); };
    e.scenes.enter("b", kSlide);
    e.advance(600);
    EXPECT_EQ(e.scenes.onScreen(), "b");
    ASSERT_TRUE(scene("b"));
    EXPECT_TRUE(scene("b")->view.alive());
    EXPECT_EQ(log.back(), "b:show");
}

TEST_F(Fixture, EntryAskedInsideCreateRunsAfterTheEntryCompletesShowIncluded) {
    add("review");
    add("bounce");
    setup["bounce"] = [this](LogScene& s) {
        // Entering review here is queued until bounce has been shown, and by then bounce's show
        // step has released the kept review, so the queued entry must load it again.
        s.onCreate = [this](Node) { e.scenes.enter("review", kNoTransition); };
        s.onShow = [this] { e.scenes.release("review"); };
    };
    e.scenes.enter("review", kNoTransition);
    // Holding the old scene keeps its memory in use, so the new scene cannot get the same address
    // and the pointer comparison below is meaningful.
    auto first = scene("review");
    log.clear();
    e.scenes.enter("bounce", kNoTransition);
    EXPECT_EQ(log, (std::vector<std::string>{"bounce:load", "bounce:create", "review:hide", "bounce:show",
                                             "review:load", "review:create", "bounce:hide", "review:show"}));
    EXPECT_EQ(e.scenes.onScreen(), "review");
    EXPECT_NE(scene("review"), first);  // built afresh
}

TEST_F(Fixture, EntryDuringATransitionIsQueuedAndEnteringTheSceneOnScreenDoesNothing) {
    add("a");
    add("b");
    add("c");
    e.scenes.enter("a", kNoTransition);
    e.scenes.enter("a", kSlide);
    EXPECT_FALSE(e.scenes.changing());
    e.scenes.enter("b", kSlide);
    e.scenes.enter("c", kNoTransition);
    // The slide to b is still under way, so c waits; after 600 ms b has been shown and c, which
    // has no transition, has replaced it and left b kept.
    EXPECT_EQ(e.scenes.current(), "a");
    e.advance(600);
    EXPECT_EQ(e.scenes.onScreen(), "c");
    EXPECT_EQ(e.scenes.state("b"), SceneState::Kept);
}

TEST_F(Fixture, UnknownNamesDoNothing) {
    add("a");
    e.scenes.enter("a", kNoTransition);
    e.scenes.enter("index2121", kSlide);
    e.scenes.release("index2121");
    e.scenes.release("nothing");
    EXPECT_EQ(e.scenes.onScreen(), "a");
    EXPECT_FALSE(e.scenes.changing());
}

TEST_F(Fixture, LateStepsAfterReleaseTouchNothingOfALaterBuild) {
    add("a");
    add("b");
    e.scenes.enter("a", kNoTransition);
    Node oldPicture = e.display.newRect(scene("a")->view, 10, 10, 5, 5);
    std::weak_ptr<LogScene> oldState = scene("a");
    bool ran = false;
    // The timer's closure owns the old scene object, so release destroys the view but not the
    // object; that lasts until the timer has run and its closure is gone.
    e.after(1000, [s = scene("a"), oldPicture, &ran]() mutable {
        oldPicture.setX(999).hide();
        ran = s->name == "a";  // the state it captured is still there
    });
    e.scenes.enter("b", kNoTransition);
    e.scenes.release("a");
    e.scenes.enter("a", kNoTransition);  // a new build
    Node newPicture = e.display.newRect(scene("a")->view, 10, 10, 5, 5);
    EXPECT_FALSE(oldState.expired());
    e.advance(1100);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(oldState.expired());
    EXPECT_FALSE(oldPicture.alive());
    // The old handle is dead, so setX(999) and hide had no effect on the new picture made at the
    // same place.
    EXPECT_EQ(newPicture.x(), 10);
    EXPECT_TRUE(newPicture.visible());
}

TEST_F(Fixture, KeptSceneComesBackAsLeft) {
    add("a");
    add("b");
    e.scenes.enter("a", kNoTransition);
    Node p = e.display.newRect(scene("a")->view, 10, 10, 5, 5);
    p.setX(42);
    e.scenes.enter("b", kNoTransition);
    EXPECT_FALSE(p.shownOnStage());
    e.scenes.enter("a", kNoTransition);
    EXPECT_TRUE(p.shownOnStage());
    EXPECT_EQ(p.x(), 42);
}

// A handler that enters another scene with no transition, whose show step releases the
// handler's own scene: the view goes at once, the scene object only after the handler.
TEST(SceneRelease, AHandlerThatReleasesItsOwnSceneRunsToItsEndOnALiveScene) {
    enum class Via { Touch, Timer };
    for (Via via : {Via::Touch, Via::Timer}) {
        SCOPED_TRACE(via == Via::Touch ? "touch" : "timer");
        HeadlessHost host;
        Engine& engine = host.engine;
        std::vector<std::string> steps;
        std::weak_ptr<LogScene> first;
        struct Seen {
            bool viewGone = false, objectLive = false;
            std::string nameAfter;
        } seen;
        // The weak pointer first is captured by reference, so the handler itself does not hold the
        // scene; objectLive then shows that the scene is kept alive from outside the handler.
        auto leave = [&engine, &first, &seen](LogScene* self) {
            engine.scenes.enter("b", kNoTransition);
            seen.viewGone = !self->view.alive();
            seen.objectLive = !first.expired();
            seen.nameAfter = self->name;  // the handler still reads its own scene
        };
        engine.scenes.add({"a", true, [&] {
                               auto s = std::make_shared<LogScene>(steps, "a");
                               // self is a plain pointer because a shared pointer stored in the
                               // scene's own hook would form a cycle, and first would never
                               // expire.
                               s->onCreate = [&engine, &leave, via, self = s.get()](Node view) {
                                   Node piece = engine.display.newRect(view, 100, 100, 50, 50);
                                   piece.setListener([&leave, self](const Touch& t) {
                                       if (t.phase == Phase::Ended) leave(self);
                                       return true;
                                   });
                                   if (via == Via::Timer) engine.after(100, [&leave, self] { leave(self); });
                               };
                               first = s;
                               return s;
                           }});
        engine.scenes.add({"b", true, [&] {
                               auto s = std::make_shared<LogScene>(steps, "b");
                               s->onShow = [&engine] { engine.scenes.release("a"); };
                               return s;
                           }});
        engine.scenes.enter("a", kNoTransition);
        if (via == Via::Touch) {
            engine.touch(1, Phase::Began, 100, 100);
            engine.touch(1, Phase::Ended, 100, 100);
        } else {
            engine.advance(150);
        }
        EXPECT_EQ(engine.scenes.onScreen(), "b");
        EXPECT_TRUE(seen.viewGone);
        EXPECT_TRUE(seen.objectLive);
        EXPECT_EQ(seen.nameAfter, "a");
        EXPECT_TRUE(first.expired());
        EXPECT_EQ(engine.scenes.state("a"), SceneState::NotLoaded);
    }
}
