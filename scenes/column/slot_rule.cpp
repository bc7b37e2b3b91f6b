/*
 * Works out a whole multiplication board from its two factors, as plain data. `layOut` splits the
 * factors into digits, then opens groups and adds slots in filling order: the factors for a word
 * problem, the products, and the answer from the ones leftwards. It sums the product digits per
 * column on the way, and these sums plus carries become the column totals that `carries` reads.
 */
#include "scenes/column/slot_rule.hpp"

#include <stdexcept>
#include <string>

namespace column {

namespace {

// Zero gives the single digit 0, not an empty list, because the body runs before the test.
std::vector<int> digitsOf(int value) {
    std::vector<int> digits;  // ones first
    do {
        digits.push_back(value % 10);
        value /= 10;
    } while (value > 0);
    return digits;
}

// Second rule line and result row by the number of product rows.
struct RowsBelow {
    double secondRuleLineY;
    double resultRowY;
};
// `layOut` passes 2, 3 or 4, so the default case is the four-row board.
RowsBelow rowsBelow(int productRows) {
    switch (productRows) {
    case 2:
        return {430, 482};
    case 3:
        return {532, 582};
    default:
        return {632, 682};
    }
}

}  // namespace

std::vector<int> BoardLayout::slotsOfDigit(int digit) const {
    std::vector<int> out;
    for (std::size_t s = 0; s < slots.size(); ++s)
        if (slots[s].digit == digit) out.push_back(static_cast<int>(s));
    return out;
}

bool BoardLayout::hasTwoDigitProduct() const {
    for (const SlotGroup& g : groups)
        if (g.kind == GroupKind::Product && g.size() == 2) return true;
    return false;
}

bool BoardLayout::carries() const {
    for (int total : columnTotals)
        if (total >= 10) return true;
    return false;
}

BoardLayout layOut(int multiplicand, int multiplier, PuzzleKind kind) {
    if (multiplicand < 10 || multiplicand > 999 || multiplier < 1 || multiplier > 99)
        throw std::invalid_argument("no column board for " + std::to_string(multiplicand) + " x " +
                                    std::to_string(multiplier));
    BoardLayout b;
    b.kind = kind;
    b.multiplicand = multiplicand;
    b.multiplier = multiplier;
    b.answer = multiplicand * multiplier;
    const std::vector<int> top = digitsOf(multiplicand);
    const std::vector<int> bottom = digitsOf(multiplier);
    b.m = static_cast<int>(top.size());
    b.n = static_cast<int>(bottom.size());
    b.productRows = b.m * b.n;
    // A three-digit multiplicand with a two-digit multiplier passes the range check above but
    // would need 6 rows.
    if (b.productRows > 4)
        throw std::invalid_argument("more product rows than the board holds: " + std::to_string(multiplicand) + " x " +
                                    std::to_string(multiplier));
    const RowsBelow below = rowsBelow(b.productRows);
    b.secondRuleLineY = below.secondRuleLineY;
    b.resultRowY = below.resultRowY;
    b.timesSign = {columnX(b.m), kTimesSignY};

    for (int i = 0; i < b.m; ++i)
        b.factors.push_back({top[i], BoardRow::Multiplicand, i, {columnX(i), kMultiplicandRowY}});
    for (int j = 0; j < b.n; ++j)
        b.factors.push_back({bottom[j], BoardRow::Multiplier, j, {columnX(j), kMultiplierRowY}});

    // The returned reference holds only until the next group is pushed, which may move the
    // vector's elements.
    auto openGroup = [&](GroupKind k) -> SlotGroup& {
        SlotGroup g;
        g.kind = k;
        g.start = static_cast<int>(b.slots.size());
        b.groups.push_back(g);
        return b.groups.back();
    };
    // Needs an open group: the slot joins the newest one, whose number, counted from 1, equals the
    // current group count.
    auto addSlot = [&](BoardSlot s) {
        s.slotGroup = static_cast<int>(b.groups.size());
        b.groups.back().slots.push_back(static_cast<int>(b.slots.size()));
        b.slots.push_back(s);
    };

    if (kind == PuzzleKind::WordProblem) {
        openGroup(GroupKind::Multiplicand);
        for (const FactorDigit& f : b.factors)
            if (f.row == BoardRow::Multiplicand) addSlot({f.digit, f.row, f.column, f.point, 0, false, 0});
        openGroup(GroupKind::Multiplier);
        for (const FactorDigit& f : b.factors)
            if (f.row == BoardRow::Multiplier) addSlot({f.digit, f.row, f.column, f.point, 0, false, 0});
    }

    // One product row per pair of digits, the multiplier digit in the outer loop.
    std::vector<int> columnSums(4, 0);
    // For 23 x 14 the products are 12, 8, 3 and 2, their ones digits in columns 0, 1, 1 and 2; the
    // column sums come to 2, 12, 2 and 0.
    for (int j = 0; j < b.n; ++j) {
        for (int i = 0; i < b.m; ++i) {
            const int k = j * b.m + i + 1;
            const int p = top[i] * bottom[j];
            const double y = kProductRowY[static_cast<std::size_t>(k - 1)];
            SlotGroup& g = openGroup(GroupKind::Product);
            g.multiplicandColumn = i;
            g.multiplierColumn = j;
            addSlot({p % 10, BoardRow::Product, i + j, {columnX(i + j), y}, k, false, 0});
            columnSums[static_cast<std::size_t>(i + j)] += p % 10;
            // A product below 10 gets no tens slot, so one placement fills its group; a product of
            // 0 still has its ones slot.
            if (p >= 10) {
                addSlot({p / 10, BoardRow::Product, i + j + 1, {columnX(i + j + 1), y}, k, true, 0});
                columnSums[static_cast<std::size_t>(i + j + 1)] += p / 10;
            }
        }
    }
    b.lastProductGroup = static_cast<int>(b.groups.size());

    const std::vector<int> answerDigits = digitsOf(b.answer);
    int carry = 0;
    for (int c = 0; c < static_cast<int>(answerDigits.size()); ++c) {
        // For 23 x 14 the totals are 2, 12 and 2 + 1 = 3; their ones digits read 322.
        const int total = columnSums[static_cast<std::size_t>(c)] + carry;
        b.columnTotals.push_back(total);
        carry = total / 10;
        SlotGroup& g = openGroup(GroupKind::Result);
        g.resultColumn = c;
        addSlot(
            {answerDigits[static_cast<std::size_t>(c)], BoardRow::Result, c, {columnX(c), b.resultRowY}, 0, false, 0});
    }

    // Only slots count: on an equation board a factor digit is marked only if a product or the
    // answer also uses it.
    for (const BoardSlot& s : b.slots) b.activeDigits[static_cast<std::size_t>(s.digit)] = true;
    return b;
}

}  // namespace column
