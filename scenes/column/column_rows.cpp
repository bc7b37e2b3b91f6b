// The rows of the column-board scenes: unit 4's equation puzzles and unit 5's word
// problems, game A (guided) then game B (unguided) of each level.
#include <optional>

#include "column_problem.hpp"

namespace column {

namespace {

constexpr std::optional<double> kNoCarry;

// "pass" with the scene's digits and "ok": "pass49ok" for "index49".
std::string passFlagOf(const std::string& scene) { return "pass" + scene.substr(5) + "ok"; }

// The fields every row fills alike: its flag and release list follow from the scene and the mode.
ColumnProblem problem(std::string scene, PuzzleKind kind, Mode mode, int multiplicand, int multiplier, int record) {
    ColumnProblem row;
    row.passFlag = passFlagOf(scene);
    row.scene = std::move(scene);
    row.kind = kind;
    row.mode = mode;
    row.multiplicand = multiplicand;
    row.multiplier = multiplier;
    row.record = record;
    row.releaseList = mode == Mode::Guided ? ReleaseKind::FirstGame : ReleaseKind::SecondGame;
    return row;
}

ColumnProblem equation(std::string scene, Mode mode, int multiplicand, int multiplier, PictureAt badge,
                       PictureAt picture, PictureAt questionMark, std::optional<double> carryMarkY, int record) {
    ColumnProblem row = problem(std::move(scene), PuzzleKind::Equation, mode, multiplicand, multiplier, record);
    row.levelBadge = badge;
    row.equationPicture = picture;
    row.questionMark = questionMark;
    row.carryMarkY = carryMarkY;
    return row;
}

ColumnProblem wordProblem(std::string scene, Mode mode, int multiplicand, int multiplier, std::string unitWord,
                          double fontSize, int record) {
    ColumnProblem row = problem(std::move(scene), PuzzleKind::WordProblem, mode, multiplicand, multiplier, record);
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
// Releases the end page along with the second-game list.
ColumnProblem releasesEndPage(ColumnProblem row) {
    row.releaseList = ReleaseKind::SecondGameEndPage;
    return row;
}

constexpr PictureAt kUnit4Badge{180, 170, {90, 80}};
constexpr PictureAt kUnit4Equation{600, 150, {470, 100}};

std::vector<ColumnProblem> makeRows() {
    using M = Mode;
    return {
        //                  scene        mode         factors  badge        equation        questionMark          carry     record
        swapBoxes(equation("index46",  M::Guided,   859, 7,  kUnit4Badge, kUnit4Equation, {200, 120, {653, 100}}, 535,      0), {3}),
        swapBoxes(equation("index462", M::Unguided, 859, 7,  kUnit4Badge, kUnit4Equation, {200, 120, {653, 100}}, 535,      46), {3}),
        equation(          "index47",  M::Guided,   23, 12,  kUnit4Badge, kUnit4Equation, {140, 120, {675, 100}}, kNoCarry, 0),
        equation(          "index472", M::Unguided, 23, 12,  kUnit4Badge, kUnit4Equation, {140, 120, {675, 100}}, kNoCarry, 47),
        equation(          "index48",  M::Guided,   47, 35,  kUnit4Badge, kUnit4Equation, {155, 120, {665, 100}}, kNoCarry, 0),
        keepsSoundOnLoad(equation("index482", M::Unguided, 47, 35, kUnit4Badge, kUnit4Equation, {155, 120, {665, 100}}, kNoCarry, 48)),
        equation(          "index49",  M::Guided,   89, 86,  kUnit4Badge, kUnit4Equation, {165, 120, {660, 100}}, 635,      0),
        equation(          "index492", M::Unguided, 89, 86,  kUnit4Badge, kUnit4Equation, {165, 120, {660, 100}}, 635,      49),

        //           scene        mode         factors  unit word  font  record
        wordProblem("index56",  M::Guided,   888, 6,  "元",      90,   0),
        wordProblem("index562", M::Unguided, 888, 7,  "元",      90,   56),
        wordProblem("index57",  M::Guided,   60, 12,  "分鐘",    80,   0),
        wordProblem("index572", M::Unguided, 60, 24,  "分鐘",    70,   57),
        wordProblem("index58",  M::Guided,   36, 24,  "顆",      70,   0),
        wordProblem("index582", M::Unguided, 36, 27,  "顆",      70,   58),
        wordProblem("index59",  M::Guided,   85, 27,  "元",      70,   0),
        releasesEndPage(wordProblem("index592", M::Unguided, 85, 36, "元", 70, 59)),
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
