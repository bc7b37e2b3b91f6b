#include "tools/solver/board_solver.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "frame/course.hpp"
#include "scenes/column/column_problem.hpp"
#include "scenes/column/equation_puzzle.hpp"
#include "scenes/column/word_problem_puzzle.hpp"
#include "scenes/pairs/pairs_scene.hpp"
#include "scenes/unit1/group_lesson.hpp"
#include "scenes/unit1/review_board.hpp"
#include "scenes/unit1/table_grid.hpp"
#include "scenes/unit2/lesson.hpp"
#include "scenes/unit2/review.hpp"

namespace solver {
namespace {

using engine::Node;
using engine::Phase;
using engine::Point;

template <class S>
std::shared_ptr<S> sceneAs(engine::Engine& engine, const std::string& name) {
    return std::dynamic_pointer_cast<S>(engine.scenes.sceneOf(name));
}

Point at(Node n) { return {n.x(), n.y()}; }

// ---- pairs boards: every pair's two cards, in turn.
std::string finishPairs(engine::Engine& engine, engine::Gestures& hand, const std::string& scene) {
    auto board = sceneAs<pairs::PairsScene>(engine, scene)->board();
    // Pending locks and removals end first.
    hand.wait(2500);
    for (int k = 1; k <= pairs::kPairs; ++k) {
        for (int attempt = 0; attempt < 4 && !board->pairRemoved(k); ++attempt) {
            // Nothing selected that counts, then the pair's two cards.
            for (int i = 1; i <= pairs::kCards; ++i)
                if (board->cardSelected(i) && board->cardGroup(i).visible()) {
                    hand.tap(at(board->cardGroup(i)));
                    hand.wait(300);
                }
            hand.tap(at(board->cardGroup(firstCardOf(k))));
            hand.wait(150);
            hand.tap(at(board->cardGroup(secondCardOf(k))));
            hand.wait(2200);
        }
        if (!board->pairRemoved(k)) return "pair " + std::to_string(k) + " is not removed";
    }
    if (board->pairsCleared() != pairs::kPairs) return std::to_string(board->pairsCleared()) + " pairs cleared";
    hand.wait(3500);
    return "";
}

// ---- column boards: each open slot takes the tile of its digit.
std::string finishColumn(engine::Engine& engine, engine::Gestures& hand, const std::string& scene) {
    auto puzzle = sceneAs<column::ColumnPuzzle>(engine, scene);
    // The buttons that write the factors and open the tray, where they still stand.
    if (puzzle->nextButton().visible()) hand.tap(at(puzzle->nextButton()));
    if (auto equation = std::dynamic_pointer_cast<column::EquationPuzzle>(puzzle))
        if (equation->trayButton().visible()) hand.tap(at(equation->trayButton()));
    if (!puzzle->tray().tray().visible()) return "the tray does not open";

    const column::BoardLayout& layout = puzzle->layout();
    const column::PlacementOrder& order = puzzle->order();
    // A tile lying over the one wanted is moved first, so a few more drags than slots
    // may be needed.
    for (int drags = 0; order.openGroup() != 0 && drags < 4 * order.slotCount(); ++drags) {
        int open = -1;
        for (int s = 0; s < order.slotCount() && open < 0; ++s)
            if (order.slotOpen(s)) open = s;
        if (open < 0) return "no open slot in an open group";
        const column::BoardSlot& slot = layout.slots.at(static_cast<std::size_t>(open));
        hand.drag(at(puzzle->tray().tile(slot.digit)), slot.point);
        hand.wait(100);
    }
    if (order.openGroup() != 0)
        return "slots still open after " + std::to_string(order.placementCounter()) + " placements";
    hand.wait(3500);
    return "";
}

// ---- unit-1 group lessons: the chick onto each table picture in turn.
std::string finishLesson(engine::Engine& engine, engine::Gestures& hand, const std::string& scene) {
    auto lesson = sceneAs<unit1::GroupLesson>(engine, scene);
    for (int drops = 0; lesson->dragChick().visible() && drops < 20; ++drops) {
        hand.drag(at(lesson->dragChick()), unit1::tableGrid[static_cast<std::size_t>(lesson->dropStep())]);
        hand.wait(300);
    }
    if (lesson->dragChick().visible()) return "the chick is still out at step " + std::to_string(lesson->dropStep());
    hand.wait(5500);
    return "";
}

// ---- unit-1 review series: the right group size, as many groups as asked, confirmed;
// an exercise the monkey spoiled is built afresh by the replay.
std::string finishReview(frame::Frame& frame, engine::Gestures& hand, const std::string& scene) {
    const std::string flag = frame::passFlagOf(scene);
    for (int round = 0; round < 4 && !frame.passFlag(flag); ++round) {
        auto review = sceneAs<unit1::ReviewBoard>(frame.engine(), scene);
        if (!review) return "the review is gone";
        hand.wait(3100);  // the controls show 3000 ms after the build
        const unit1::ReviewRow& row = review->row();
        int free = 0;
        for (int k = 1; k <= 9; ++k) free += review->slotFilled(k) ? 0 : 1;
        const bool winnable = review->confirmButton().visible() && review->wrongGroups() == 0 &&
                              review->rightGroups() <= row.groupCount && free >= row.groupCount - review->rightGroups();
        if (!winnable) {
            if (!review->replayButton().visible()) return "an exercise that cannot be won, and no replay";
            hand.tap(at(review->replayButton()));
            hand.wait(1500);
            continue;
        }
        // The group picture home, then tapped until it shows the right group size.
        hand.drag(at(review->dragChick()), unit1::ReviewBoard::kChickHome);
        for (int taps = 0; review->groupSize() != row.factor && taps < 9; ++taps) hand.tap(at(review->dragChick()));
        if (review->groupSize() != row.factor) return "the group size stays " + std::to_string(review->groupSize());
        for (int k = 1; k <= 9 && review->rightGroups() < row.groupCount; ++k) {
            if (review->slotFilled(k)) continue;
            hand.drag(at(review->dragChick()), unit1::groupPoint(k));
        }
        if (review->rightGroups() != row.groupCount) return std::to_string(review->rightGroups()) + " right groups";
        hand.tap(at(review->confirmButton()));
        hand.wait(500);
    }
    return "";
}

// ---- unit-2 courts

// Carries `ball` by finger to rest above the hoop, where the sensor lies, and lets go:
// it falls through.
void throwThroughHoop(engine::Engine& engine, engine::Gestures& hand, unit2::Court& court,
                      const unit2::CourtBall& ball) {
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
            const std::vector<Node> hits = engine.display.hitTest(p);
            if (!free && !hits.empty() && hits.front() == ball.node) from = p, free = true;
        }
    hand.touch(engine::kFinger, Phase::Began, from);
    // Away from the hoop and the net, up, then across to above the hoop: a ball that
    // lies under the hoop does not pass the sensor on the way.
    const double clear = std::max(from.x, sensor.x + 300);
    const Point path[] = {{clear, from.y}, {clear, above.y}, above};
    Point now = from;
    for (const Point& to : path)
        for (int i = 1; i <= 10; ++i) {
            hand.wait(1);  // one frame
            hand.touch(engine::kFinger, Phase::Moved,
                       {now.x + (to.x - now.x) * i / 10, now.y + (to.y - now.y) * i / 10});
            if (i == 10) now = to;
        }
    // Held there until the ball hangs still under the finger.
    for (int frames = 0; frames < 90; ++frames) {
        hand.wait(1);
        hand.touch(engine::kFinger, Phase::Moved, above);
        const Point p = world.position(ball.body), v = world.velocity(ball.body);
        if (std::hypot(p.x - above.x, p.y - above.y) < 4 && std::hypot(v.x, v.y) < 10) break;
    }
    hand.touch(engine::kFinger, Phase::Ended, above);
    for (int frames = 0; frames < 90 && world.position(ball.body).y < sensor.y + 150; ++frames) hand.wait(1);
}

std::string finishCourt(engine::Engine& engine, engine::Gestures& hand, const std::string& scene) {
    if (auto lesson = sceneAs<unit2::BasketballLesson>(engine, scene)) {
        unit2::Court& court = lesson->court();
        // The ninth goal brings the counter to 19 (it counts every start and end of a
        // contact with the sensor, from 1).
        for (int throws = 0; court.goalCounter < 19 && throws < 40; ++throws)
            throwThroughHoop(engine, hand, court, court.balls()[0]);
        if (court.goalCounter < 19) return "the goal counter stays " + std::to_string(court.goalCounter);
        hand.wait(5500);
        return "";
    }
    auto review = sceneAs<unit2::BasketballReview>(engine, scene);
    unit2::Court& court = review->court();
    // The confirm button shows a moment after the court is built.
    for (int waits = 0; waits < 20 && !review->confirmButton().visible(); ++waits) hand.wait(250);
    if (!review->confirmButton().visible()) return "no confirm button";
    for (int round = 0; round < 60 && review->confirmButton().visible(); ++round) {
        const int card = review->cardInPlay();
        const int asked = unit2::kReviewCards[card - 1].asked;
        const int goals = (court.goalCounter - 1) / 2;
        if (!review->answerFlag(card) && goals < asked) {
            throwThroughHoop(engine, hand, court, *court.ball(review->currentBall()));
            continue;
        }
        // The answer: right when the count is the card's, otherwise the count restarts.
        hand.press(at(review->confirmButton()));
        hand.wait(1200);
    }
    if (review->confirmButton().visible()) return "the review is still asking";
    hand.wait(1200);
    return "";
}

}  // namespace

Board boardOf(engine::Engine& engine, const std::string& scene) {
    if (sceneAs<pairs::PairsScene>(engine, scene)) return Board::Pairs;
    if (sceneAs<column::ColumnPuzzle>(engine, scene)) return Board::Column;
    if (sceneAs<unit1::GroupLesson>(engine, scene)) return Board::Lesson;
    if (sceneAs<unit1::ReviewBoard>(engine, scene)) return Board::Review;
    if (sceneAs<unit2::BasketballLesson>(engine, scene) || sceneAs<unit2::BasketballReview>(engine, scene))
        return Board::Court;
    return Board::None;
}

std::string finishScene(frame::Frame& frame, engine::Gestures& hand, const std::string& scene) {
    engine::Engine& engine = frame.engine();
    switch (boardOf(engine, scene)) {
    case Board::Pairs:
        return finishPairs(engine, hand, scene);
    case Board::Column:
        return finishColumn(engine, hand, scene);
    case Board::Lesson:
        return finishLesson(engine, hand, scene);
    case Board::Review:
        return finishReview(frame, hand, scene);
    case Board::Court:
        return finishCourt(engine, hand, scene);
    case Board::None:
        break;
    }
    return "no board to finish";
}

}  // namespace solver
