// Under the raised level board nothing is grabbed: a court ball that lies beneath it
// stays where it is when a finger starts on the board over it, and is grabbed again
// once the board is down. And the bottom strip the board is pulled from is the board's
// alone: no dragged piece rests on it or takes a touch that begins there.
#include <functional>
#include <string>
#include <vector>

#include "scenes/column/column_puzzle.hpp"
#include "scenes/unit1/group_lesson.hpp"
#include "scenes/unit1/review_board.hpp"
#include "scenes/unit2/lesson.hpp"
#include "tests/course/course_app.hpp"

namespace course {
namespace {

TEST(RaisedBoard, ACourtBallBeneathItIsNotGrabbed) {
    CourseApp app;
    ASSERT_TRUE(app.enterAsAChild("index31"));
    auto lesson = app.scene<unit2::BasketballLesson>("index31");
    unit2::Court& court = lesson->court();
    app.engine.advance(3000);  // the ball comes to rest on the shelf
    const unit2::CourtBall& ball = court.balls()[0];
    const Point rest = court.world().position(ball.body);
    // On the ball, between two rows of the board's buttons.
    const Point touch{rest.x, rest.y + 17};
    auto grabbed = [&] {
        app.engine.touch(1, Phase::Began, touch.x, touch.y);
        const bool held = court.world().held(ball.body);
        app.engine.touch(1, Phase::Ended, touch.x, touch.y);
        app.engine.advance(100);
        return held;
    };
    app.raiseBoard();
    ASSERT_TRUE(app.frame.onRaisedBoard(touch));
    EXPECT_FALSE(grabbed());
    EXPECT_TRUE(app.frame.uppage());
    app.swipe({683, 300}, {683, 600});
    app.engine.advance(400);
    ASSERT_FALSE(app.frame.uppage());
    EXPECT_TRUE(grabbed());
}

// Each piece is let go below the screen, then a finger pulls up from the strip at the
// piece's x, from the strip's top edge and from its bottom: the board rises each time.
TEST(RaisedBoard, APullFromTheBottomStripRaisesItWhereverAPieceWasDropped) {
    struct Case {
        std::string scene;
        std::function<Node(CourseApp&)> piece;  // makes the piece ready to drag and gives it
        double dropX;
    };
    auto tile = [](const std::string& scene, std::vector<Point> taps, int digit) {
        return [scene, taps, digit](CourseApp& app) {
            for (Point t : taps) app.tap(t);
            return app.scene<column::ColumnPuzzle>(scene)->tray().tile(digit);
        };
    };
    const Case cases[] = {
        {"index11", [](CourseApp& app) { return app.scene<unit1::GroupLesson>("index11")->dragChick(); }, 700},
        {"index12end",
         [](CourseApp& app) {
             app.advance(3000);  // the chick is shown
             return app.scene<unit1::ReviewBoard>("index12end")->dragChick();
         },
         400},
        {"index41", tile("index41", {{850, 100}, {850, 100}}, 7), 500},   // fills no slot
        {"index46", tile("index46", {{850, 100}, {850, 100}}, 2), 1300},  // by the right edge
        {"index51", tile("index51", {{850, 650}}, 9), 600},
        {"index57", tile("index57", {{850, 650}}, 1), 40},  // by the left edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        CourseApp app;
        ASSERT_TRUE(app.enterAsAChild(c.scene));
        Node piece = c.piece(app);
        app.gestures.drag({piece.x(), piece.y()}, {c.dropX, 900});
        const Point rest{piece.x(), piece.y()};
        EXPECT_LE(rest.y + piece.height() * piece.yScale() / 2, frame::kPullStripTop);
        for (double fromY : {frame::kPullStripTop + 1, engine::kContentHeight - 1}) {
            SCOPED_TRACE(fromY);
            app.swipe({rest.x, fromY}, {rest.x, fromY - 300});
            app.advance(400);
            EXPECT_TRUE(app.frame.uppage());
            EXPECT_EQ(piece.x(), rest.x);
            EXPECT_EQ(piece.y(), rest.y);
            app.swipe({683, 300}, {683, 600});
            app.advance(400);
            ASSERT_FALSE(app.frame.uppage());
        }
    }
}

// The unit-4 tray's lower row of tiles reaches a little into the strip: a pull that
// starts there over a tile at home still raises the board, and the tile stays home.
TEST(RaisedBoard, APullFromTheStripOverATileAtHomeRaisesIt) {
    CourseApp app;
    ASSERT_TRUE(app.enterAsAChild("index46"));
    app.tap(Point{850, 100});
    app.tap(Point{850, 100});
    Node tile = app.scene<column::ColumnPuzzle>("index46")->tray().tile(7);
    const Point home{tile.x(), tile.y()};
    ASSERT_GT(home.y + tile.height() * tile.yScale() / 2, frame::kPullStripTop + 5);
    app.swipe({home.x, frame::kPullStripTop + 5}, {home.x, 400});
    app.advance(400);
    EXPECT_TRUE(app.frame.uppage());
    EXPECT_EQ(tile.x(), home.x);
    EXPECT_EQ(tile.y(), home.y);
}

}  // namespace
}  // namespace course
