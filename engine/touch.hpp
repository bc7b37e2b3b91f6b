// Touch dispatch: pictures with listeners under the point, front to back, until one
// claims the touch, then the stage listener.
//
// A touch under the focus of an object goes to that object first, wherever the finger
// is, and then, unless claimed, to the stage listener. A picture button takes the focus
// of the touch that pressed it but never claims it, so a swipe that starts on a button
// still reaches the stage listener.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/display.hpp"

namespace engine {

using StageListener = std::function<void(const Touch&)>;

// A range of y (or x) in content points.
struct Span {
    double lo, hi;
};

// Where the stage listener's own gestures lie, as the app tells a player that knows no
// screen of its own (the headless monkey): points well inside each strip, and, for a
// player that stays in its scene, the bounds that keep it there.
struct StageStrips {
    // Nothing of the scene's own starts below this y (the bottom strip a pull starts
    // from), and no finger moves this far or further to the left (a left swipe).
    double stayAbove;
    double stayLeftMost;
    // A pull up from the bottom strip raises the overlay; a pull down from its top lowers it.
    Span raiseFromY, raiseToY;
    Span lowerFromY, lowerToY;
    // A left swipe to the next scene.
    Span leftFromX, leftToX;
};

class TouchInput {
public:
    explicit TouchInput(Display& display) : display_(display) {}

    // Raw reports from the platform (or a test): the start point is tracked here.
    void report(int id, Phase phase, double x, double y);

    // Cancels every touch under way (the app lost focus or went to the background).
    void cancelAll();

    // While blocked (a scene change plays), new touches are ignored; the touches
    // already under way still end normally.
    void setBlocked(bool blocked) { blocked_ = blocked; }

    // Multitouch is off at start: a second finger is ignored while one is down. Once
    // switched on it stays on for the rest of the run.
    void enableMultitouch() { multitouch_ = true; }
    bool multitouch() const { return multitouch_; }

    // Sends every later phase of touch `id` to `node` first.
    void setFocus(Node node, int id);
    void clearFocus(int id);
    // The object that has the focus of touch `id`, or a null handle.
    Node focusOf(int id) const;

    // A layer that takes no touch of its own but under which no piece may be grabbed
    // (an overlay raised over the scene): `covers` says whether a point lies on it. Dragged pieces
    // ask `mayGrab` before they take a touch; buttons and taps are not affected.
    void setGrabBlocker(std::function<bool(Point)> covers) { grabBlocker_ = std::move(covers); }
    // The strip along the bottom edge, below `top`, whose touches belong to the stage
    // listener (a pull up that raises an overlay): no piece is grabbed there either,
    // and a dropped piece is kept clear of it. None until it is set.
    void setPullStrip(double top) { pullStripTop_ = top; }
    double pullStripTop() const { return pullStripTop_; }
    bool mayGrab(Point p) const { return p.y <= pullStripTop_ && (!grabBlocker_ || !grabBlocker_(p)); }

    // The one stage-wide listener (installing it again replaces it).
    void setStageListener(StageListener listener) { stage_ = std::move(listener); }
    void clearStageListener() { stage_ = nullptr; }
    bool hasStageListener() const { return static_cast<bool>(stage_); }

    std::size_t activeTouches() const { return active_.size(); }

private:
    void dispatch(const Touch& t);
    bool deliverToButton(Node n, const Touch& t);

    struct Active {
        double xStart, yStart;
        double x, y;
    };
    Display& display_;
    std::map<int, Active> active_;
    std::map<int, Node> focus_;
    StageListener stage_;
    std::function<bool(Point)> grabBlocker_;
    double pullStripTop_ = kContentHeight;
    bool multitouch_ = false;
    bool blocked_ = false;
};

}  // namespace engine
