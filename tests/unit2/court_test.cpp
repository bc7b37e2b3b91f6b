// The court in the running app: goals through the hoop, the rim, the net, the flick, and
// courts that meet during a slide.
#include <algorithm>

#include "engine/display_changes.hpp"
#include "frame/course.hpp"
#include "tests/unit2/court_fixture.hpp"

namespace unit2::testing {
namespace {

// The flick every lesson is played with: from the ball at rest on the shelf, up and to
// the left over 133 ms.
constexpr engine::Point kBallAtRest{905, 633};
constexpr engine::Point kFlickFrom{915, 633};
constexpr engine::Point kFlickTo{740, 183};
constexpr double kFlickMs = 133;

TEST(Court, LoadingCourtTurnsMultitouchOnForGood) {
    CourtApp app;
    EXPECT_FALSE(app.engine.input.multitouch());
    app.enter("index35");
    EXPECT_TRUE(app.engine.input.multitouch());
    app.enter("index36");
    app.engine.advance(1000);
    EXPECT_TRUE(app.engine.input.multitouch());
}

TEST(Court, BallDroppedThroughOpeningCountsOneGoalAndFallsOut) {
    for (double x : {385.0, 420.0, 455.0}) {
        SCOPED_TRACE(x);
        CourtApp app;
        app.enter("index31");
        Court& court = app.lesson("index31")->court();
        EXPECT_EQ(app.dropThroughHoop(court, court.balls()[0], x), 2);
        EXPECT_EQ(court.goalCounter, 3);
        EXPECT_GE(court.world().position(court.balls()[0].body).y, CourtApp::kBelowNet);
    }
}

// A ball that comes to the net slowly (carried there, or a soft throw) must not stay
// lying on the links: the net gives way under its weight.
TEST(Court, BallLaidOnNetSinksThroughIt) {
    for (double x : {395.0, 425.0, 455.0}) {
        SCOPED_TRACE(x);
        CourtApp app;
        app.enter("index31");
        Court& court = app.lesson("index31")->court();
        CourtApp::place(court, court.balls()[0], {x, 215});
        app.engine.advance(3000);
        EXPECT_EQ(court.goalCounter, 3);
        EXPECT_GE(court.world().position(court.balls()[0].body).y, CourtApp::kBelowNet);
    }
}

TEST(Court, NetHangsBackInPlaceAfterBallPassed) {
    CourtApp app;
    app.enter("index31");
    Court& court = app.lesson("index31")->court();
    ASSERT_EQ(app.dropThroughHoop(court, court.balls()[0]), 2);
    app.engine.advance(4000);
    int link = 0;
    app.engine.display.forEach([&](const engine::DrawItem& d) {
        if (*d.file != "link.png") return;
        const int column = link / 8 + 1, row = link % 8 + 1;
        ++link;
        EXPECT_NEAR(d.x, 330 + 32 * column, 3) << "link " << link;
        EXPECT_NEAR(d.y, 260 + 22 * row, 3) << "link " << link;
    });
    EXPECT_EQ(link, 40);
}

// The net's links as drawn, back to front: column after column, each from the top down.
struct DrawnLink {
    engine::Point centre;
    double halfWidth, halfHeight;  // of the turned picture's bounding box
};
std::vector<DrawnLink> netLinks(const engine::Engine& engine) {
    std::vector<DrawnLink> links;
    engine.display.forEach([&](const engine::DrawItem& d) {
        if (*d.file != "link.png") return;
        const double turn = d.rotation * 3.14159265358979323846 / 180;
        const double c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
        const double w = d.width * d.xScale / 2, h = d.height * d.yScale / 2;
        links.push_back({{d.x, d.y}, c * w + s * h, s * w + c * h});
    });
    return links;
}

// While balls pass through the hoop, goal after goal, the net on the screen stays one
// net: each link is joined to the one above it at its centre, 22 points below that
// one's, and two joined links never drift more than a quarter further apart; no link's
// picture reaches above the rim's line, nor further than a ball's width beyond the box
// the pictures hang in at rest. Every pass is still one goal.
TEST(Court, NetStaysJoinedWhileBallsPassThrough) {
    constexpr double kRestDistance = 22, kRimLine = 260;
    constexpr double kBoxLeft = 362 - 16, kBoxRight = 490 + 16, kBoxTop = 282 - 11, kBoxBottom = 436 + 11;
    for (const std::string scene : {"index31", "index31end"}) {
        SCOPED_TRACE(scene);
        CourtApp app;
        app.enter(scene);
        const bool review = scene == "index31end";
        Court& court = review ? app.review()->court() : app.lesson(scene)->court();
        const CourtBall& ball = review ? *court.ball(app.review()->currentBall()) : court.balls()[0];
        const double ballWidth = 2 * court.table().get(ball.name).front().radius.value_or(0);
        double worstStretch = 0, worstOut = 0, worstAboveRim = 0;
        auto checkNet = [&] {
            const std::vector<DrawnLink> links = netLinks(app.engine);
            ASSERT_EQ(links.size(), 40u);
            for (std::size_t k = 0; k < links.size(); ++k) {
                const DrawnLink& l = links[k];
                const double left = l.centre.x - l.halfWidth, right = l.centre.x + l.halfWidth;
                const double top = l.centre.y - l.halfHeight, bottom = l.centre.y + l.halfHeight;
                worstOut = std::max({worstOut, kBoxLeft - left, right - kBoxRight, kBoxTop - top, bottom - kBoxBottom});
                worstAboveRim = std::max(worstAboveRim, kRimLine - top);
                if (k % 8 == 0) continue;
                const engine::Point above = links[k - 1].centre;
                worstStretch =
                    std::max(worstStretch, std::hypot(l.centre.x - above.x, l.centre.y - above.y) / kRestDistance);
            }
        };
        app.engine.advance(3000);
        for (int goal = 0; goal < 20; ++goal) {
            SCOPED_TRACE(goal);
            const int before = app.sounds("Magic.mp3");
            // Dropped into the hoop from rest, from low and from high above it (faster).
            CourtApp::place(court, ball, {395.0 + 10 * (goal % 5), goal % 2 == 0 ? 150.0 : -150.0});
            for (int frame = 0; frame < 135; ++frame) {
                app.engine.advanceFrame();
                checkNet();
            }
            EXPECT_EQ(app.sounds("Magic.mp3"), before + 2);
        }
        EXPECT_LE(worstStretch, 1.25);
        EXPECT_LE(worstOut, ballWidth);
        EXPECT_LE(worstAboveRim, 0);
    }
}

TEST(Court, BallDroppedOnRimEndBouncesOffUncounted) {
    CourtApp app;
    app.enter("index31");
    Court& court = app.lesson("index31")->court();
    CourtApp::place(court, court.balls()[0], {520, 150});
    app.engine.advance(3000);
    EXPECT_EQ(court.goalCounter, 1);
    EXPECT_EQ(app.sounds("Magic.mp3"), 0);
}

TEST(Court, BallAtRestOnSensorEndsContactOnlyWhenItLeaves) {
    CourtApp app;
    app.enter("index31");
    Court& court = app.lesson("index31")->court();
    app.holdStill(court, court.balls()[0], {415, 300}, 1000);
    EXPECT_EQ(court.goalCounter, 2);
    app.engine.advance(2000);
    EXPECT_EQ(court.goalCounter, 3);
}

TEST(Court, SameFlickScoresInEveryLesson) {
    for (const LessonRow& row : kLessonRows) {
        SCOPED_TRACE(row.scene);
        CourtApp app;
        app.enter(row.scene);
        Court& court = app.lesson(row.scene)->court();
        app.engine.advance(3000);
        const engine::Point p = court.world().position(court.balls()[0].body);
        ASSERT_NEAR(p.x, kBallAtRest.x, 5);
        ASSERT_NEAR(p.y, kBallAtRest.y, 5);
        // An armed flag shows whether the throw, a left swipe, reached the swipe chain.
        app.frame.setPassFlag(frame::passFlagOf(row.scene));
        app.gestures.swipe(kFlickFrom, kFlickTo, kFlickMs);
        app.engine.advance(3000);
        EXPECT_EQ(court.goalCounter, 3);
        EXPECT_TRUE(app.frame.passFlag(frame::passFlagOf(row.scene)));
        EXPECT_EQ(app.sounds("Flip.mp3"), 0);
    }
}

TEST(Court, SameInputsGiveSameBodies) {
    auto run = [] {
        CourtApp app;
        app.enter("index31");
        Court& court = app.lesson("index31")->court();
        app.engine.advance(1000);
        app.gestures.swipe(kFlickFrom, kFlickTo, kFlickMs);
        app.engine.advance(2000);
        return court.world().stateHash();
    };
    const std::uint64_t first = run();
    EXPECT_EQ(run(), first);
}

TEST(Court, TwoCourtsDuringSlideKeepToThemselves) {
    CourtApp app;
    app.enter("index31");
    app.engine.scenes.enter("index32", frame::Frame::changeSceneLeft);
    app.engine.advanceFrame();
    auto outgoing = app.lesson("index31");
    auto incoming = app.lesson("index32");
    ASSERT_TRUE(outgoing && incoming);
    // Both balls fall through the same place in the one world at once.
    CourtApp::place(outgoing->court(), outgoing->court().balls()[0], {420, 150});
    CourtApp::place(incoming->court(), incoming->court().balls()[0], {420, 150});
    app.engine.advance(400);
    EXPECT_EQ(outgoing->court().goalCounter, 3);
    EXPECT_EQ(incoming->court().goalCounter, 3);
    EXPECT_EQ(app.sounds("Magic.mp3"), 4);
    app.engine.advance(500);
    EXPECT_EQ(app.engine.scenes.state("index31"), engine::SceneState::NotLoaded);
}

TEST(Court, EntryAfterReleaseBuildsFreshCourt) {
    CourtApp app;
    app.enter("index31");
    {
        auto lesson = app.lesson("index31");
        Court& court = lesson->court();
        app.dropThroughHoop(court, court.balls()[0]);
        court.turnFloorFlap();
        ASSERT_EQ(court.goalCounter, 3);
    }
    const std::size_t bodies = app.lesson("index31")->court().world().bodyCount();
    app.enter("index32");
    app.engine.advance(1000);
    app.enter("index31");
    auto lesson = app.lesson("index31");
    Court& court = lesson->court();
    EXPECT_EQ(court.goalCounter, 1);
    EXPECT_EQ(court.floorFlap().rotation(), -82);
    EXPECT_NEAR(court.world().angle(court.floorFlapBody()), -82, 1e-4);
    EXPECT_EQ(court.world().bodyCount(), bodies);  // index32 released, index31 made anew
    const engine::Point p = court.world().position(court.balls()[0].body);
    EXPECT_NEAR(p.x, 850, 1);
    EXPECT_LT(p.y, 610);
}

// A hard flick throws a ball far above the screen; it must come down inside the court
// again, never outside the walls and off the screen, in a lesson and in the review.
TEST(Court, HardFlickHighAboveScreenFallsBackIntoCourt) {
    struct Flick {
        engine::Point by;
        double ms;
    };
    constexpr Flick kFlicks[] = {
        {{-175, -450}, 133}, {{-175, -450}, 100},  // up and to the left, as a child throws
        {{-150, -500}, 100}, {{-200, -600}, 100},  // steeper up-left
        {{50, -500}, 100},                         // almost straight up
        {{200, -600}, 100},  {{100, -650}, 133},   // up and to the right
    };
    // Between the inner faces of the walls, and on the screen.
    constexpr double kCourtLeft = 300, kCourtRight = 1070;
    for (const std::string scene : {"index31", "index31end"}) {
        for (const Flick& f : kFlicks) {
            SCOPED_TRACE(::testing::Message()
                         << scene << " flick " << f.by.x << "," << f.by.y << " in " << f.ms << " ms");
            CourtApp app;
            app.enter(scene);
            Court& court = scene == "index31end" ? app.review()->court() : app.lesson(scene)->court();
            const CourtBall& thrown =
                scene == "index31end" ? *court.ball(app.review()->currentBall()) : court.balls()[0];
            app.engine.advance(3000);
            const engine::Point from = court.world().position(thrown.body);
            app.gestures.swipe(from, {from.x + f.by.x, from.y + f.by.y}, f.ms);
            app.engine.advance(4000);
            for (const CourtBall& b : court.balls()) {
                const engine::Point p = court.world().position(b.body);
                EXPECT_GT(p.x, kCourtLeft) << b.name;
                EXPECT_LT(p.x, kCourtRight) << b.name;
                EXPECT_GT(p.y, 0) << b.name;
                EXPECT_LT(p.y, engine::kContentHeight) << b.name;
            }
        }
    }
}

// After a hard flick, through the hoop, into the net from beside or against the rim,
// the balls and the net come to rest and the court's steps stop: within 5 s of the last
// ball falling asleep the engine finds no frame that would change anything.
TEST(Court, CourtRestsSoonAfterHardFlick) {
    struct Flick {
        const char* scene;
        engine::Point by;
        double ms;
    };
    constexpr Flick kFlicks[] = {
        {"index31", {-175, -450}, 133},    {"index31", {250, -450}, 100},      // goals
        {"index31", {-100, -450}, 133},    {"index31end", {-175, -700}, 133},  // a goal
        {"index31end", {-100, -450}, 100}, {"index31end", {-175, -250}, 133}, {"index31end", {-100, -700}, 100},
    };
    for (const Flick& f : kFlicks) {
        SCOPED_TRACE(::testing::Message()
                     << f.scene << " flick " << f.by.x << "," << f.by.y << " in " << f.ms << " ms");
        const bool review = std::string(f.scene) == "index31end";
        CourtApp app;
        app.enter(f.scene);
        Court& court = review ? app.review()->court() : app.lesson(f.scene)->court();
        const CourtBall& thrown = review ? *court.ball(app.review()->currentBall()) : court.balls()[0];
        app.engine.advance(12000);
        ASSERT_GT(app.engine.idleFrames(), 0) << "at rest before the flick";
        const engine::Point from = court.world().position(thrown.body);
        app.gestures.swipe(from, {from.x + f.by.x, from.y + f.by.y}, f.ms);
        const engine::TimeMs flicked = app.engine.now();
        engine::TimeMs ballsAsleep = -1;
        while (app.engine.idleFrames() == 0 && app.engine.now() < flicked + 20000) {
            app.engine.advanceFrame();
            const bool asleep = std::none_of(court.balls().begin(), court.balls().end(),
                                             [&](const CourtBall& b) { return court.world().awake(b.body); });
            if (!asleep)
                ballsAsleep = -1;
            else if (ballsAsleep < 0)
                ballsAsleep = app.engine.now();
        }
        ASSERT_GT(app.engine.idleFrames(), 0) << "still stepping 20 s after the flick";
        ASSERT_GE(ballsAsleep, 0);
        EXPECT_LE(app.engine.now() - ballsAsleep, 5000);
    }
}

// A court left alone must come to rest and stop changing what is on the screen, so that
// nothing is drawn again until a finger moves a ball: when it is entered, and again after
// a goal has sent the ball through the net and back along the floor.
TEST(Court, IdleCourtComesToRestAndAsksForNoRedraw) {
    for (const std::string scene : {"index31", "index31end"}) {
        SCOPED_TRACE(scene);
        CourtApp app;
        app.enter(scene);
        Court& court = scene == "index31end" ? app.review()->court() : app.lesson(scene)->court();
        engine::ScreenChanges changes;
        auto expectStill = [&](const char* when) {
            // The net swings for some seconds after a ball went through it.
            app.engine.advance(12000);
            changes.collect(app.engine.display);
            for (int frame = 0; frame < 90; ++frame) {
                app.engine.advanceFrame();
                ASSERT_TRUE(changes.collect(app.engine.display).empty()) << when << ", frame " << frame;
            }
        };
        expectStill("entered");
        const CourtBall& thrown = scene == "index31end" ? *court.ball(app.review()->currentBall()) : court.balls()[0];
        ASSERT_EQ(app.dropThroughHoop(court, thrown), 2);
        expectStill("after a goal");
    }
}

}  // namespace
}  // namespace unit2::testing

