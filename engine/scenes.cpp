/*
 * Carries one scene change at a time through begin, update and finish, with entering_, leaving_
 * and changing_ describing the change under way. A request that arrives meanwhile is stored, and
 * finish hands the next one back to enter through runDeferred. A scene that was left stays in
 * loaded_, so entering it again skips load and create until release erases it. Scene callbacks may
 * call back into the manager, so names are looked up again after them.
 */
#include "engine/scenes.hpp"

#include <algorithm>

namespace engine {

void SceneManager::add(SceneModule module) {
    // The name is copied first because the move may empty module. A repeated name replaces the
    // earlier module but leaves a scene already loaded as it is.
    std::string name = module.name;
    modules_[name] = std::move(module);
}

SceneState SceneManager::state(const std::string& name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? SceneState::NotLoaded : it->second.state;
}

Node SceneManager::viewOf(const std::string& name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? Node() : it->second.view;
}

std::shared_ptr<Scene> SceneManager::sceneOf(const std::string& name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.scene;
}

std::vector<std::string> SceneManager::loadedNames() const {
    std::vector<std::string> names;
    for (const auto& [name, l] : loaded_) names.push_back(name);
    return names;
}

void SceneManager::enter(const std::string& name, Transition transition) {
    if (!has(name)) return;
    // Tested before changing_, which is also true during create; otherwise these requests would
    // land in queued_ and lose their precedence over entries asked for during the transition.
    if (creating_ > 0) {
        afterCreate_.push_back({name, transition});
        return;
    }
    if (changing_) {
        queued_.push_back({name, transition});
        return;
    }
    if (name == current_) return;
    begin({name, transition});
}

void SceneManager::begin(const Request& r) {
    changing_ = true;
    entering_ = r.name;
    leaving_ = current_;
    input_.setBlocked(true);

    if (!loaded_.count(r.name)) {
        const SceneModule& module = modules_.at(r.name);
        if (module.stopsSoundOnLoad && onStopAllSound) onStopAllSound();
        if (onHideStatusBar) onHideStatusBar();
        Node view = display_.newView(r.name);
        display_.setViewOnScreen(view, false);
        std::shared_ptr<Scene> scene = module.load ? module.load() : nullptr;
        if (!scene) {
            view.remove();
            changing_ = false;
            entering_.clear();
            leaving_.clear();
            input_.setBlocked(false);
            return;
        }
        // Recorded before create so that lookups by name made inside it already find the scene and
        // its view.
        loaded_[r.name] = Loaded{scene, view, SceneState::Built};
        ++creating_;
        scene->create(view);
        --creating_;
    }

    if (!leaving_.empty()) {
        if (auto leavingScene = sceneOf(leaving_)) leavingScene->hide();
    }

    Node view = viewOf(entering_);
    view.toFront();
    display_.setViewOnScreen(view, true);
    transition_ = r.transition;
    // Read after create and hide, so the time they take does not shorten the transition.
    transitionStart_ = clock_();
    if (transition_.kind == TransitionKind::None || transition_.ms <= 0) {
        finish();
        return;
    }
    update(clock_());
}

void SceneManager::update(TimeMs now) {
    if (!changing_) return;
    // At 75 ms of a 300 ms slide from the right, p is 0.25: the entering view is at 0.75 of the
    // width and the leaving one at -0.25.
    const double p =
        transition_.ms > 0 ? std::min(1.0, static_cast<double>(now - transitionStart_) / transition_.ms) : 1.0;
    Node in = viewOf(entering_);
    Node out = viewOf(leaving_);
    switch (transition_.kind) {
    case TransitionKind::SlideFromRight:
        in.setX(kContentWidth * (1 - p));
        out.setX(-kContentWidth * p);
        break;
    case TransitionKind::SlideFromLeft:
        in.setX(-kContentWidth * (1 - p));
        out.setX(kContentWidth * p);
        break;
    case TransitionKind::Fade:
        in.setAlpha(p);
        break;
    case TransitionKind::None:
        break;
    }
    if (p >= 1.0) finish();
}

void SceneManager::finish() {
    if (!leaving_.empty()) {
        auto it = loaded_.find(leaving_);
        if (it != loaded_.end()) {
            it->second.state = SceneState::Kept;
            display_.setViewOnScreen(it->second.view, false);
            it->second.view.setPos(0, 0).setAlpha(1);
        }
    }
    const std::string entered = entering_;
    current_ = entered;
    // The change is closed before show runs, so an entry made there begins at once instead of
    // being queued.
    changing_ = false;
    entering_.clear();
    leaving_.clear();
    input_.setBlocked(false);
    auto it = loaded_.find(entered);
    if (it != loaded_.end()) {
        it->second.state = SceneState::OnScreen;
        it->second.view.setPos(0, 0).setAlpha(1);
        std::shared_ptr<Scene> scene = it->second.scene;
        scene->show();
    }
    runDeferred();
}

void SceneManager::runDeferred() {
    // The show step may have begun a new transition; its own finish then comes back for the stored
    // requests.
    if (changing_) return;
    if (!afterCreate_.empty()) {
        Request r = afterCreate_.front();
        afterCreate_.pop_front();
        enter(r.name, r.transition);
        return;
    }
    if (!queued_.empty()) {
        Request r = queued_.front();
        queued_.pop_front();
        enter(r.name, r.transition);
    }
}

void SceneManager::release(const std::string& name) {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) return;
    // The scene being entered, and the one on screen, are spared.
    if (changing_ && name == entering_) return;
    // During a change current_ still names the scene being left, so that scene may be released;
    // clearing leaving_ below makes finish skip it.
    if (!changing_ && name == current_) return;
    Node view = it->second.view;
    std::shared_ptr<Scene> scene = std::move(it->second.scene);
    loaded_.erase(it);
    if (changing_ && name == leaving_) leaving_.clear();
    view.remove();
    // Inside a step the object waits for the step's end: one of its own handlers may be
    // what is running. Otherwise it goes here, unless a pending step still holds it.
    if (steps_ > 0) released_.push_back(std::move(scene));
}

SceneManager::Step::~Step() {
    if (--scenes_.steps_ > 0) return;
    // A scene's destructor may release more; those go at once, no step being under way.
    std::vector<std::shared_ptr<Scene>> dropped = std::move(scenes_.released_);
    // The member list is empty before the scene destructors run, so a release or a nested Step
    // there cannot touch the vector being cleared.
    scenes_.released_.clear();
    dropped.clear();
}

}  // namespace engine
