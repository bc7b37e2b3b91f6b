// The opening order of the slot groups for every problem of the column scenes, and the
// guards that refuse a digit out of turn.
#include "scenes/column/placement_order.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "scenes/column/column_problem.hpp"

namespace column {
namespace {

struct OrderCase {
    std::string scene;
    std::vector<int> products;  // partial products in product-row order
    int slots;                  // accepted placements to the win
    int groups;
    std::vector<int> activeDigits;
    std::vector<int> carryColumns;  // answer columns whose total reaches 10 (only unit 4 shows them)
};

const OrderCase kOrders[] = {
    {"index46", {63, 35, 56}, 10, 7, {0, 1, 3, 5, 6}, {1, 2}},
    {"index47", {6, 4, 3, 2}, 7, 7, {2, 3, 4, 6, 7}, {}},
    {"index48", {35, 20, 21, 12}, 12, 8, {0, 1, 2, 3, 4, 5, 6}, {}},
    {"index49", {54, 48, 72, 64}, 12, 8, {2, 4, 5, 6, 7, 8}, {1, 2}},
    {"index56", {48, 48, 48}, 14, 9, {2, 3, 4, 5, 6, 8}, {1, 2}},
    {"index562", {56, 56, 56}, 14, 9, {1, 2, 5, 6, 7, 8}, {1, 2}},
    {"index57", {0, 12, 0, 6}, 12, 9, {0, 1, 2, 6, 7}, {}},
    {"index572", {0, 24, 0, 12}, 14, 10, {0, 1, 2, 4, 6}, {}},
    {"index58", {24, 12, 12, 6}, 14, 9, {1, 2, 3, 4, 6, 8}, {}},
    {"index582", {42, 21, 12, 6}, 14, 9, {1, 2, 3, 4, 6, 7, 9}, {}},
    {"index59", {35, 56, 10, 16}, 16, 10, {0, 1, 2, 3, 5, 6, 7, 8, 9}, {2}},
    {"index592", {30, 48, 15, 24}, 16, 10, {0, 1, 2, 3, 4, 5, 6, 8}, {1, 2}},
};

const ColumnProblem& rowOf(const std::string& scene) {
    const ColumnProblem* row = findColumnProblem(scene);
    if (!row) throw std::runtime_error("no row " + scene);
    return *row;
}

TEST(PlacementOrder, EveryProblemOpensItsGroupsOneAfterAnother) {
    for (const OrderCase& c : kOrders) {
        SCOPED_TRACE(c.scene);
        const ColumnProblem& row = rowOf(c.scene);
        const BoardLayout b = layOut(row.multiplicand, row.multiplier, row.kind);
        std::vector<int> products;
        for (const SlotGroup& g : b.groups) {
            if (g.kind != GroupKind::Product) continue;
            int p = b.slots[static_cast<std::size_t>(g.slots[0])].digit;
            if (g.size() == 2) p += 10 * b.slots[static_cast<std::size_t>(g.slots[1])].digit;
            products.push_back(p);
        }
        EXPECT_EQ(products, c.products);
        EXPECT_EQ(static_cast<int>(b.slots.size()), c.slots);
        EXPECT_EQ(static_cast<int>(b.groups.size()), c.groups);
        std::vector<int> active;
        for (int d = 0; d < 10; ++d)
            if (b.activeDigits[static_cast<std::size_t>(d)]) active.push_back(d);
        EXPECT_EQ(active, c.activeDigits);

        // Place every slot in slot-set order: exactly the open group's empty slots are
        // open at each step, and each moment comes with its placement.
        PlacementOrder order(b);
        std::vector<int> carries;
        for (int s = 0; s < c.slots; ++s) {
            const int open = order.openGroup();
            for (int t = 0; t < c.slots; ++t) {
                const bool expected = b.slots[static_cast<std::size_t>(t)].slotGroup == open && !order.filled(t);
                EXPECT_EQ(order.slotOpen(t), expected) << "slot " << t << " before placement " << s + 1;
            }
            const Moments m = order.notePlacement(s);
            const SlotGroup& g = b.group(b.slots[static_cast<std::size_t>(s)].slotGroup);
            EXPECT_EQ(m.completesGroup, s == g.start + g.size() - 1);
            EXPECT_EQ(m.completesLastProductRow,
                      m.completesGroup && g.kind == GroupKind::Product &&
                          b.slots[static_cast<std::size_t>(s)].slotGroup == b.lastProductGroup);
            EXPECT_EQ(m.lastPlacement, s == c.slots - 1);
            if (m.carryColumn) carries.push_back(*m.carryColumn);
        }
        EXPECT_EQ(order.openGroup(), 0);
        EXPECT_EQ(carries, c.carryColumns);
    }
}

// Level 6, 859 x 7: slots 0 and 1 are 63 (3 ones, 6 tens), 2 and 3 are 35, 6 to 9 the answer.
TEST(PlacementOrder, ATwoDigitProductTakesEitherDigitFirst) {
    const BoardLayout b = layOut(859, 7, PuzzleKind::Equation);
    for (int first : {0, 1}) {
        PlacementOrder order(b);
        const int second = 1 - first;
        const Moments m1 = order.notePlacement(first);
        EXPECT_TRUE(m1.firstOfTwo);
        EXPECT_FALSE(m1.completesGroup);
        EXPECT_TRUE(order.orderFlag(first));
        EXPECT_FALSE(order.slotOpen(first));  // the same digit again on its filled slot
        EXPECT_TRUE(order.slotOpen(second));
        EXPECT_FALSE(order.slotOpen(2));  // the next product waits
        const Moments m2 = order.notePlacement(second);
        EXPECT_FALSE(m2.firstOfTwo);
        EXPECT_EQ(m2.opensGroup, 2);
        EXPECT_FALSE(order.orderFlag(second));
    }
}

TEST(PlacementOrder, AnswerDigitsAreRefusedUntilTheirTurn) {
    const BoardLayout b = layOut(47, 35, PuzzleKind::Equation);
    PlacementOrder order(b);
    // The "3" of the answer's ones and the thousands "1" before any product is in.
    EXPECT_FALSE(order.slotOpen(8));
    EXPECT_FALSE(order.slotOpen(11));
    for (int s = 0; s < 8; ++s) order.notePlacement(s);
    EXPECT_TRUE(order.slotOpen(8));
    EXPECT_FALSE(order.slotOpen(9));
    EXPECT_FALSE(order.slotOpen(11));
    for (int s = 8; s < 11; ++s) order.notePlacement(s);
    EXPECT_TRUE(order.slotOpen(11));
    EXPECT_TRUE(order.notePlacement(11).lastPlacement);
}

TEST(PlacementOrder, WordProblemFactorsComeFirstInAnyOrder) {
    // 60 x 12: the multiplicand 0, 6, then the multiplier 2, 1, then the product 0.
    const BoardLayout b = layOut(60, 12, PuzzleKind::WordProblem);
    PlacementOrder order(b);
    EXPECT_FALSE(order.slotOpen(2));  // the multiplier's 2 before the multiplicand is in
    EXPECT_TRUE(order.slotOpen(1));
    order.notePlacement(1);
    EXPECT_FALSE(order.slotOpen(2));
    order.notePlacement(0);
    EXPECT_TRUE(order.slotOpen(2));
    EXPECT_TRUE(order.slotOpen(3));
    order.notePlacement(3);
    EXPECT_FALSE(order.slotOpen(4));
    order.notePlacement(2);
    EXPECT_TRUE(order.slotOpen(4));
}

}  // namespace
}  // namespace column
