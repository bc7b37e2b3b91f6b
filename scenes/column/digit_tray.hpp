// The tray of ten digit tiles: each tile is a drag piece (engine/drag_piece.hpp), told
// apart as a tap or a drag when the finger lifts and handed to its puzzle's drop test.
// The puzzle kinds give the tray picture, the tiles' homes and their three scales.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/drag_piece.hpp"
#include "engine/engine.hpp"

namespace column {

using engine::Node;

struct TraySettings {
    std::string picture;
    double width = 0, height = 0;
    engine::Point centre;
    double xScale = 1, yScale = 1;  // of the tray picture
    std::array<engine::Point, 10> homes{};
    double restScale = 1;  // at rest and after a drag
    double heldScale = 1;  // while a finger holds the tile
    double tapScale = 1;   // after a tap or a cancelled touch
};

// Tile homes in two rows of five, 110 points apart: digits 0 to 4 on the row at `topY`
// from `left` rightwards, 5 to 9 under them at `bottomY`.
std::array<engine::Point, 10> twoRowsOfFive(double left, double topY, double bottomY);

// A tile's centre strictly closer than this to a slot's point, on both axes, reaches it.
inline constexpr double kDropReach = 30;

bool withinReach(engine::Point tile, engine::Point slot);

class DigitTray {
public:
    // Runs the drop test of a released tile.
    using DropTest = std::function<void(int digit)>;
    // Runs once a released tile lies where it stays.
    using RestStep = std::function<void()>;

    DigitTray(engine::Engine& engine, TraySettings settings) : engine_(engine), settings_(std::move(settings)) {}

    void makeTray(Node view);             // hidden
    void makeTile(Node view, int digit);  // hidden, at its home, at rest
    // Gives a tile its touch handler; an empty drop test makes it drag only.
    void arm(int digit, DropTest dropTest, RestStep rested = {});
    void showTray() { tray_.show(); }
    void hideTray() { tray_.hide(); }
    void showTiles();
    void hideTiles();
    // An accepted tile jumps home, keeps the scale its release gave it, loses its tint.
    void sendHome(int digit);

    Node tray() const { return tray_; }
    Node tile(int digit) const { return tiles_.at(static_cast<std::size_t>(digit)).node; }
    bool held(int digit) const {
        const Tile& t = tiles_.at(static_cast<std::size_t>(digit));
        return t.hold && t.hold->held();
    }
    const TraySettings& settings() const { return settings_; }

private:
    struct Tile {
        Node node;
        DropTest dropTest;
        std::shared_ptr<const engine::DragHold> hold;
    };

    engine::Engine& engine_;
    TraySettings settings_;
    Node tray_;
    std::array<Tile, 10> tiles_{};
};

}  // namespace column
