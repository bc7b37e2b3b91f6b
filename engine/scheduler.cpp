/*
 * Runs delayed steps and property animations from the time the caller passes in; no clock is read
 * here. Timers picks due entries one by one, while Tweens first moves its objects and only then
 * runs completions. In both, a step is taken out of the stored list before it is called, because
 * it may add entries to that list.
 */
#include "engine/scheduler.hpp"

#include <algorithm>

namespace engine {

void Timers::after(TimeMs now, TimeMs delayMs, std::function<void()> step) {
    entries_.push_back({now + std::max<TimeMs>(0, delayMs), nextOrder_++, std::move(step)});
}

void Timers::runDue(TimeMs now) {
    // Timers set while this turn runs wait for the next one.
    const std::uint64_t limit = nextOrder_;
    // The search restarts after each step, as a step may grow entries_ and invalidate iterators.
    // With due times 90, 80 and 90, set in that order, the second runs first, then the first, then
    // the third.
    for (;;) {
        auto best = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->due > now || it->order >= limit) continue;
            if (best == entries_.end() || it->due < best->due || (it->due == best->due && it->order < best->order))
                best = it;
        }
        if (best == entries_.end()) return;
        std::function<void()> step = std::move(best->step);
        entries_.erase(best);
        if (step) step();
    }
}

std::optional<TimeMs> Timers::nextDue() const {
    std::optional<TimeMs> due;
    for (const Entry& e : entries_)
        if (!due || e.due < *due) due = e.due;
    return due;
}

std::optional<TimeMs> Tweens::nextDue() const {
    std::optional<TimeMs> due;
    for (const Running& r : tweens_) {
        const TimeMs at = r.started ? -1 : r.begin;
        if (!due || at < *due) due = at;
    }
    return due;
}

void Tweens::start(TimeMs now, Node target, TweenDef def) {
    Running r;
    r.target = target;
    r.begin = now + std::max(0, def.delayMs);
    r.def = std::move(def);
    tweens_.push_back(std::move(r));
}

namespace {
double lerp(double a, double b, double p) { return a + (b - a) * p; }
}  // namespace

void Tweens::update(TimeMs now) {
    struct Done {
        TimeMs end;
        std::size_t index;
        std::function<void()> step;
    };
    std::vector<Done> done;
    // Only the tweens running at the start of this update; completions may start more.
    const std::size_t count = tweens_.size();
    std::vector<bool> finished(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = tweens_[i];
        if (now < r.begin) continue;
        Node& n = r.target;
        // Starting values are read on the first update at or after begin, so a delayed tween
        // departs from wherever the object is by then.
        if (!r.started) {
            r.started = true;
            r.fromX = n.x();
            r.fromY = n.y();
            r.fromXScale = n.xScale();
            r.fromYScale = n.yScale();
            r.fromRotation = n.rotation();
            r.fromAlpha = n.alpha();
        }
        // With begin 1000, ms 200 and now 1050, p is 0.25, so x going from 10 to 50 stands at 20.
        // A tween of 0 ms ends at its first due update.
        const double p = r.def.ms > 0 ? std::min(1.0, static_cast<double>(now - r.begin) / r.def.ms) : 1.0;
        if (r.def.x) n.setX(lerp(r.fromX, *r.def.x, p));
        if (r.def.y) n.setY(lerp(r.fromY, *r.def.y, p));
        if (r.def.xScale) n.setXScale(lerp(r.fromXScale, *r.def.xScale, p));
        if (r.def.yScale) n.setYScale(lerp(r.fromYScale, *r.def.yScale, p));
        if (r.def.rotation) n.setRotation(lerp(r.fromRotation, *r.def.rotation, p));
        if (r.def.alpha) n.setAlpha(lerp(r.fromAlpha, *r.def.alpha, p));
        if (p >= 1.0) {
            finished[i] = true;
            // The planned end is stored, not now: tweens due to end at 1200 and 1150 that both
            // finish in an update at 1210 complete with the 1150 one first.
            done.push_back({r.begin + r.def.ms, i, std::move(r.def.onComplete)});
        }
    }
    if (done.empty()) return;
    std::vector<Running> kept;
    kept.reserve(tweens_.size());
    for (std::size_t i = 0; i < tweens_.size(); ++i)
        if (i >= count || !finished[i]) kept.push_back(std::move(tweens_[i]));
    tweens_ = std::move(kept);
    std::stable_sort(done.begin(), done.end(), [](const Done& a, const Done& b) { return a.end < b.end; });
    for (auto& d : done)
        if (d.step) d.step();
}

}  // namespace engine
