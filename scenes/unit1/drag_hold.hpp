// One finger's hold on a dragged group picture. The picture claims its touch from the
// moment it is grabbed, so the end of a long drag is never taken for a swipe.
#pragma once

#include "engine/engine.hpp"

namespace unit1 {

struct DragHold {
    bool held = false;
    double x0 = 0, y0 = 0;  // the finger's offset from the picture's centre

    // Brings the picture to the front at `heldScale` and takes the touch.
    void grab(engine::TouchInput& input, engine::Node picture, const engine::Touch& t, double heldScale) {
        picture.toFront().setScale(heldScale, heldScale);
        input.setFocus(picture, t.id);
        held = true;
        x0 = t.x - picture.x();
        y0 = t.y - picture.y();
    }
    // Keeps the grabbed point under the finger.
    void follow(engine::Node picture, const engine::Touch& t) const { picture.setPos(t.x - x0, t.y - y0); }
    void release(engine::TouchInput& input, const engine::Touch& t) {
        input.clearFocus(t.id);
        held = false;
    }
};

}  // namespace unit1
