// Every row of every board, played as a child plays it: entered as a child enters it,
// three minutes of the seeded monkey, then finished by reading the board's state, and
// the win checked (pass flag, record file, success sounds).
#include "course_app.hpp"
#include "scenes/column/column_problem.hpp"
#include "scenes/column/equation_puzzle.hpp"
#include "scenes/column/word_problem_puzzle.hpp"
#include "scenes/pairs/pairs_scene.hpp"
#include "scenes/unit1/group_lesson.hpp"
#include "scenes/unit1/review_board.hpp"
#include "scenes/unit1/table_grid.hpp"
#include "scenes/unit2/lesson.hpp"
#include "scenes/unit2/review.hpp"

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
    auto board = app.scene<pairs::PairsScene>(scene())->board();
    // Pending locks and removals end first.
    app.engine.advance(2500);
    for (int k = 1; k <= pairs::kPairs; ++k) {
        for (int attempt = 0; attempt < 4 && !board->pairRemoved(k); ++attempt) {
            // Nothing selected that counts, then the pair's two cards.
            for (int i = 1; i <= pairs::kCards; ++i)
                if (board->cardSelected(i) && board->cardGroup(i).visible()) {
                    app.tap(board->cardGroup(i));
                    app.engine.advance(300);
                }
            app.tap(board->cardGroup(2 * k - 1));
            app.engine.advance(150);
            app.tap(board->cardGroup(2 * k));
            app.engine.advance(2200);
        }
        ASSERT_TRUE(board->pairRemoved(k)) << "pair " << k;
    }
    EXPECT_EQ(board->pairsCleared(), pairs::kPairs);
    app.engine.advance(3500);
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
    auto puzzle = app.scene<column::ColumnPuzzle>(scene());
    ASSERT_TRUE(puzzle);
    // The buttons that write the factors and open the tray, where they still stand.
    if (puzzle->nextButton().visible()) app.tap(puzzle->nextButton());
    if (auto equation = std::dynamic_pointer_cast<column::EquationPuzzle>(puzzle))
        if (equation->trayButton().visible()) app.tap(equation->trayButton());
    ASSERT_TRUE(puzzle->tray().tray().visible());

    const column::BoardLayout& layout = puzzle->layout();
    const column::PlacementOrder& order = puzzle->order();
    // Each open slot takes the tile of its digit; a tile lying over the one wanted is
    // moved first, so a few more drags than slots may be needed.
    for (int drags = 0; order.openGroup() != 0 && drags < 4 * order.slotCount(); ++drags) {
        int open = -1;
        for (int s = 0; s < order.slotCount() && open < 0; ++s)
            if (order.slotOpen(s)) open = s;
        ASSERT_GE(open, 0);
        const column::BoardSlot& slot = layout.slots.at(static_cast<std::size_t>(open));
        const Node tile = puzzle->tray().tile(slot.digit);
        app.drag({tile.x(), tile.y()}, slot.point);
        app.engine.advance(100);
    }
    ASSERT_EQ(order.openGroup(), 0) << "placements: " << order.placementCounter();
    app.engine.advance(3500);
    app.expectWon(scene(), record);
    EXPECT_GE(app.played("Magic.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ColumnRowPlay, ::testing::ValuesIn(scenesOf(column::columnProblems())), nameOf);

// ---- unit-1 group lessons

class LessonRowPlay : public RowPlay {};

TEST_P(LessonRowPlay, WinsAfterTheMonkey) {
    auto lesson = app.scene<unit1::GroupLesson>(scene());
    ASSERT_TRUE(lesson);
    for (int drops = 0; lesson->dragChick().visible() && drops < 20; ++drops) {
        const Node chick = lesson->dragChick();
        app.drag({chick.x(), chick.y()}, unit1::tableGrid[static_cast<std::size_t>(lesson->dropStep())]);
        app.engine.advance(300);
    }
    ASSERT_FALSE(lesson->dragChick().visible()) << "step " << lesson->dropStep();
    app.engine.advance(5500);
    app.expectWon(scene(), record);
}

INSTANTIATE_TEST_SUITE_P(Rows, LessonRowPlay, ::testing::ValuesIn(scenesOf(unit1::kLessonRows)), nameOf);

// ---- unit-1 review series

class ReviewRowPlay : public RowPlay {};

TEST_P(ReviewRowPlay, WinsAfterTheMonkey) {
    const std::string flag = frame::passFlagOf(scene());
    for (int round = 0; round < 4 && !app.frame.passFlag(flag); ++round) {
        auto review = app.scene<unit1::ReviewBoard>(scene());
        ASSERT_TRUE(review);
        app.engine.advance(3100);  // the controls show 3000 ms after the build
        const unit1::ReviewRow& row = review->row();
        int free = 0;
        for (int k = 1; k <= 9; ++k) free += review->slotFilled(k) ? 0 : 1;
        const bool winnable = review->confirmButton().visible() && review->wrongGroups() == 0 &&
                              review->rightGroups() <= row.groupCount &&
                              free >= row.groupCount - review->rightGroups();
        if (!winnable) {
            // The replay builds the exercise afresh.
            ASSERT_TRUE(review->replayButton().visible());
            app.tap(review->replayButton());
            app.engine.advance(1500);
            continue;
        }
        // The group picture home, then tapped until it shows the right group size.
        Node chick = review->dragChick();
        app.drag({chick.x(), chick.y()}, unit1::ReviewBoard::kChickHome);
        for (int taps = 0; review->groupSize() != row.factor && taps < 9; ++taps) app.tap(review->dragChick());
        ASSERT_EQ(review->groupSize(), row.factor);
        for (int k = 1; k <= 9 && review->rightGroups() < row.groupCount; ++k) {
            if (review->slotFilled(k)) continue;
            chick = review->dragChick();
            app.drag({chick.x(), chick.y()}, unit1::groupPoint(k));
        }
        ASSERT_EQ(review->rightGroups(), row.groupCount);
        app.tap(review->confirmButton());
        app.engine.advance(500);
    }
    EXPECT_GE(app.played("oo.mp3"), 1);
    app.expectWon(scene(), record);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReviewRowPlay, ::testing::ValuesIn(scenesOf(unit1::kReviewRows)), nameOf);

// ---- unit-2 courts

// Puts `ball` at rest above the hoop, where the sensor lies, and lets it fall through.
void throwThroughHoop(CourseApp& app, unit2::Court& court, const unit2::CourtBall& ball) {
    const Point sensor = court.world().position(court.sensorBody());
    court.world().setTransform(ball.body, {sensor.x + 5, sensor.y - 170}, 0);
    court.world().setVelocity(ball.body, {0, 0});
    for (int frames = 0; frames < 90 && court.world().position(ball.body).y < sensor.y + 150; ++frames)
        app.engine.advanceFrame();
}

class CourtRowPlay : public RowPlay {};

TEST_P(CourtRowPlay, WinsAfterTheMonkey) {
    if (auto lesson = app.scene<unit2::BasketballLesson>(scene())) {
        unit2::Court& court = lesson->court();
        // The ninth goal brings the counter to 19 (it counts every start and end of a
        // contact with the sensor, from 1).
        for (int throws = 0; court.goalCounter < 19 && throws < 40; ++throws)
            throwThroughHoop(app, court, court.balls()[0]);
        ASSERT_GE(court.goalCounter, 19);
        app.engine.advance(5500);
    } else {
        auto review = app.scene<unit2::BasketballReview>(scene());
        ASSERT_TRUE(review);
        unit2::Court& court = review->court();
        for (int round = 0; round < 60 && review->confirmButton().visible(); ++round) {
            const int card = review->cardInPlay();
            const int asked = unit2::kReviewCards[card - 1].asked;
            const int goals = (court.goalCounter - 1) / 2;
            if (!review->answerFlag(card) && goals < asked) {
                throwThroughHoop(app, court, *court.ball(review->currentBall()));
                continue;
            }
            // The answer: right when the count is the card's, otherwise the count restarts.
            app.engine.touch(1, Phase::Began, review->confirmButton().x(), review->confirmButton().y());
            app.engine.touch(1, Phase::Ended, review->confirmButton().x(), review->confirmButton().y());
            app.engine.advance(1200);
        }
        ASSERT_FALSE(review->confirmButton().visible());
        app.engine.advance(1200);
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
