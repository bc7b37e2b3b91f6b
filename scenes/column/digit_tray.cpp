/*
 * Builds the tray picture and the ten digit tiles, all hidden, and turns each tile into a drag
 * piece whose callbacks set its scale and pass its release on to the puzzle. A tile has to be made
 * before it is armed, because arming hands its node to the drag piece. What a release means is
 * left to the stored drop test; an accepting puzzle then calls back to send the tile home.
 */
#include "scenes/column/digit_tray.hpp"

#include <algorithm>
#include <cmath>

#include "engine/drag_piece.hpp"
#include "scenes/column/column_board.hpp"

namespace column {

// The reach is a square, not a circle: a tile 29 off on both axes is taken, one 30 off on a single
// axis is not.
bool withinReach(engine::Point tile, engine::Point slot) {
    return std::abs(tile.x - slot.x) < kDropReach && std::abs(tile.y - slot.y) < kDropReach;
}

// With left 320, digit 7 falls in column 7 % 5 = 2, so it stands at x 320 + 220 = 540 on the
// bottom row.
std::array<engine::Point, 10> twoRowsOfFive(double left, double topY, double bottomY) {
    std::array<engine::Point, 10> homes{};
    for (int d = 0; d < 10; ++d) homes[static_cast<std::size_t>(d)] = {left + 110 * (d % 5), d < 5 ? topY : bottomY};
    return homes;
}

void DigitTray::makeTray(Node view) {
    tray_ = engine_.display.newImage(view, settings_.picture, settings_.centre.x, settings_.centre.y, settings_.width,
                                     settings_.height);
    tray_.setScale(settings_.xScale, settings_.yScale).hide();
}

void DigitTray::makeTile(Node view, int digit) {
    // The checked lookup throws for a digit outside 0 to 9 before any picture is made.
    const engine::Point home = settings_.homes.at(static_cast<std::size_t>(digit));
    Node node = engine_.display.newImage(view, digitFile(digit), home.x, home.y, kDigitSize, kDigitSize);
    node.setScale(settings_.restScale, settings_.restScale).hide();
    node.setName("digitTile" + std::to_string(digit));
    tiles_.at(static_cast<std::size_t>(digit)).node = node;
}

void DigitTray::arm(int digit, DropTest dropTest, RestStep rested) {
    Tile& tile = tiles_.at(static_cast<std::size_t>(digit));
    tile.dropTest = std::move(dropTest);
    // The tile holds its touch: a drag never reaches the pictures beneath it or the
    // stage listener, so a long drag to the left is no swipe.
    tile.hold = engine::makeDragPiece(
        engine_, tile.node,
        {.grabbed = [this, digit](
                        const engine::Touch&) { this->tile(digit).setScale(settings_.heldScale, settings_.heldScale); },
         .released =
             [this, digit](const engine::Touch&, bool tap) {
                 // The scale is settled before the drop test runs, and sendHome leaves it alone,
                 // so an accepted tap goes home at tapScale and an accepted drag at restScale.
                 const double scale = tap ? settings_.tapScale : settings_.restScale;
                 this->tile(digit).setScale(scale, scale);
                 // Copy: an accepted drop may hide every tile, a placement never
                 // drops this one.
                 DropTest test = tiles_.at(static_cast<std::size_t>(digit)).dropTest;
                 if (test) test(digit);
             },
         .rested =
             [rested = std::move(rested)](const engine::Touch&) {
                 if (rested) rested();
             }});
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

}  // namespace column
