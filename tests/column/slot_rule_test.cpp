// The slot rule against the worked examples: every slot with its group, digit and cell.
#include "scenes/column/slot_rule.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace column {
namespace {

// Checks layOut, which turns two factors and a puzzle kind into a BoardLayout, against digits and
// positions spelled out here. One test walks the example table slot by slot; the later ones look
// at row heights, column totals, factor pictures and refused shapes. Every test calls layOut
// afresh, so no result is shared. The digits of one product form a group, ones first, while each
// answer digit has a group of its own.
struct SlotCase {
    // Counts from 1 in the order the slots are listed. In 89 x 86, 6 x 9 = 54 gives group 1 the 4
    // at x 1300 and the 5 at x 1200.
    int group;
    int digit;
    double x, y;
};

struct ExampleCase {
    int multiplicand, multiplier;
    PuzzleKind kind;
    double secondRuleLineY;
    engine::Point timesSign;
    // The digits that fill at least one slot, ascending because the test collects them from 0 to
    // 9. An Equation's factors are not slots, so 89 x 86 leaves out 9.
    std::vector<int> activeDigits;
    std::vector<SlotCase> slots;
};

// clang-format off
const ExampleCase kExamples[] = {
    {89, 86, PuzzleKind::Equation, 632, {1100, 175}, {2, 4, 5, 6, 7, 8},
     {{1, 4, 1300, 279}, {1, 5, 1200, 279}, {2, 8, 1200, 379}, {2, 4, 1100, 379},
      {3, 2, 1200, 482}, {3, 7, 1100, 482}, {4, 4, 1100, 582}, {4, 6, 1000, 582},
      {5, 4, 1300, 682}, {6, 5, 1200, 682}, {7, 6, 1100, 682}, {8, 7, 1000, 682}}},
    {859, 7, PuzzleKind::Equation, 532, {1000, 175}, {0, 1, 3, 5, 6},
     {{1, 3, 1300, 279}, {1, 6, 1200, 279}, {2, 5, 1200, 379}, {2, 3, 1100, 379},
      {3, 6, 1100, 482}, {3, 5, 1000, 482},
      {4, 3, 1300, 582}, {5, 1, 1200, 582}, {6, 0, 1100, 582}, {7, 6, 1000, 582}}},
    // Four one-digit products, yet four product rows and the line at 632.
    {23, 12, PuzzleKind::Equation, 632, {1100, 175}, {2, 3, 4, 6, 7},
     {{1, 6, 1300, 279}, {2, 4, 1200, 379}, {3, 3, 1200, 482}, {4, 2, 1100, 582},
      {5, 6, 1300, 682}, {6, 7, 1200, 682}, {7, 2, 1100, 682}}},
    // 4 x 5 = 20: the 0 in column 1 and the 2 in column 2.
    {47, 35, PuzzleKind::Equation, 632, {1100, 175}, {0, 1, 2, 3, 4, 5, 6},
     {{1, 5, 1300, 279}, {1, 3, 1200, 279}, {2, 0, 1200, 379}, {2, 2, 1100, 379},
      {3, 1, 1200, 482}, {3, 2, 1100, 482}, {4, 2, 1100, 582}, {4, 1, 1000, 582},
      {5, 5, 1300, 682}, {6, 4, 1200, 682}, {7, 6, 1100, 682}, {8, 1, 1000, 682}}},
    // The factors are slots of their own; products of 0 have the one slot for 0.
    {60, 12, PuzzleKind::WordProblem, 632, {1100, 175}, {0, 1, 2, 6, 7},
     {{1, 0, 1300, 75}, {1, 6, 1200, 75}, {2, 2, 1300, 175}, {2, 1, 1200, 175},
      {3, 0, 1300, 279}, {4, 2, 1200, 379}, {4, 1, 1100, 379}, {5, 0, 1200, 482},
      {6, 6, 1100, 582}, {7, 0, 1300, 682}, {8, 2, 1200, 682}, {9, 7, 1100, 682}}},
    // Two product rows: the line at 430 and the answer on 482.
    {89, 7, PuzzleKind::Equation, 430, {1100, 175}, {2, 3, 5, 6},
     {{1, 3, 1300, 279}, {1, 6, 1200, 279}, {2, 6, 1200, 379}, {2, 5, 1100, 379},
      {3, 3, 1300, 482}, {4, 2, 1200, 482}, {5, 6, 1100, 482}}},
};
// clang-format on

TEST(SlotRule, WorkedExamplesGiveTheirSlotsInOrder) {
    for (const ExampleCase& c : kExamples) {
        SCOPED_TRACE(std::to_string(c.multiplicand) + " x " + std::to_string(c.multiplier));
        const BoardLayout b = layOut(c.multiplicand, c.multiplier, c.kind);
        EXPECT_EQ(b.secondRuleLineY, c.secondRuleLineY);
        EXPECT_EQ(b.timesSign.x, c.timesSign.x);
        EXPECT_EQ(b.timesSign.y, c.timesSign.y);
        // Ends the test on a wrong count, because the loop indexes both lists with the same s.
        ASSERT_EQ(b.slots.size(), c.slots.size());
        for (std::size_t s = 0; s < c.slots.size(); ++s) {
            SCOPED_TRACE("slot " + std::to_string(s));
            EXPECT_EQ(b.slots[s].slotGroup, c.slots[s].group);
            EXPECT_EQ(b.slots[s].digit, c.slots[s].digit);
            EXPECT_EQ(b.slots[s].point.x, c.slots[s].x);
            EXPECT_EQ(b.slots[s].point.y, c.slots[s].y);
        }
        std::vector<int> active;
        for (int d = 0; d < 10; ++d)
            if (b.activeDigits[static_cast<std::size_t>(d)]) active.push_back(d);
        EXPECT_EQ(active, c.activeDigits);
    }
}

// One product row comes from each pair of factor digits, so 859 x 7 has 3 x 1 = 3. The answer
// stands 52 below the line for two rows but 50 for three or four, so both heights need checking.
TEST(SlotRule, RowsBelowTheProductsFollowTheirCount) {
    struct Case {
        int multiplicand, multiplier, productRows;
        double line, result;
    };
    const Case cases[] = {{89, 7, 2, 430, 482}, {859, 7, 3, 532, 582}, {89, 86, 4, 632, 682}};
    for (const Case& c : cases) {
        const BoardLayout b = layOut(c.multiplicand, c.multiplier, PuzzleKind::Equation);
        EXPECT_EQ(b.productRows, c.productRows);
        EXPECT_EQ(b.secondRuleLineY, c.line);
        EXPECT_EQ(b.resultRowY, c.result);
    }
}

// Totals run from the ones column leftwards and include the carry received. For 89 x 86 the tens
// give 5 + 8 + 2 = 15, the hundreds 4 + 7 + 4 + 1 = 16 and the thousands 6 + 1 = 7, which reads
// 7654.
TEST(SlotRule, ColumnTotalsCarryIntoTheNextColumn) {
    EXPECT_EQ(layOut(89, 86, PuzzleKind::Equation).columnTotals, (std::vector<int>{4, 15, 16, 7}));
    EXPECT_EQ(layOut(859, 7, PuzzleKind::Equation).columnTotals, (std::vector<int>{3, 11, 10, 6}));
    EXPECT_EQ(layOut(47, 35, PuzzleKind::Equation).columnTotals, (std::vector<int>{5, 4, 6, 1}));
    EXPECT_FALSE(layOut(23, 12, PuzzleKind::Equation).carries());
}

TEST(SlotRule, FactorPicturesStandAtTheirPlaces) {
    // A digit in both factors has a picture in each row.
    const BoardLayout b = layOut(89, 86, PuzzleKind::Equation);
    ASSERT_EQ(b.factors.size(), 4u);
    EXPECT_EQ(b.factors[1].digit, 8);
    EXPECT_EQ(b.factors[1].point.x, 1200);
    EXPECT_EQ(b.factors[1].point.y, 75);
    EXPECT_EQ(b.factors[3].digit, 8);
    EXPECT_EQ(b.factors[3].point.x, 1200);
    EXPECT_EQ(b.factors[3].point.y, 175);
    // The digit 4 lists its four slots in group order.
    const std::vector<int> fours = b.slotsOfDigit(4);
    ASSERT_EQ(fours.size(), 4u);
    EXPECT_EQ(b.slots[static_cast<std::size_t>(fours[3])].point.y, 682);
    // 9 is a digit of the factor 89 but fills no slot, which gives an empty list, not an error.
    EXPECT_TRUE(b.slotsOfDigit(9).empty());
}

TEST(SlotRule, ShapesTheBoardCannotHoldAreRefused) {
    EXPECT_THROW(layOut(123, 45, PuzzleKind::Equation), std::invalid_argument);  // six product rows
    EXPECT_THROW(layOut(7, 3, PuzzleKind::Equation), std::invalid_argument);
    // Four product rows are accepted for 89 x 86, so the row count alone does not decide; here the
    // multiplicand has four digits.
    EXPECT_THROW(layOut(1234, 2, PuzzleKind::Equation), std::invalid_argument);
}

}  // namespace
}  // namespace column
