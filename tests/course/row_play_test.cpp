// Every row of every board, played as a child plays it: entered as a child enters it,
// three minutes of the seeded monkey, then finished by the board solver, which reads
// the board's state, and the win checked (pass flag, record file, success sounds).
#include "scenes/column/column_problem.hpp"
#include "scenes/pairs/pairs_board_row.hpp"
#include "scenes/unit1/group_lesson.hpp"
#include "scenes/unit1/review_board.hpp"
#include "scenes/unit2/lesson.hpp"
#include "scenes/unit2/review.hpp"
#include "tests/course/course_app.hpp"

namespace course {
namespace {

template <class Rows>
std::vector<std::string> scenesOf(const Rows& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.scene);
    return names;
}

std::string nameOf(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

// Enters the scene, clears its record, plays the monkey; the test then finishes it.
class RowPlay : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.enterAsAChild(scene())) << "on screen: " << app.onScreen();
        record = app.clearRecordOf(scene());
        app.playMonkey();
    }
    const std::string& scene() const { return GetParam(); }

    CourseApp app;
    int record = 0;
};

// ---- pairs boards

class PairsRowPlay : public RowPlay {};

TEST_P(PairsRowPlay, WinsAfterTheMonkey) {
    const pairs::PairsBoardRow& row = *pairs::findPairsBoardRow(scene());
    ASSERT_EQ(app.finish(scene()), "");
    if (!row.exitScene.empty()) {
        // A board with an exit scene leaves by itself and passes nothing.
        EXPECT_FALSE(app.frame.passFlag(frame::passFlagOf(scene())));
        return;
    }
    app.expectWon(scene(), record);
    if (row.reviewCheer) {
        EXPECT_GE(app.played("oo.mp3"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PairsRowPlay, ::testing::ValuesIn(scenesOf(pairs::pairsBoardRows())), nameOf);

// ---- column boards

class ColumnRowPlay : public RowPlay {};

TEST_P(ColumnRowPlay, WinsAfterTheMonkey) {
    ASSERT_EQ(app.finish(scene()), "");
    app.expectWon(scene(), record);
    EXPECT_GE(app.played("Magic.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ColumnRowPlay, ::testing::ValuesIn(scenesOf(column::columnProblems())), nameOf);

// ---- unit-1 group lessons

class LessonRowPlay : public RowPlay {};

TEST_P(LessonRowPlay, WinsAfterTheMonkey) {
    ASSERT_EQ(app.finish(scene()), "");
    app.expectWon(scene(), record);
}

INSTANTIATE_TEST_SUITE_P(Rows, LessonRowPlay, ::testing::ValuesIn(scenesOf(unit1::kLessonRows)), nameOf);

// ---- unit-1 review series

class ReviewRowPlay : public RowPlay {};

TEST_P(ReviewRowPlay, WinsAfterTheMonkey) {
    ASSERT_EQ(app.finish(scene()), "");
    EXPECT_GE(app.played("oo.mp3"), 1);
    app.expectWon(scene(), record);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReviewRowPlay, ::testing::ValuesIn(scenesOf(unit1::kReviewRows)), nameOf);

// ---- unit-2 courts

class CourtRowPlay : public RowPlay {};

TEST_P(CourtRowPlay, WinsAfterTheMonkey) {
    ASSERT_EQ(app.finish(scene()), "");
    if (app.scene<unit2::BasketballReview>(scene())) {
        EXPECT_GE(app.played("oo.mp3"), 1);
    }
    app.expectWon(scene(), record);
}

std::vector<std::string> courtScenes() {
    std::vector<std::string> names = scenesOf(unit2::kLessonRows);
    names.push_back("index31end");
    return names;
}

INSTANTIATE_TEST_SUITE_P(Rows, CourtRowPlay, ::testing::ValuesIn(courtScenes()), nameOf);

}  // namespace
}  // namespace course
