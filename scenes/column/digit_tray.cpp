#include "digit_tray.hpp"

#include <algorithm>
#include <cmath>

#include "column_board.hpp"

namespace column {

bool isTap(const engine::Touch& t) {
    return t.phase == engine::Phase::Cancelled ||
           (std::abs(t.x - t.xStart) <= kTapRadius && std::abs(t.y - t.yStart) <= kTapRadius);
}

bool withinReach(engine::Point tile, engine::Point slot) {
    return std::abs(tile.x - slot.x) < kDropReach && std::abs(tile.y - slot.y) < kDropReach;
}

std::array<engine::Point, 10> twoRowsOfFive(double left, double topY, double bottomY) {
    std::array<engine::Point, 10> homes{};
    for (int d = 0; d < 10; ++d) homes[static_cast<std::size_t>(d)] = {left + 110 * (d % 5), d < 5 ? topY : bottomY};
    return homes;
}

void DigitTray::makeTray(Node view) {
    tray_ = engine_.display.newImage(view, settings_.picture, settings_.centre.x, settings_.centre.y,
                                     settings_.width, settings_.height);
    tray_.setScale(settings_.xScale, settings_.yScale).hide();
}

void DigitTray::makeTile(Node view, int digit) {
    const engine::Point home = settings_.homes.at(static_cast<std::size_t>(digit));
    Node node = engine_.display.newImage(view, digitFile(digit), home.x, home.y, kDigitSize, kDigitSize);
    node.setScale(settings_.restScale, settings_.restScale).hide();
    node.setName("digitTile" + std::to_string(digit));
    tiles_.at(static_cast<std::size_t>(digit)).node = node;
}

void DigitTray::arm(int digit, DropTest dropTest) {
    Tile& tile = tiles_.at(static_cast<std::size_t>(digit));
    tile.dropTest = std::move(dropTest);
    tile.node.setListener([this, digit](const engine::Touch& t) { return handleTouch(digit, t); });
}

void DigitTray::showTiles() {
    for (Tile& t : tiles_) t.node.show();
}

void DigitTray::hideTiles() {
    for (Tile& t : tiles_) t.node.hide();
}

void DigitTray::sendHome(int digit) {
    Tile& tile = tiles_.at(static_cast<std::size_t>(digit));
    const engine::Point home = settings_.homes.at(static_cast<std::size_t>(digit));
    tile.node.setPos(home.x, home.y).setTint(kUntinted);
}

// The tile holds its touch: a drag never reaches the pictures beneath it or the
// stage listener, so a long drag to the left is no swipe.
bool DigitTray::handleTouch(int digit, const engine::Touch& t) {
    Tile& tile = tiles_.at(static_cast<std::size_t>(digit));
    switch (t.phase) {
        case engine::Phase::Began:
            if (tile.heldBy) return true;  // a second finger on a held tile
            tile.node.toFront();
            tile.node.setScale(settings_.heldScale, settings_.heldScale);
            engine_.input.setFocus(tile.node, t.id);
            tile.heldBy = t.id;
            tile.grabOffset = {t.x - tile.node.x(), t.y - tile.node.y()};
            return true;
        case engine::Phase::Moved:
            if (tile.heldBy != t.id) return false;
            tile.node.setPos(t.x - tile.grabOffset.x, t.y - tile.grabOffset.y);
            return true;
        case engine::Phase::Ended:
        case engine::Phase::Cancelled: {
            if (tile.heldBy != t.id) return false;
            engine_.input.clearFocus(t.id);
            tile.heldBy.reset();
            const double scale = isTap(t) ? settings_.tapScale : settings_.restScale;
            tile.node.setScale(scale, scale);
            // Copy: an accepted drop may hide every tile, a placement never drops this one.
            DropTest test = tile.dropTest;
            if (test) test(digit);
            keepInsideContentArea(tile.node);
            return true;
        }
    }
    return false;
}

// A tile released at the very edge could otherwise lie wholly off screen, out of reach
// of the finger, and leave the puzzle unfinishable. Keeping its centre on screen leaves
// at least a corner to grab and moves no tile that a miss left partly off the edge.
void DigitTray::keepInsideContentArea(Node tile) {
    tile.setPos(std::clamp(tile.x(), 0.0, engine::kContentWidth), std::clamp(tile.y(), 0.0, engine::kContentHeight));
}

}  // namespace column
