/*
 * Makes the pictures that unit-1 boards share, each placed in the caller's view at points and
 * sizes from the shared layout. The makers keep no state: a board that needs a picture later must
 * hold the returned node, while the table pictures and paper cards are not handed back.
 */
#include "scenes/unit1/board_parts.hpp"

namespace unit1 {

engine::Node makeLevelBadge(engine::Display& display, engine::Node view, const std::string& file) {
    return display.newImage(view, file, kLevelBadgePoint.x, kLevelBadgePoint.y, kLevelBadgeWidth, kLevelBadgeHeight);
}

Node makeHeaderPicture(engine::Display& display, Node view, const std::string& file, double x) {
    Node p = display.newImage(view, file, x, kHeaderY);
    p.setScale(kHeaderScale, kHeaderScale);
    return p;
}

void makeTablePictures(engine::Display& display, engine::Node view) {
    // The grid is read from index 1, so k is also the step number.
    for (int k = 1; k <= 9; ++k)
        display.newImage(view, "table.png", tableGrid[k].x, tableGrid[k].y, kTableWidth, kTableHeight);
}

void makePaperCards(engine::Display& display, engine::Node view) {
    for (int k = 1; k <= 9; ++k) {
        const Point p = paperCardPoint(k);
        display.newImage(view, "paper.png", p.x, p.y).setScale(kPaperCardScale, kPaperCardScale);
    }
}

Node makeTalkBubble(engine::Engine& engine, Node view, const std::string& file, Point at, double scale, int shownMs) {
    Node bubble = engine.display.newImage(view, file, at.x, at.y, 810, 510);
    bubble.setScale(scale, scale).hide();
    // The hide is timed from the show, not from the call: with `shownMs` 6000 the bubble goes 7700
    // ms after it was made. The steps hold the engine by reference, so it must outlive them.
    engine.after(1700, [&engine, bubble, shownMs]() mutable {
        bubble.show();
        engine.after(shownMs, [bubble]() mutable { bubble.hide(); });
    });
    return bubble;
}

}  // namespace unit1
