// Under the raised level board nothing is grabbed: a court ball that lies beneath it
// stays where it is when a finger starts on the board over it, and is grabbed again
// once the board is down.
#include "course_app.hpp"
#include "scenes/unit2/lesson.hpp"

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

}  // namespace
}  // namespace course
