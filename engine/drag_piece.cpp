#include "engine/drag_piece.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

bool isTap(const Touch& t) {
    return t.phase == Phase::Cancelled ||
           (std::abs(t.x - t.xStart) <= kTapSlop && std::abs(t.y - t.yStart) <= kTapSlop);
}

void keepWhollyInside(Node piece, double bottom) {
    if (!piece.alive()) return;
    const double halfW = std::min(kContentWidth, piece.width() * std::abs(piece.xScale())) / 2;
    const double halfH = std::min(bottom, piece.height() * std::abs(piece.yScale())) / 2;
    const double x = std::clamp(piece.x(), halfW, kContentWidth - halfW);
    const double y = std::clamp(piece.y(), halfH, bottom - halfH);
    if (x != piece.x() || y != piece.y()) piece.setPos(x, y);
}

std::shared_ptr<const DragHold> makeDragPiece(Engine& engine, Node piece, DragSteps steps) {
    auto hold = std::make_shared<DragHold>();
    piece.setListener([&engine, piece, hold, steps = std::move(steps)](const Touch& t) mutable {
        if (t.phase == Phase::Began) {
            if (hold->by) {
                // A second finger on the held piece: its touch ends here, doing nothing.
                engine.input.setFocus(piece, t.id);
                return true;
            }
            // Also where a piece at home reaches into the bottom strip: a touch there is
            // the stage listener's.
            if (!engine.input.mayGrab({t.x, t.y})) return false;
            piece.toFront();
            engine.input.setFocus(piece, t.id);
            hold->by = t.id;
            hold->offset = {t.x - piece.x(), t.y - piece.y()};
            if (steps.grabbed) steps.grabbed(t);
            return true;
        }
        if (hold->by != t.id) {
            // The phases of a second finger that began on the held piece are swallowed;
            // a touch that merely passes over the piece goes on beneath it.
            return engine.input.focusOf(t.id) == piece;
        }
        if (t.phase == Phase::Moved) {
            piece.setPos(t.x - hold->offset.x, t.y - hold->offset.y);
            if (steps.moved) steps.moved(t);
            return true;
        }
        engine.input.clearFocus(t.id);
        hold->by.reset();
        // Copies: the step may drop this listener (and so these closures) while it runs.
        auto released = steps.released;
        auto rested = steps.rested;
        Node held = piece;
        const Point dropped{held.x(), held.y()};
        const bool tap = isTap(t);
        if (released) released(t, tap);
        // A piece that the step has put in place (sent home, say) stays where it was put;
        // a tapped one was not dropped anywhere: it may stay at a home that reaches into
        // the strip.
        if (held.x() == dropped.x && held.y() == dropped.y)
            keepWhollyInside(held, tap ? kContentHeight : engine.input.pullStripTop());
        if (rested) rested(t);
        return true;
    });
    return hold;
}

}  // namespace engine
