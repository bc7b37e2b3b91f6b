// The rows of the column-board scenes: unit 4's equation puzzles and unit 5's word
// problems, game A (guided) then game B (unguided) of each level.
#include <optional>

#include "column_problem.hpp"

namespace column {

namespace {

constexpr std::optional<double> kNoCarry;

// The fields every row fills alike.
ColumnProblem problem(std::string scene, PuzzleKind kind, Mode mode, int multiplicand, int multiplier) {
    ColumnProblem row;
    row.scene = std::move(scene);
    row.kind = kind;
    row.mode = mode;
    row.multiplicand = multiplicand;
    row.multiplier = multiplier;
    return row;
}

ColumnProblem equation(std::string scene, Mode mode, int multiplicand, int multiplier, PictureAt badge,
                       PictureAt picture, PictureAt questionMark, std::optional<double> carryMarkY) {
    ColumnProblem row = problem(std::move(scene), PuzzleKind::Equation, mode, multiplicand, multiplier);
    row.levelBadge = badge;
    row.equationPicture = picture;
    row.questionMark = questionMark;
    row.carryMarkY = carryMarkY;
    return row;
}

ColumnProblem wordProblem(std::string scene, Mode mode, int multiplicand, int multiplier, std::string unitWord,
                          double fontSize) {
    ColumnProblem row = problem(std::move(scene), PuzzleKind::WordProblem, mode, multiplicand, multiplier);
    row.levelBadge = {240, 140, {125, 70}};
    row.word = {std::move(unitWord), fontSize};
    return row;
}

// Departures from the board's rules, named where a row uses them.
// Box 1 stands on the tens slot and box 2 on the ones slot of these slot groups.
ColumnProblem swapBoxes(ColumnProblem row, std::vector<int> groups) {
    row.swappedBoxGroups = std::move(groups);
    return row;
}
// A sound that is playing when the module loads plays on.
ColumnProblem keepsSoundOnLoad(ColumnProblem row) {
    row.stopsSoundOnLoad = false;
    return row;
}

constexpr PictureAt kUnit4Badge{180, 170, {90, 80}};
constexpr PictureAt kUnit4Equation{600, 150, {470, 100}};

std::vector<ColumnProblem> makeRows() {
    using M = Mode;
    return {
        //                  scene        mode         factors  badge        equation        questionMark          carry
        swapBoxes(equation("index46",  M::Guided,   859, 7,  kUnit4Badge, kUnit4Equation, {200, 120, {653, 100}}, 535),      {3}),
        swapBoxes(equation("index462", M::Unguided, 859, 7,  kUnit4Badge, kUnit4Equation, {200, 120, {653, 100}}, 535),      {3}),
        equation(          "index47",  M::Guided,   23, 12,  kUnit4Badge, kUnit4Equation, {140, 120, {675, 100}}, kNoCarry),
        equation(          "index472", M::Unguided, 23, 12,  kUnit4Badge, kUnit4Equation, {140, 120, {675, 100}}, kNoCarry),
        equation(          "index48",  M::Guided,   47, 35,  kUnit4Badge, kUnit4Equation, {155, 120, {665, 100}}, kNoCarry),
        keepsSoundOnLoad(equation("index482", M::Unguided, 47, 35, kUnit4Badge, kUnit4Equation, {155, 120, {665, 100}}, kNoCarry)),
        equation(          "index49",  M::Guided,   89, 86,  kUnit4Badge, kUnit4Equation, {165, 120, {660, 100}}, 635),
        equation(          "index492", M::Unguided, 89, 86,  kUnit4Badge, kUnit4Equation, {165, 120, {660, 100}}, 635),

        //           scene        mode         factors  unit word  font
        wordProblem("index56",  M::Guided,   888, 6,  "元",      90),
        wordProblem("index562", M::Unguided, 888, 7,  "元",      90),
        wordProblem("index57",  M::Guided,   60, 12,  "分鐘",    80),
        wordProblem("index572", M::Unguided, 60, 24,  "分鐘",    70),
        wordProblem("index58",  M::Guided,   36, 24,  "顆",      70),
        wordProblem("index582", M::Unguided, 36, 27,  "顆",      70),
        wordProblem("index59",  M::Guided,   85, 27,  "元",      70),
        wordProblem("index592", M::Unguided, 85, 36,  "元",      70),
    };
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
