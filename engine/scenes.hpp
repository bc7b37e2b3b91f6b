// The scene manager: scenes named by string, with a load-time set-up, a create, a
// show and a hide step, entered with a transition, released by name.
//
// An entry: the entered scene is loaded and built first if it is not loaded (sound
// stop where its module asks, status bar, set-up, create), then the scene on screen
// runs its hide step, the transition plays, and the entered scene runs its show step.
// A release of the scene being entered leaves that entry whole. An entry asked for
// inside a create step starts right after the entry under way completes (show step
// included), before anything else is handled. Entering the scene already on screen
// does nothing; an entry asked for while a transition plays starts when it ends.
// Entering or releasing a name with no scene does nothing.
//
// A release removes the scene's view at once; the scene object itself goes only when
// the outermost touch, timer or tween step under way returns, so a handler that ends up
// releasing its own scene (it enters another scene with no transition, whose show step
// releases the first) still runs to its end on a live object.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/touch.hpp"
#include "engine/types.hpp"

namespace engine {

// The module state of one build of a scene. Its constructor is the module's set-up;
// a release drops it (a pending step that captured it keeps it alive until it ran).
class Scene {
public:
    virtual ~Scene() = default;
    virtual void create(Node view) = 0;
    virtual void show() {}
    virtual void hide() {}
};

struct SceneModule {
    std::string name;
    bool stopsSoundOnLoad = true;
    // Builds the module state (the set-up). Runs after the sound stop and the status bar.
    std::function<std::shared_ptr<Scene>()> load;
};

enum class SceneState { NotLoaded, Built, OnScreen, Kept };

class SceneManager {
public:
    // The parts of the engine it works with: the display list that holds the views, the
    // touch input it blocks while a scene changes, and the engine clock.
    SceneManager(Display& display, TouchInput& input, std::function<TimeMs()> clock)
        : display_(display), input_(input), clock_(std::move(clock)) {}

    void add(SceneModule module);
    bool has(const std::string& name) const { return modules_.count(name) != 0; }
    // Whether loading the module stops every sound (false for a name with no scene).
    bool stopsSoundOnLoad(const std::string& name) const {
        auto it = modules_.find(name);
        return it != modules_.end() && it->second.stopsSoundOnLoad;
    }

    void enter(const std::string& name, Transition transition);
    void release(const std::string& name);

    // The scene on screen; empty during a scene change and before the first entry.
    std::string onScreen() const { return changing_ ? std::string() : current_; }
    std::string current() const { return current_; }
    bool changing() const { return changing_; }
    SceneState state(const std::string& name) const;
    Node viewOf(const std::string& name) const;
    std::shared_ptr<Scene> sceneOf(const std::string& name) const;
    std::vector<std::string> loadedNames() const;

    // Called once per frame by the engine: advances a transition under way.
    void update(TimeMs now);

    // Marks a step of the engine (a touch report, a frame) under way: scenes released
    // inside it are dropped when the outermost one ends.
    class Step {
    public:
        explicit Step(SceneManager& scenes) : scenes_(scenes) { ++scenes_.steps_; }
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        SceneManager& scenes_;
    };

    // Hooks for the host: stopping sound, hiding the status bar.
    std::function<void()> onStopAllSound;
    std::function<void()> onHideStatusBar;

private:
    struct Loaded {
        std::shared_ptr<Scene> scene;
        Node view;
        SceneState state = SceneState::Built;
    };
    struct Request {
        std::string name;
        Transition transition;
    };
    void begin(const Request& r);
    void finish();
    void runDeferred();

    Display& display_;
    TouchInput& input_;
    std::function<TimeMs()> clock_;
    std::map<std::string, SceneModule> modules_;
    std::map<std::string, Loaded> loaded_;
    std::string current_;
    std::string leaving_;
    std::string entering_;
    bool changing_ = false;
    int creating_ = 0;
    Transition transition_;
    TimeMs transitionStart_ = 0;
    std::deque<Request> afterCreate_;
    std::deque<Request> queued_;
    int steps_ = 0;
    std::vector<std::shared_ptr<Scene>> released_;  // dropped when the outermost step ends
};

}  // namespace engine
