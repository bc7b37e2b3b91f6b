// No loose tile hides the problem on the board: a wrong tile left on a slot when the right
// digit is then placed there, or one let go on a factor digit, the times sign or the
// carry mark. The board shows the problem, and the tile stays in sight and can be grabbed
// again.
#include <gtest/gtest.h>

#include <functional>

#include "tests/column/column_fixture.hpp"

namespace column {
namespace {

// The last shown picture, in drawing order, whose rectangle holds `p`.
Node topmostAt(const engine::Engine& engine, engine::Point p) {
    Node top;
    engine.display.forEach([&](const engine::DrawItem& d) {
        if (!d.shown || d.kind != engine::NodeKind::Image) return;
        if (std::abs(d.x - p.x) < d.width * d.xScale / 2 && std::abs(d.y - p.y) < d.height * d.yScale / 2) top = d.node;
    });
    return top;
}

// Enters a column board and opens its tray: the unit-4 tray button, or the word problem's
// first card; the board's puzzle.
std::shared_ptr<ColumnPuzzle> enterWithTray(ColumnRig& rig, const std::string& scene, bool equation) {
    rig.enter(scene);
    if (equation)
        rig.openTray();
    else
        rig.tap(850, 650);
    return rig.puzzle<ColumnPuzzle>(scene);
}

struct Case {
    std::string scene;
    bool equation;
    double offset;  // of the wrong tile from the slot's point, on both axes (left and down,
                    // so that it lies wholly on screen beside the ones column)
};

TEST(PlacedDigit, ShowsAboveAWrongTileOnItsSlotAndLeavesThatTileInReach) {
    const Case cases[] = {
        {"index49", true, 0},   // right on the slot: it would be hidden under the digit
        {"index49", true, 20},  // its centre on the digit's picture
        {"index49", true, 60},  // half on the slot: it stays where it lies
        {"index57", false, 0}, {"index57", false, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " offset " + std::to_string(c.offset));
        ColumnRig rig;
        std::shared_ptr<ColumnPuzzle> p = enterWithTray(rig, c.scene, c.equation);
        const BoardSlot& slot = p->layout().slots.at(0);
        const int wrong = (slot.digit + 1) % 10;
        const engine::Point lies{slot.point.x - c.offset, slot.point.y + c.offset};
        rig.dragTile(p->tray(), wrong, lies.x, lies.y);
        ASSERT_TRUE(ColumnRig::at(p->tray().tile(wrong), lies.x, lies.y));

        rig.dragTileToSlot(p->tray(), p->layout(), 0);
        ASSERT_EQ(p->order().placementCounter(), 1);
        // Seen where the digit and the wrong tile meet, the digit lies above.
        const engine::Point between{slot.point.x - c.offset / 2, slot.point.y + c.offset / 2};
        EXPECT_EQ(topmostAt(rig.host.engine, between), p->board().slotPicture(0));

        // Every loose tile is in sight: its centre is on top and a finger there moves it.
        Node tile = p->tray().tile(wrong);
        EXPECT_TRUE(tile.visible());
        if (c.offset >= 50) {
            EXPECT_TRUE(ColumnRig::at(tile, lies.x, lies.y));
        }
        const engine::Point centre{tile.x(), tile.y()};
        EXPECT_EQ(topmostAt(rig.host.engine, centre), tile);
        rig.drag(centre.x, centre.y, centre.x - 100, centre.y - 40);
        EXPECT_TRUE(ColumnRig::at(tile, centre.x - 100, centre.y - 40));
        // Dropped onto the placed digit, it goes home at once.
        rig.dragTile(p->tray(), wrong, slot.point.x, slot.point.y);
        EXPECT_EQ(topmostAt(rig.host.engine, slot.point), p->board().slotPicture(0));
        const engine::Point home = p->tray().settings().homes.at(static_cast<std::size_t>(wrong));
        EXPECT_TRUE(ColumnRig::at(tile, home.x, home.y));
    }
}

// Any tile let go on a mark of the problem (a placed digit, a factor digit, the times
// sign, the carry mark) goes home to the tray, and one that only partly covers it lies
// under it, whatever its digit: one the problem still needs, one it needs nowhere, or the
// mark's own digit. Nothing is placed by such a drop.
TEST(PlacedDigit, NoTileEverHidesTheProblem) {
    enum class Mark { PlacedDigit, FactorDigit, TimesSign, CarryMark };
    enum class Kind { FillsASlot, FillsNone, SameDigit };
    enum class Drop { OnIt, Beside, PastTheScreenEdge };
    struct Board {
        std::string scene;
        bool equation;
    };
    const Board boards[] = {{"index41", true},  {"index46", true},  {"index492", true},
                            {"index51", false}, {"index56", false}, {"index552", false}};
    for (const Board& b : boards) {
        for (Mark mark : {Mark::PlacedDigit, Mark::FactorDigit, Mark::TimesSign, Mark::CarryMark}) {
            for (Kind kind : {Kind::FillsASlot, Kind::FillsNone, Kind::SameDigit}) {
                for (Drop drop : {Drop::OnIt, Drop::Beside, Drop::PastTheScreenEdge}) {
                    SCOPED_TRACE(b.scene + " mark " + std::to_string(static_cast<int>(mark)) + " kind " +
                                 std::to_string(static_cast<int>(kind)) + " drop " +
                                 std::to_string(static_cast<int>(drop)));
                    ColumnRig rig;
                    std::shared_ptr<ColumnPuzzle> p = enterWithTray(rig, b.scene, b.equation);
                    const BoardLayout& layout = p->layout();
                    // Fills the slots in their order until `done` holds.
                    int placed = 0;
                    auto placeUntil = [&](const std::function<bool()>& done) {
                        while (!done() && placed < p->order().slotCount())
                            rig.dragTileToSlot(p->tray(), layout, placed++);
                    };
                    // The mark, its digit (-1 for the sign) and whether it stands by the
                    // screen's right edge, in the ones column.
                    Node on;
                    int markDigit = -1;
                    switch (mark) {
                    case Mark::PlacedDigit:
                        // The first product's ones digit.
                        placeUntil([&] { return placed > 0 && layout.slots[placed - 1].row == BoardRow::Product; });
                        on = p->board().slotPicture(placed - 1);
                        markDigit = layout.slots[placed - 1].digit;
                        break;
                    case Mark::FactorDigit:
                        // The multiplicand's ones digit: a placed digit on a word problem.
                        if (!b.equation) rig.dragTileToSlot(p->tray(), layout, placed++);
                        on = b.equation ? p->board().factorPicture(0) : p->board().slotPicture(0);
                        markDigit = layout.factors[0].digit;
                        break;
                    case Mark::TimesSign:
                        on = p->board().timesSign();
                        break;
                    case Mark::CarryMark:
                        on = p->board().carryMark();
                        if (!on) continue;
                        placeUntil([&] { return on.visible(); });
                        markDigit = 1;
                        break;
                    }
                    ASSERT_TRUE(on.visible());
                    const bool byTheEdge = on.x() == columnX(0);
                    if ((kind == Kind::SameDigit && markDigit < 0) || (drop == Drop::PastTheScreenEdge && !byTheEdge))
                        continue;
                    int digit = -1;
                    for (int d = 0; d < 10 && digit < 0; ++d) {
                        const bool used = layout.activeDigits[static_cast<std::size_t>(d)];
                        if ((kind == Kind::FillsASlot && used && d != markDigit) ||
                            (kind == Kind::FillsNone && !used) || (kind == Kind::SameDigit && d == markDigit))
                            digit = d;
                    }
                    ASSERT_GE(digit, 0);
                    // On it: the tile's centre within the mark. Beside it: the centre just off
                    // the mark, the tile over a part of it: on the corner the mark shares with
                    // its neighbours on the board's grid, on no mark; the carry mark stands
                    // between two rows, so beside it is to its left on its own row.
                    const double half = on.width() * on.xScale() / 2;
                    const engine::Point beside = mark == Mark::CarryMark ? engine::Point{on.x() - half - 10, on.y()}
                                                                         : engine::Point{on.x() - half, on.y() + half};
                    const engine::Point to = drop == Drop::OnIt
                                                 ? engine::Point{on.x() - 0.4 * half, on.y() + 0.4 * half}
                                             : drop == Drop::Beside ? beside
                                                                    : engine::Point{1400, on.y()};
                    rig.dragTile(p->tray(), digit, to.x, to.y);
                    EXPECT_EQ(p->order().placementCounter(), placed);
                    Node tile = p->tray().tile(digit);
                    const engine::Point home = p->tray().settings().homes.at(static_cast<std::size_t>(digit));
                    if (drop == Drop::Beside) {
                        EXPECT_TRUE(ColumnRig::at(tile, to.x, to.y));
                        EXPECT_EQ(topmostAt(rig.host.engine, {(on.x() + to.x) / 2, (on.y() + to.y) / 2}), on);
                    } else {
                        EXPECT_TRUE(ColumnRig::at(tile, home.x, home.y));
                    }
                    EXPECT_EQ(topmostAt(rig.host.engine, {on.x(), on.y()}), on);
                }
            }
        }
    }
}

// A tile another finger holds over a placed digit stays in that finger while a second
// tile is let go.
TEST(PlacedDigit, AHeldTileIsNotSentHome) {
    ColumnRig rig;
    rig.host.engine.input.enableMultitouch();
    rig.enter("index41");
    rig.openTray();
    std::shared_ptr<ColumnPuzzle> p = rig.puzzle<ColumnPuzzle>("index41");
    rig.dragTileToSlot(p->tray(), p->layout(), 0);
    const engine::Point placed = p->layout().slots.at(0).point;
    Node held = p->tray().tile(7), other = p->tray().tile(8);
    engine::Engine& e = rig.host.engine;
    e.touch(2, engine::Phase::Began, held.x(), held.y());
    e.touch(2, engine::Phase::Moved, placed.x, placed.y);
    rig.drag(other.x(), other.y(), placed.x - 20, placed.y);
    EXPECT_TRUE(ColumnRig::at(held, placed.x, placed.y));
    EXPECT_TRUE(ColumnRig::at(other, p->tray().settings().homes[8].x, p->tray().settings().homes[8].y));
    e.touch(2, engine::Phase::Ended, placed.x, placed.y);
    EXPECT_TRUE(ColumnRig::at(held, p->tray().settings().homes[7].x, p->tray().settings().homes[7].y));
}

}  // namespace
}  // namespace column
