// The rows of unit 4's and unit 5's levels 6 to 9: game A (guided) then game B
// (unguided) of each level, in the fields of level1to5_rows.cpp. Slots, order, hints and
// carries follow from the factors; each departure from the board's rules is named in
// its row.
#include "scenes/column/column_problem.hpp"

namespace column {

namespace {

using M = Mode;

constexpr PictureAt kUnit4Badge{180, 170, {90, 80}};
constexpr PictureAt kUnit4Equation{600, 150, {470, 100}};
constexpr PictureAt kWordProblemBadge{240, 140, {125, 70}};

std::vector<ColumnProblem> makeRows() {
    // clang-format off
    return {
        // Level 6 (859 x 7): box 1 stands on the tens slot and box 2 on the ones slot of
        // slot group 3.
        {.scene = "index46", .mode = M::Guided, .multiplicand = 859, .multiplier = 7, .levelBadge = kUnit4Badge,
         .equationPicture = kUnit4Equation, .questionMark = {200, 120, {653, 100}}, .carryMarkY = 535,
         .swappedBoxGroups = {3}},
        {.scene = "index462", .mode = M::Unguided, .multiplicand = 859, .multiplier = 7, .levelBadge = kUnit4Badge,
         .equationPicture = kUnit4Equation, .questionMark = {200, 120, {653, 100}}, .carryMarkY = 535,
         .swappedBoxGroups = {3}},
        {.scene = "index47", .mode = M::Guided, .multiplicand = 23, .multiplier = 12, .levelBadge = kUnit4Badge,
         .equationPicture = kUnit4Equation, .questionMark = {140, 120, {675, 100}}},
        {.scene = "index472", .mode = M::Unguided, .multiplicand = 23, .multiplier = 12, .levelBadge = kUnit4Badge,
         .equationPicture = kUnit4Equation, .questionMark = {140, 120, {675, 100}}},
        {.scene = "index48", .mode = M::Guided, .multiplicand = 47, .multiplier = 35, .levelBadge = kUnit4Badge,
         .equationPicture = kUnit4Equation, .questionMark = {155, 120, {665, 100}}},
        // A sound that is playing when the module loads plays on.
        {.scene = "index482", .mode = M::Unguided, .multiplicand = 47, .multiplier = 35, .levelBadge = kUnit4Badge,
         .equationPicture = kUnit4Equation, .questionMark = {155, 120, {665, 100}}, .stopsSoundOnLoad = false},
        {.scene = "index49", .mode = M::Guided, .multiplicand = 89, .multiplier = 86, .levelBadge = kUnit4Badge,
         .equationPicture = kUnit4Equation, .questionMark = {165, 120, {660, 100}}, .carryMarkY = 635},
        {.scene = "index492", .mode = M::Unguided, .multiplicand = 89, .multiplier = 86, .levelBadge = kUnit4Badge,
         .equationPicture = kUnit4Equation, .questionMark = {165, 120, {660, 100}}, .carryMarkY = 635},

        // The word problems: the answer text is "總共", the product and the unit word.
        {.scene = "index56", .kind = PuzzleKind::WordProblem, .mode = M::Guided, .multiplicand = 888,
         .multiplier = 6, .levelBadge = kWordProblemBadge, .word = {"元", 90}},
        {.scene = "index562", .kind = PuzzleKind::WordProblem, .mode = M::Unguided, .multiplicand = 888,
         .multiplier = 7, .levelBadge = kWordProblemBadge, .word = {"元", 90}},
        {.scene = "index57", .kind = PuzzleKind::WordProblem, .mode = M::Guided, .multiplicand = 60,
         .multiplier = 12, .levelBadge = kWordProblemBadge, .word = {"分鐘", 80}},
        {.scene = "index572", .kind = PuzzleKind::WordProblem, .mode = M::Unguided, .multiplicand = 60,
         .multiplier = 24, .levelBadge = kWordProblemBadge, .word = {"分鐘", 70}},
        {.scene = "index58", .kind = PuzzleKind::WordProblem, .mode = M::Guided, .multiplicand = 36,
         .multiplier = 24, .levelBadge = kWordProblemBadge, .word = {"顆", 70}},
        {.scene = "index582", .kind = PuzzleKind::WordProblem, .mode = M::Unguided, .multiplicand = 36,
         .multiplier = 27, .levelBadge = kWordProblemBadge, .word = {"顆", 70}},
        {.scene = "index59", .kind = PuzzleKind::WordProblem, .mode = M::Guided, .multiplicand = 85,
         .multiplier = 27, .levelBadge = kWordProblemBadge, .word = {"元", 70}},
        {.scene = "index592", .kind = PuzzleKind::WordProblem, .mode = M::Unguided, .multiplicand = 85,
         .multiplier = 36, .levelBadge = kWordProblemBadge, .word = {"元", 70}},
    };
    // clang-format on
}

}  // namespace

const std::vector<ColumnProblem>& columnProblems() {
    static const std::vector<ColumnProblem> rows = [] {
        std::vector<ColumnProblem> all = makeRows();
        addLevelOneToFiveRows(all);
        return all;
    }();
    return rows;
}

}  // namespace column
