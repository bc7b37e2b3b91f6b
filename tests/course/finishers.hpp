// Finishing a scene as a child does, by reading its board's state and touching what
// wins it: one finisher per kind of board. Every touch and wait goes through the
// `CourseApp`, so a finish can be recorded as a script and replayed.
#pragma once

#include <cmath>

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

// ---- pairs boards: every pair's two cards, in turn.
inline void finishPairs(CourseApp& app, const std::string& scene) {
    auto board = app.scene<pairs::PairsScene>(scene)->board();
    // Pending locks and removals end first.
    app.advance(2500);
    for (int k = 1; k <= pairs::kPairs; ++k) {
        for (int attempt = 0; attempt < 4 && !board->pairRemoved(k); ++attempt) {
            // Nothing selected that counts, then the pair's two cards.
            for (int i = 1; i <= pairs::kCards; ++i)
                if (board->cardSelected(i) && board->cardGroup(i).visible()) {
                    app.tap(board->cardGroup(i));
                    app.advance(300);
                }
            app.tap(board->cardGroup(2 * k - 1));
            app.advance(150);
            app.tap(board->cardGroup(2 * k));
            app.advance(2200);
        }
        ASSERT_TRUE(board->pairRemoved(k)) << "pair " << k;
    }
    EXPECT_EQ(board->pairsCleared(), pairs::kPairs);
    app.advance(3500);
}

// ---- column boards: each open slot takes the tile of its digit.
inline void finishColumn(CourseApp& app, const std::string& scene) {
    auto puzzle = app.scene<column::ColumnPuzzle>(scene);
    ASSERT_TRUE(puzzle);
    // The buttons that write the factors and open the tray, where they still stand.
    if (puzzle->nextButton().visible()) app.tap(puzzle->nextButton());
    if (auto equation = std::dynamic_pointer_cast<column::EquationPuzzle>(puzzle))
        if (equation->trayButton().visible()) app.tap(equation->trayButton());
    ASSERT_TRUE(puzzle->tray().tray().visible());

    const column::BoardLayout& layout = puzzle->layout();
    const column::PlacementOrder& order = puzzle->order();
    // A tile lying over the one wanted is moved first, so a few more drags than slots
    // may be needed.
    for (int drags = 0; order.openGroup() != 0 && drags < 4 * order.slotCount(); ++drags) {
        int open = -1;
        for (int s = 0; s < order.slotCount() && open < 0; ++s)
            if (order.slotOpen(s)) open = s;
        ASSERT_GE(open, 0);
        const column::BoardSlot& slot = layout.slots.at(static_cast<std::size_t>(open));
        const Node tile = puzzle->tray().tile(slot.digit);
        app.drag({tile.x(), tile.y()}, slot.point);
        app.advance(100);
    }
    ASSERT_EQ(order.openGroup(), 0) << "placements: " << order.placementCounter();
    app.advance(3500);
}

// ---- unit-1 group lessons: the chick onto each table picture in turn.
inline void finishLesson(CourseApp& app, const std::string& scene) {
    auto lesson = app.scene<unit1::GroupLesson>(scene);
    ASSERT_TRUE(lesson);
    for (int drops = 0; lesson->dragChick().visible() && drops < 20; ++drops) {
        const Node chick = lesson->dragChick();
        app.drag({chick.x(), chick.y()}, unit1::tableGrid[static_cast<std::size_t>(lesson->dropStep())]);
        app.advance(300);
    }
    ASSERT_FALSE(lesson->dragChick().visible()) << "step " << lesson->dropStep();
    app.advance(5500);
}

