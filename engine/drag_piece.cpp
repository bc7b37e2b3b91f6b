#include "drag_piece.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

bool isTap(const Touch& t) {
    return t.phase == Phase::Cancelled || (std::abs(t.x - t.xStart) <= kTapSlop && std::abs(t.y - t.yStart) <= kTapSlop);
}

void keepWhollyInside(Node piece) {
    if (!piece.alive()) return;
    const double halfW = std::min(kContentWidth, piece.width() * std::abs(piece.xScale())) / 2;
    const double halfH = std::min(kContentHeight, piece.height() * std::abs(piece.yScale())) / 2;
    const double x = std::clamp(piece.x(), halfW, kContentWidth - halfW);
    const double y = std::clamp(piece.y(), halfH, kContentHeight - halfH);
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
        Node held = piece;
        if (released) released(t, isTap(t));
        keepWhollyInside(held);
        return true;
    });
    return hold;
}

}  // namespace engine
