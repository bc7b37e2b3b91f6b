// The monkey let loose on the whole app, free to leave every scene: from the title
// scene, and from the home page with the level board raised. Nothing may crash or stay
// stuck in a scene change or a touch.
#include "tests/course/course_app.hpp"

namespace course {
namespace {

constexpr engine::TimeMs kWanderMs = 10 * 60 * 1000;

TEST(Wander, FromTheTitleScene) {
    CourseApp app;
    ASSERT_EQ(app.onScreen(), "index");
    engine::Monkey monkey(app.engine, kMonkeySeed, frame::monkeyStrips());
    std::ostringstream report;
    EXPECT_EQ(monkey.run(kWanderMs, false, report), 0) << report.str();
}

TEST(Wander, FromTheHomePageWithTheBoardUp) {
    CourseApp app;
    app.raiseBoard();
    app.tap(app.frame.levelBoardObject("Button01"));
    app.engine.advance(kChangeMs);
    ASSERT_EQ(app.onScreen(), "index0");
    app.raiseBoard();
    ASSERT_TRUE(app.frame.uppage());
    engine::Monkey monkey(app.engine, kMonkeySeed, frame::monkeyStrips());
    std::ostringstream report;
    EXPECT_EQ(monkey.run(kWanderMs, false, report), 0) << report.str();
}

}  // namespace
}  // namespace course
