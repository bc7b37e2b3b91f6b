// The column board's geometry and the slot rule: from the two factors and the puzzle
// kind, every cell that takes a digit, the order in which the cells open, and the
// carries of the answer. Nothing here makes a picture.
#pragma once

#include <array>
#include <vector>

#include "engine/types.hpp"

namespace column {

enum class PuzzleKind {
    Equation,     // the factors are written by a button; the child places products and answer
    WordProblem,  // the child places the factors too
};

enum class BoardRow { Multiplicand, Multiplier, Product, Result };

// Column c (0 = ones) of the board.
inline constexpr double columnX(int c) { return 1300.0 - 100.0 * c; }
inline constexpr double kMultiplicandRowY = 75;
inline constexpr double kMultiplierRowY = 175;
inline constexpr double kTimesSignY = 175;
inline constexpr double kFirstRuleLineY = 227;
inline constexpr double kRuleLineX = 1150;
// The rows are unevenly spaced on the board picture; these are its exact places.
inline constexpr std::array<double, 4> kProductRowY{279, 379, 482, 582};

// A digit of one of the two factors, at its cell.
struct FactorDigit {
    int digit = 0;
    BoardRow row = BoardRow::Multiplicand;
    int column = 0;  // its place in the factor, 0 for the ones digit
    engine::Point point;
};

// One cell that takes one given digit.
struct BoardSlot {
    int digit = 0;
    BoardRow row = BoardRow::Product;
    int column = 0;
    engine::Point point;
    int productRow = 0;      // 1..R on a product row, else 0
    bool tensDigit = false;  // the tens digit of its product
    int slotGroup = 0;       // 1, 2, 3 ... in opening order
};

enum class GroupKind { Multiplicand, Multiplier, Product, Result };

// Slots that open together; the next group opens when this one is full.
struct SlotGroup {
    GroupKind kind = GroupKind::Product;
    int start = 0;               // slots in all groups before this one
    std::vector<int> slots;      // indices into `BoardLayout::slots`, ones digit first
    int multiplicandColumn = 0;  // for a product: the two factor digits it multiplies
    int multiplierColumn = 0;
    int resultColumn = 0;  // for a result digit
    int size() const { return static_cast<int>(slots.size()); }
};

struct BoardLayout {
    PuzzleKind kind = PuzzleKind::Equation;
    int multiplicand = 0, multiplier = 0, answer = 0;
    int m = 0, n = 0;     // digits of the multiplicand and of the multiplier
    int productRows = 0;  // R = m * n
    double secondRuleLineY = 0;
    double resultRowY = 0;
    engine::Point timesSign;
    std::vector<FactorDigit> factors;  // multiplicand ones first, then the multiplier ones first
    std::vector<BoardSlot> slots;      // the slot set, in ascending slot group order
    std::vector<SlotGroup> groups;     // group k at index k - 1
    std::array<bool, 10> activeDigits{};
    // Per result column: the product digits of the column plus the carry coming in.
    std::vector<int> columnTotals;
    int lastProductGroup = 0;  // slot group number of product row R

    const SlotGroup& group(int k) const { return groups.at(static_cast<std::size_t>(k - 1)); }
    // The slots that take `digit`, in ascending slot group order.
    std::vector<int> slotsOfDigit(int digit) const;
    bool hasTwoDigitProduct() const;
    bool carries() const;
};

// Lays out a problem of the board's shapes: a two- or three-digit multiplicand times
// a one-digit multiplier, or two digits by two. Throws std::invalid_argument otherwise.
BoardLayout layOut(int multiplicand, int multiplier, PuzzleKind kind);

}  // namespace column
