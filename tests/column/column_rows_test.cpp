// The rows agree with what the frame knows of their scenes, and name the pictures the
// scenes load.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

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

// The question mark a scene shows is one card for one length of answer, whatever the
// level.
TEST(ColumnRows, OneQuestionMarkForOneLengthOfAnswer) {
    std::map<std::size_t, std::pair<double, double>> sizes;  // by the answer's digits
    for (const ColumnProblem& row : columnProblems()) {
        if (row.kind != PuzzleKind::Equation) continue;
        SCOPED_TRACE(row.scene);
        ColumnRig rig;
        rig.enter(row.scene);
        const Node mark = rig.puzzle<EquationPuzzle>(row.scene)->questionMark();
        const std::pair<double, double> size{mark.width() * mark.xScale(), mark.height() * mark.yScale()};
        const auto [known, fresh] = sizes.emplace(std::to_string(row.multiplicand * row.multiplier).size(), size);
        EXPECT_EQ(known->second, size);
    }
    EXPECT_EQ(sizes.size(), 3u);  // answers of two, three and four digits
}

}  // namespace
}  // namespace column