// ---- unit-1 review series: the right group size, as many groups as asked, confirmed;
// an exercise the monkey spoiled is built afresh by the replay.
inline void finishReview(CourseApp& app, const std::string& scene) {
    const std::string flag = frame::passFlagOf(scene);
    for (int round = 0; round < 4 && !app.frame.passFlag(flag); ++round) {
        auto review = app.scene<unit1::ReviewBoard>(scene);
        ASSERT_TRUE(review);
        app.advance(3100);  // the controls show 3000 ms after the build
        const unit1::ReviewRow& row = review->row();
        int free = 0;
        for (int k = 1; k <= 9; ++k) free += review->slotFilled(k) ? 0 : 1;
        const bool winnable = review->confirmButton().visible() && review->wrongGroups() == 0 &&
                              review->rightGroups() <= row.groupCount &&
                              free >= row.groupCount - review->rightGroups();
        if (!winnable) {
            ASSERT_TRUE(review->replayButton().visible());
            app.tap(review->replayButton());
            app.advance(1500);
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
        app.advance(500);
    }
}

// ---- unit-2 courts

// Carries `ball` by finger to rest above the hoop, where the sensor lies, and lets go:
// it falls through.
inline void throwThroughHoop(CourseApp& app, unit2::Court& court, const unit2::CourtBall& ball) {
    engine::physics::World& world = court.world();
    const Point sensor = world.position(court.sensorBody());
    const Point above{sensor.x + 5, sensor.y - 170};
    // A point of the ball that no other ball covers.
    const Point centre = world.position(ball.body);
    Point from = centre;
    bool free = false;
    for (double dy : {0.0, -14.0, 14.0})
        for (double dx : {0.0, -14.0, 14.0}) {
            const Point p{centre.x + dx, centre.y + dy};
            const std::vector<Node> hits = app.engine.display.hitTest(p);
            if (!free && !hits.empty() && hits.front() == ball.node) from = p, free = true;
        }
    app.touch(1, Phase::Began, from.x, from.y);
    // Away from the hoop and the net, up, then across to above the hoop: a ball that
    // lies under the hoop does not pass the sensor on the way.
    const double clear = std::max(from.x, sensor.x + 300);
    const Point path[] = {{clear, from.y}, {clear, above.y}, above};
    Point at = from;
    for (const Point& to : path)
        for (int i = 1; i <= 10; ++i) {
            app.advanceFrame();
            app.touch(1, Phase::Moved, at.x + (to.x - at.x) * i / 10, at.y + (to.y - at.y) * i / 10);
            if (i == 10) at = to;
        }
    // Held there until the ball hangs still under the finger.
    for (int frames = 0; frames < 90; ++frames) {
        app.advanceFrame();
        app.touch(1, Phase::Moved, above.x, above.y);
        const Point p = world.position(ball.body), v = world.velocity(ball.body);
        if (std::hypot(p.x - above.x, p.y - above.y) < 4 && std::hypot(v.x, v.y) < 10) break;
    }
    app.touch(1, Phase::Ended, above.x, above.y);
    for (int frames = 0; frames < 90 && world.position(ball.body).y < sensor.y + 150; ++frames) app.advanceFrame();
}

inline void finishCourt(CourseApp& app, const std::string& scene) {
    if (auto lesson = app.scene<unit2::BasketballLesson>(scene)) {
        unit2::Court& court = lesson->court();
        // The ninth goal brings the counter to 19 (it counts every start and end of a
        // contact with the sensor, from 1).
        for (int throws = 0; court.goalCounter < 19 && throws < 40; ++throws)
            throwThroughHoop(app, court, court.balls()[0]);
        ASSERT_GE(court.goalCounter, 19);
        app.advance(5500);
        return;
    }
    auto review = app.scene<unit2::BasketballReview>(scene);
    ASSERT_TRUE(review);
    unit2::Court& court = review->court();
    // The confirm button shows a moment after the court is built.
    for (int waits = 0; waits < 20 && !review->confirmButton().visible(); ++waits) app.advance(250);
    ASSERT_TRUE(review->confirmButton().visible());
    for (int round = 0; round < 60 && review->confirmButton().visible(); ++round) {
        const int card = review->cardInPlay();
        const int asked = unit2::kReviewCards[card - 1].asked;
        const int goals = (court.goalCounter - 1) / 2;
        if (!review->answerFlag(card) && goals < asked) {
            throwThroughHoop(app, court, *court.ball(review->currentBall()));
            continue;
        }
        // The answer: right when the count is the card's, otherwise the count restarts.
        const Node confirm = review->confirmButton();
        app.touch(1, Phase::Began, confirm.x(), confirm.y());
        app.touch(1, Phase::Ended, confirm.x(), confirm.y());
        app.advance(1200);
    }
    ASSERT_FALSE(review->confirmButton().visible());
    app.advance(1200);
}

// The scene's board kind, by the scene's registered object.
enum class Board { None, Pairs, Column, Lesson, Review, Court };

inline Board boardOf(const CourseApp& app, const std::string& scene) {
    if (app.scene<pairs::PairsScene>(scene)) return Board::Pairs;
    if (app.scene<column::ColumnPuzzle>(scene)) return Board::Column;
    if (app.scene<unit1::GroupLesson>(scene)) return Board::Lesson;
    if (app.scene<unit1::ReviewBoard>(scene)) return Board::Review;
    if (app.scene<unit2::BasketballLesson>(scene) || app.scene<unit2::BasketballReview>(scene)) return Board::Court;
    return Board::None;
}

// Finishes the scene on screen with its board's finisher; false for a scene with no
// board (the frame's own scenes).
inline bool finishScene(CourseApp& app, const std::string& scene) {
    switch (boardOf(app, scene)) {
        case Board::Pairs: finishPairs(app, scene); return true;
        case Board::Column: finishColumn(app, scene); return true;
        case Board::Lesson: finishLesson(app, scene); return true;
        case Board::Review: finishReview(app, scene); return true;
        case Board::Court: finishCourt(app, scene); return true;
        case Board::None: return false;
    }
    return false;
}

}  // namespace course
