/*
 * Spells out a table's repeated sum and sizes it by the step alone.
 */
#include "scenes/unit1/lesson_rows.hpp"

namespace unit1 {

std::string sumText(int table, int step) {
    const std::string n = std::to_string(table);
    // Steps below 1 also give the bare number.
    if (step <= 1) return n;
    std::string s = n;
    for (int i = 2; i <= step; ++i) s += "+" + n;
    return s + "=" + std::to_string(table * step);
}

double sumTextSize(int step) { return step == 9 ? 20 : 23; }

}  // namespace unit1
