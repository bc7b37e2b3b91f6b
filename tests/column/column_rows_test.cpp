// The rows agree with what the frame knows of their scenes, and name the pictures the
// scenes load.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "tests/column/column_fixture.hpp"

namespace column {
namespace {

TEST(ColumnRows, ReleaseListsMatchTheGame) {
    ColumnRig rig;
    for (const ColumnProblem& row : columnProblems()) {
        SCOPED_TRACE(row.scene);
        const std::vector<std::string>& list = rig.frame.releaseList(row.scene);
        auto names = [&](const std::string& n) { return std::count(list.begin(), list.end(), n) == 1; };
        EXPECT_FALSE(std::count(list.begin(), list.end(), row.scene));
        EXPECT_TRUE(names("index0") && names("index"));
        // Game A releases the reviews too; game B leaves them, and the course's last
        // game B releases the end page as well.
        if (row.mode == Mode::Guided) {
            EXPECT_EQ(list.size(), 114u);
            EXPECT_TRUE(names("index31end"));
        } else if (row.scene == "index592") {
            EXPECT_EQ(list.size(), 101u);
            EXPECT_TRUE(names("index100"));
            EXPECT_FALSE(names("index31end"));
        } else {
            EXPECT_EQ(list.size(), 100u);
            EXPECT_FALSE(names("index31end"));
        }
    }
}

TEST(ColumnRows, FileNamesFollowTheSceneAndTheFactors) {
    const ColumnProblem& level9 = *findColumnProblem("index492");
    EXPECT_EQ(levelBadgeFile(level9), "bigunit49.png");
    EXPECT_EQ(equationPictureFile(level9), "89x86.png");
    const ColumnProblem& word = *findColumnProblem("index572");
    EXPECT_EQ(levelBadgeFile(word), "bigunit57.png");
    EXPECT_EQ(wordProblemPictureFile(word), "talk572.png");
    EXPECT_EQ(problemNarrationFile(word), "572.mp3");
    // A carry mark row exactly where the problem carries.
    for (const ColumnProblem& row : columnProblems()) {
        if (row.kind != PuzzleKind::Equation) continue;
        EXPECT_EQ(row.carryMarkY.has_value(), layOut(row.multiplicand, row.multiplier, row.kind).carries())
            << row.scene;
    }
    EXPECT_FALSE(findColumnProblem("index482")->stopsSoundOnLoad);
    EXPECT_TRUE(findColumnProblem("index48")->stopsSoundOnLoad);
}

// The question mark each unit-4 scene shows: its own level's size and place, in game A
// and game B alike.
struct MarkCase {
    const char* scene;
    PictureAt mark;
};
// clang-format off
const MarkCase kMarks[] = {
    // scene      width height centre
    {"index41",  {120, 120, {670, 100}}},
    {"index412", {120, 120, {670, 100}}},
    {"index42",  {120, 120, {670, 100}}},
    {"index422", {120, 120, {670, 100}}},
    {"index43",  {140, 120, {670, 100}}},
    {"index432", {140, 120, {670, 100}}},
    {"index44",  {150, 120, {675, 100}}},
    {"index442", {150, 120, {675, 100}}},
    {"index45",  {155, 120, {665, 100}}},
    {"index452", {155, 120, {665, 100}}},
    {"index46",  {200, 120, {653, 100}}},
    {"index462", {200, 120, {653, 100}}},
    {"index47",  {140, 120, {675, 100}}},
    {"index472", {140, 120, {675, 100}}},
    {"index48",  {155, 120, {665, 100}}},
    {"index482", {155, 120, {665, 100}}},
    {"index49",  {165, 120, {660, 100}}},
    {"index492", {165, 120, {660, 100}}},
};
// clang-format on

TEST(ColumnRows, EachLevelShowsItsOwnQuestionMark) {
    int equations = 0;
    for (const ColumnProblem& row : columnProblems()) equations += row.kind == PuzzleKind::Equation;
    EXPECT_EQ(equations, static_cast<int>(std::size(kMarks)));
    for (const MarkCase& c : kMarks) {
        SCOPED_TRACE(c.scene);
        ColumnRig rig;
        rig.enter(c.scene);
        const Node mark = rig.puzzle<EquationPuzzle>(c.scene)->questionMark();
        EXPECT_EQ(mark.file(), "quesmark.png");
        EXPECT_TRUE(mark.visible());
        EXPECT_EQ(mark.width() * mark.xScale(), c.mark.width);
        EXPECT_EQ(mark.height() * mark.yScale(), c.mark.height);
        EXPECT_TRUE(ColumnRig::at(mark, c.mark.centre.x, c.mark.centre.y)) << mark.x() << ", " << mark.y();
    }
}

}  // namespace
}  // namespace column
