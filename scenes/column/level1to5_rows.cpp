// The rows of unit 4's and unit 5's levels 1 to 5: game A (guided) then game B
// (unguided) of each level. Slots, order, hints and carries follow from the factors;
// each departure from the board's rules is named in its row.
#include "scenes/column/column_problem.hpp"

namespace column {

namespace {

using M = Mode;
using engine::Point;

constexpr PictureAt kBadge{240, 140, {125, 70}};
// Level 4 draws its badge a little narrower, level 5 as levels 6 to 9 do.
constexpr PictureAt kLevel4Badge{220, 140, {115, 70}};
constexpr PictureAt kLevel5Badge{180, 170, {90, 80}};
constexpr PictureAt kShortEquation{500, 150, {500, 100}};
constexpr PictureAt kLevel4Equation{550, 150, {500, 100}};
constexpr PictureAt kLevel5Equation{600, 150, {470, 100}};

// Level 1 (12 x 2): the one box comes forward as it moves onto the second product in
// game A, and in both games as it moves onto the answer's tens.
const std::vector<PlacementMark> kLevel1GuidedBoxForward{{1, {}}, {3, {}}};
const std::vector<PlacementMark> kLevel1BoxForward{{3, {}}};
// Level 2 (27 x 3): box 1 comes forward onto the 6 and onto the answer's tens.
const std::vector<PlacementMark> kLevel2BoxForward{{2, {}}, {4, {}}};
// Level 3 (89 x 7): box 1 comes forward above the second rule line only when the 5 of
// 56 completes that product; the answer's hundreds is drawn in front; in game A the 3
// of 63, when it goes first, too.
const std::vector<PlacementMark> kLevel3BoxForward{{4, Point{1100, 379}}};
const std::vector<PlacementMark> kLevel3GuidedDigitsForward{{1, Point{1300, 279}}, {7, {}}};
const std::vector<PlacementMark> kLevel3DigitsForward{{7, {}}};

std::vector<ColumnProblem> rows() {
    // clang-format off
    return {
        {.scene = "index41", .mode = M::Guided, .multiplicand = 12, .multiplier = 2, .levelBadge = kBadge,
         .equationPicture = kShortEquation, .questionMark = {120, 120, {670, 100}},
         .boxToFront = kLevel1GuidedBoxForward},
        {.scene = "index412", .mode = M::Unguided, .multiplicand = 12, .multiplier = 2, .levelBadge = kBadge,
         .equationPicture = kShortEquation, .questionMark = {120, 120, {670, 100}},
         .boxToFront = kLevel1BoxForward},
        {.scene = "index42", .mode = M::Guided, .multiplicand = 27, .multiplier = 3, .levelBadge = kBadge,
         .equationPicture = kShortEquation, .questionMark = {120, 120, {670, 100}},
         .boxToFront = kLevel2BoxForward, .box2UntintedBy = Point{1200, 279}},
        {.scene = "index422", .mode = M::Unguided, .multiplicand = 27, .multiplier = 3, .levelBadge = kBadge,
         .equationPicture = kShortEquation, .questionMark = {120, 120, {670, 100}},
         .boxToFront = kLevel2BoxForward},
        {.scene = "index43", .mode = M::Guided, .multiplicand = 89, .multiplier = 7, .levelBadge = kBadge,
         .equationPicture = kShortEquation, .questionMark = {140, 120, {670, 100}}, .carryMarkY = 430,
         .boxToFront = kLevel3BoxForward, .digitToFront = kLevel3GuidedDigitsForward, .boxesHiddenAtWin = true},
        {.scene = "index432", .mode = M::Unguided, .multiplicand = 89, .multiplier = 7, .levelBadge = kBadge,
         .equationPicture = kShortEquation, .questionMark = {140, 120, {670, 100}}, .carryMarkY = 430,
         .boxToFront = kLevel3BoxForward, .digitToFront = kLevel3DigitsForward, .boxesHiddenAtWin = true},
        {.scene = "index44", .mode = M::Guided, .multiplicand = 134, .multiplier = 2, .levelBadge = kLevel4Badge,
         .equationPicture = kLevel4Equation, .questionMark = {150, 120, {675, 100}}},
        {.scene = "index442", .mode = M::Unguided, .multiplicand = 134, .multiplier = 2, .levelBadge = kLevel4Badge,
         .equationPicture = kLevel4Equation, .questionMark = {150, 120, {675, 100}}},
        {.scene = "index45", .mode = M::Guided, .multiplicand = 246, .multiplier = 5, .levelBadge = kLevel5Badge,
         .equationPicture = kLevel5Equation, .questionMark = {155, 120, {665, 100}}},
        {.scene = "index452", .mode = M::Unguided, .multiplicand = 246, .multiplier = 5, .levelBadge = kLevel5Badge,
         .equationPicture = kLevel5Equation, .questionMark = {155, 120, {665, 100}}},

        // The word problems: the answer text is "總共", the product and the unit word.
        {.scene = "index51", .kind = PuzzleKind::WordProblem, .mode = M::Guided, .multiplicand = 11,
         .multiplier = 3, .levelBadge = kBadge, .word = {"隻", 100}},
        {.scene = "index512", .kind = PuzzleKind::WordProblem, .mode = M::Unguided, .multiplicand = 11,
         .multiplier = 4, .levelBadge = kBadge, .word = {"隻", 100}},
        {.scene = "index52", .kind = PuzzleKind::WordProblem, .mode = M::Guided, .multiplicand = 12,
         .multiplier = 7, .levelBadge = kBadge, .word = {"顆", 100}},
        {.scene = "index522", .kind = PuzzleKind::WordProblem, .mode = M::Unguided, .multiplicand = 12,
         .multiplier = 8, .levelBadge = kBadge, .word = {"顆", 100}},
        {.scene = "index53", .kind = PuzzleKind::WordProblem, .mode = M::Guided, .multiplicand = 68,
         .multiplier = 7, .levelBadge = kBadge, .word = {"個", 100}},
        {.scene = "index532", .kind = PuzzleKind::WordProblem, .mode = M::Unguided, .multiplicand = 68,
         .multiplier = 8, .levelBadge = kBadge, .word = {"個", 100}},
        {.scene = "index54", .kind = PuzzleKind::WordProblem, .mode = M::Guided, .multiplicand = 230,
         .multiplier = 2, .levelBadge = kBadge, .word = {"元", 100}},
        {.scene = "index542", .kind = PuzzleKind::WordProblem, .mode = M::Unguided, .multiplicand = 230,
         .multiplier = 3, .levelBadge = kBadge, .word = {"元", 100}},
        {.scene = "index55", .kind = PuzzleKind::WordProblem, .mode = M::Guided, .multiplicand = 564,
         .multiplier = 5, .levelBadge = kBadge, .word = {"元", 90}},
        // Only the 3 of the last product 30 shows the second rule line, not its 0.
        {.scene = "index552", .kind = PuzzleKind::WordProblem, .mode = M::Unguided, .multiplicand = 564,
         .multiplier = 6, .levelBadge = kBadge, .word = {"元", 90},
         .secondRuleLineSlot = Point{1000, 482}},
    };
    // clang-format on
}

}  // namespace

void addLevelOneToFiveRows(std::vector<ColumnProblem>& into) {
    for (ColumnProblem& row : rows()) into.push_back(std::move(row));
}

}  // namespace column
