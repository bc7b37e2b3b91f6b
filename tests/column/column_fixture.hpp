// A headless engine with the frame and the column scenes, entered one at a time, and
// finger gestures on the tiles.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/headless/gestures.hpp"
#include "engine/headless/headless.hpp"
#include "frame/frame.hpp"
#include "scenes/column/equation_puzzle.hpp"
#include "scenes/column/register.hpp"
#include "scenes/column/word_problem_puzzle.hpp"

namespace column {

// One fresh app: a table test makes one per case.
struct ColumnRig {
    ColumnRig() : frame(host.engine) { frame::registerColumnScenes(frame); }

    void enter(const std::string& scene) {
        host.engine.scenes.enter(scene, engine::kNoTransition);
        host.engine.advance(40);
        ASSERT_EQ(host.engine.scenes.onScreen(), scene);
    }

    template <typename Puzzle>
    std::shared_ptr<Puzzle> puzzle(const std::string& scene) {
        return std::dynamic_pointer_cast<Puzzle>(host.engine.scenes.sceneOf(scene));
    }

    void tap(double x, double y) { gestures.tap({x, y}); }
    // A tile carried from (x1, y1) to (x2, y2) within one step.
    void drag(double x1, double y1, double x2, double y2) { gestures.drag({x1, y1}, {x2, y2}); }

    // Drags the tile of `digit`, grabbed at its centre, so that its centre ends at (x, y).
    void dragTile(const DigitTray& tray, int digit, double x, double y) {
        const Node tile = tray.tile(digit);
        drag(tile.x(), tile.y(), x, y);
    }

    void dragTileToSlot(const DigitTray& tray, const BoardLayout& layout, int slot) {
        const BoardSlot& s = layout.slots.at(static_cast<std::size_t>(slot));
        dragTile(tray, s.digit, s.point.x, s.point.y);
    }

    std::string fileText(const std::string& name) { return host.documents.read(name).text; }
    bool fileExists(const std::string& name) { return host.documents.read(name).status == engine::ReadStatus::Ok; }

    static bool isYellow(Node n) { return n.tint().r == 1 && n.tint().g == 1 && n.tint().b == 0; }
    static bool untinted(Node n) { return n.tint().r == 1 && n.tint().g == 1 && n.tint().b == 1; }
    static bool at(Node n, double x, double y) { return n.x() == x && n.y() == y; }

    // Presses the next button, then the tray button in its place.
    void openTray() {
        tap(850, 100);
        tap(850, 100);
    }

    int played(const std::string& file) { return host.audio.count(file); }

    engine::HeadlessHost host;
    frame::Frame frame;
    engine::Gestures gestures{host.engine};
};

// Where `n` stands in the drawing order, back to front; -1 when it is not drawn.
inline int drawIndex(engine::Engine& e, engine::Node n) {
    int i = 0, found = -1;
    e.display.forEach([&](const engine::DrawItem& item) {
        if (item.node == n) found = i;
        ++i;
    });
    return found;
}

}  // namespace column
