// A picture the child drags with one finger.
//
// The touch that grabs the piece holds it: every later phase of that touch goes to the
// piece and is claimed, so the end of a long drag is never taken for a swipe. A second
// finger on a held piece neither takes it over nor reaches anything through it. A
// release within `kTapSlop` points of where the touch began, on both axes, or a
// cancelled touch, is a tap. After every release the piece (unless its release step
// has put it somewhere) is moved, where it has to be, just far enough to lie wholly
// inside the content area and, unless it was tapped, clear of the bottom strip
// (`TouchInput::setPullStrip`), so a piece dropped at the edge or beyond it stays within
// reach and a pull up from anywhere on the strip reaches the stage listener. Where a covering
// layer lies, and on the strip (see `TouchInput::mayGrab`), a touch that begins there
// grabs nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/engine.hpp"

namespace engine {

inline constexpr double kTapSlop = 7;

// A cancelled touch, or one that ended within `kTapSlop` of its start on both axes.
bool isTap(const Touch& t);

// Moves `piece` the least that puts its scaled picture wholly inside the content area,
// above `bottom`.
void keepWhollyInside(Node piece, double bottom = kContentHeight);

struct DragSteps {
    // The piece has come to the front and holds the touch.
    std::function<void(const Touch&)> grabbed;
    // The piece has followed the finger.
    std::function<void(const Touch&)> moved;
    // The holding touch has let go; once this returns, the piece is kept inside unless
    // this step has moved it.
    std::function<void(const Touch&, bool tap)> released;
    // After `released`, the piece lies where it stays.
    std::function<void(const Touch&)> rested;
};

// Which touch holds a piece, and where it took hold.
struct DragHold {
    std::optional<int> by;  // the touch holding the piece
    Point offset;           // the finger's offset from the piece's centre
    bool held() const { return by.has_value(); }
};

// Gives `piece` the drag's touch listener, replacing the one it had; the hold is for the
// piece's owner to read.
std::shared_ptr<const DragHold> makeDragPiece(Engine& engine, Node piece, DragSteps steps);

}  // namespace engine
