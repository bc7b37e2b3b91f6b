#include "engine/touch.hpp"

#include "engine/display_impl.hpp"

namespace engine {

void TouchInput::report(int id, Phase phase, double x, double y) {
    auto it = active_.find(id);
    if (phase == Phase::Began) {
        if (it != active_.end()) {
            // A second "began" for a finger still down: end the first one cleanly.
            report(id, Phase::Cancelled, it->second.x, it->second.y);
        }
        if (blocked_) return;
        if (!multitouch_ && !active_.empty()) return;
        active_[id] = Active{x, y, x, y};
        dispatch(Touch{id, phase, x, y, x, y});
        return;
    }
    if (it == active_.end()) return;  // a touch that was ignored, or never began
    it->second.x = x;
    it->second.y = y;
    const Touch t{id, phase, x, y, it->second.xStart, it->second.yStart};
    if (phase == Phase::Ended || phase == Phase::Cancelled) active_.erase(it);
    dispatch(t);
    if (phase == Phase::Ended || phase == Phase::Cancelled) focus_.erase(id);
}

void TouchInput::cancelAll() {
    std::vector<std::pair<int, Active>> under;
    for (const auto& [id, a] : active_) under.push_back({id, a});
    for (const auto& [id, a] : under) report(id, Phase::Cancelled, a.x, a.y);
}

void TouchInput::setFocus(Node node, int id) {
    if (node.alive()) focus_[id] = node;
}

void TouchInput::clearFocus(int id) { focus_.erase(id); }

Node TouchInput::focusOf(int id) const {
    auto it = focus_.find(id);
    return it == focus_.end() ? Node() : it->second;
}

bool TouchInput::deliverToButton(Node n, const Touch& t) {
    auto& impl = display_.impl();
    NodeData* d = impl.get(n, &display_);
    if (!d || !d->buttonHandler) return false;
    // Copy: the handler may discard the button (and so its handler) while it runs.
    ButtonHandler handler = d->buttonHandler;
    const bool inside = [&] {
        for (const Node& h : display_.hitTest({t.x, t.y}))
            if (h == n) return true;
        return false;
    }();
    Touch report = t;
    switch (t.phase) {
    case Phase::Began:
        d->pressed = true;
        focus_[t.id] = n;
        break;
    case Phase::Moved:
        d->pressed = inside;
        break;
    case Phase::Ended:
        d->pressed = false;
        if (!inside) report.phase = Phase::Cancelled;
        break;
    case Phase::Cancelled:
        d->pressed = false;
        break;
    }
    handler(report);
    return false;  // a button never claims its touch
}

void TouchInput::dispatch(const Touch& t) {
    auto deliver = [&](Node n) -> bool {
        NodeData* d = display_.impl().get(n, &display_);
        if (!d) return false;
        if (d->kind == NodeKind::Button) return deliverToButton(n, t);
        if (!d->listener) return false;
        TouchListener listener = d->listener;  // the listener may discard its object
        return listener(t);
    };

    bool claimed = false;
    auto f = focus_.find(t.id);
    if (f != focus_.end() && f->second.alive()) {
        Node n = f->second;
        // A focused object hears its touch wherever the finger is, hidden or not.
        claimed = deliver(n);
    } else {
        if (f != focus_.end()) focus_.erase(f);
        for (const Node& n : display_.hitTest({t.x, t.y})) {
            NodeData* d = display_.impl().get(n, &display_);
            // Buttons hear only the touch that pressed them (they take its focus).
            if (d && d->kind == NodeKind::Button && t.phase != Phase::Began) continue;
            if (deliver(n)) {
                claimed = true;
                break;
            }
            // A began that gave a button the focus goes no deeper than that button.
            if (focus_.count(t.id)) break;
        }
    }
    if (!claimed && stage_) {
        StageListener listener = stage_;
        listener(t);
    }
}

}  // namespace engine
