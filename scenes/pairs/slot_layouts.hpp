// The board grid and its four slot layouts, and the app-wide card slots `l1x`..`l18x`,
// `l1y`..`l18y` that a board writes while it builds itself.
#pragma once

#include <array>

#include "engine/random.hpp"
#include "pairs_board_row.hpp"

namespace pairs {

inline constexpr int kCards = 18;
inline constexpr int kPairs = 9;

// Three columns and six rows of cell centres; a 350 × 100 card leaves 20 points to
// each neighbour.
inline constexpr std::array<double, 3> kGridColumns{420, 790, 1160};
inline constexpr std::array<double, 6> kGridRows{80, 200, 320, 440, 560, 680};

// `kSlotLayouts[n][row][column]` is the card that lies in that cell under slot layout n.
// Layout 0 stacks each pair in one column (card 2k − 1 above card 2k); layouts 1 to 3
// are the shuffled boards' three fixed arrangements.
using SlotLayout = std::array<std::array<int, 3>, 6>;
extern const std::array<SlotLayout, 4> kSlotLayouts;

// The app-wide card slots: card i stands at (`lx[i]`, `ly[i]`), i from 1 to 18 (`l1x`,
// `l1y` to `l18x`, `l18y`); index 0 is unused.
extern std::array<double, kCards + 1> lx;
extern std::array<double, kCards + 1> ly;

// Chooses the slot layout for `mode` (fixed: 0; shuffled: 1 to 3, drawn with the
// generator freshly seeded from the clock's whole second), writes all 36 card slots and
// returns the layout's number.
int drawSlotLayout(LayoutMode mode, engine::Random& random);

// Writes the 36 card slots from layout `n`.
void writeSlotLayout(int n);

}  // namespace pairs