namespace unit2::testing {
namespace {

// A net put to sleep at rest must still give way: a ball dropped through the hoop wakes
// its links and pushes them aside, and the goal counts.
TEST(Court, BallWakesAndMovesSleepingNet) {
    CourtApp app;
    app.enter("index31");
    Court& court = app.lesson("index31")->court();
    app.engine.advance(12000);
    std::vector<engine::Point> rest;
    for (const NetColumn& c : court.net())
        for (const NetLink& l : c.links) {
            ASSERT_FALSE(court.world().awake(l.body));
            rest.push_back(court.world().position(l.body));
        }
    const CourtBall& ball = court.balls()[0];
    CourtApp::place(court, ball, {420, 150});
    double pushed = 0;
    bool woke = false;
    for (int frame = 0; frame < 60; ++frame) {
        app.engine.advanceFrame();
        std::size_t i = 0;
        for (const NetColumn& c : court.net())
            for (const NetLink& l : c.links) {
                woke = woke || court.world().awake(l.body);
                const engine::Point p = court.world().position(l.body);
                pushed = std::max(pushed, std::hypot(p.x - rest[i].x, p.y - rest[i].y));
                ++i;
            }
    }
    EXPECT_TRUE(woke);
    EXPECT_GT(pushed, 10);
    EXPECT_EQ(court.goalCounter, 3);
}

}  // namespace
}  // namespace unit2::testing
