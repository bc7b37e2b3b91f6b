// The physics world on its own: contact events, scopes, removal, drag and fling.
#include "engine/physics/world.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/headless/headless.hpp"

namespace engine::physics {
namespace {

struct Seen {
    ContactPhase phase;
    std::string first, second;
};

// One engine with a physics world and a single view. The members are built in the order written:
// engine refers into host, and world and view are made from engine, so their order must stay.
struct WorldApp {
    HeadlessHost host;
    Engine& engine = host.engine;
    std::shared_ptr<World> world = World::start(engine);
    Node view = engine.display.newView("a");

    // y grows downwards, so a positive y pulls bodies towards the floor.
    WorldApp() { world->setGravity({0, 120}); }

    Body ball(Node parent, double x, double y, const std::string& name = "ball") {
        Node n = engine.display.newRect(parent, x, y, 40, 40);
        BodyDef def;
        def.kind = BodyKind::Dynamic;
        def.name = name;
        FixtureDef f;
        f.radius = 20;
        f.density = 1;
        def.fixtures.push_back(f);
        return world->addBody(n, def);
    }
    // No fixture is given, so the shape comes from the object: a strip 20 high centred on y, whose
    // top is at y - 10. Centred at 683, it spans the full 1366 points.
    Body floor(Node parent, double y, const std::string& name = "floor") {
        BodyDef def;
        def.name = name;
        return world->addBody(engine.display.newRect(parent, 683, y, 1366, 20), def);
    }
    Body sensor(Node parent, double x, double y, const std::string& name = "sensor") {
        BodyDef def;
        def.name = name;
        FixtureDef f;
        f.radius = 3;
        f.isSensor = true;
        def.fixtures.push_back(f);
        return world->addBody(engine.display.newRect(parent, x, y, 6, 6), def);
    }
    // Logs are numbered in the order of the listen calls, as seen(i) reads them. The closure
    // shares ownership of its own log, so growth of log_ does not disturb it.
    void listen(Node scope) {
        auto seen = std::make_shared<std::vector<Seen>>();
        log_.push_back(seen);
        world->addContactListener(scope, [seen](const Contact& c) {
            seen->push_back({c.phase, c.firstName, c.secondName});
        });
    }
    const std::vector<Seen>& seen(std::size_t i = 0) const { return *log_.at(i); }

private:
    std::vector<std::shared_ptr<std::vector<Seen>>> log_;
};

// The ball falls 200 points to the sensor and passes through without being stopped, which gives
// one begin and one end. Making the bodies in both orders shows that first and second follow
// creation, not the kind of body.
TEST(PhysicsWorld, SensorPassGivesBeginThenEndNamingEarlierBodyFirst) {
    for (bool sensorFirst : {false, true}) {
        SCOPED_TRACE(sensorFirst ? "sensor made first" : "ball made first");
        WorldApp app;
        app.listen(app.view);
        if (sensorFirst) app.sensor(app.view, 400, 300);
        app.ball(app.view, 400, 100);
        if (!sensorFirst) app.sensor(app.view, 400, 300);
        app.engine.advance(2000);
        ASSERT_EQ(app.seen().size(), 2u);
        EXPECT_EQ(app.seen()[0].phase, ContactPhase::Began);
        EXPECT_EQ(app.seen()[1].phase, ContactPhase::Ended);
        for (const Seen& s : app.seen()) {
            EXPECT_EQ(s.first, sensorFirst ? "sensor" : "ball");
            EXPECT_EQ(s.second, sensorFirst ? "ball" : "sensor");
        }
    }
}

TEST(PhysicsWorld, HandlerMayChangeWorldAfterStep) {
    WorldApp app;
    app.floor(app.view, 500);
    app.ball(app.view, 400, 100);
    int added = 0;
    app.world->addContactListener(app.view, [&](const Contact& c) {
        // The late balls land on the floor and begin contacts too, so without the limit each would
        // add another. Floor, first ball and three late ones make five bodies.
        if (c.phase == ContactPhase::Began && added < 3) {
            ++added;
            app.ball(app.view, 200 + 100 * added, 100, "late");
        }
    });
    app.engine.advance(3000);
    EXPECT_EQ(added, 3);
    EXPECT_EQ(app.world->bodyCount(), 5u);
}

TEST(PhysicsWorld, BodiesOfDifferentViewsNeverMeet) {
    WorldApp app;
    Node other = app.engine.display.newView("b");
    app.listen(app.view);
    app.listen(other);
    app.floor(other, 500);
    const Body own = app.ball(app.view, 400, 100);
    const Body theirs = app.ball(other, 400, 100);
    app.engine.advance(2000);
    EXPECT_GT(app.world->position(own).y, 1000);         // fell through the other view's floor
    // The floor's top is at 490 and the ball's radius is 20, so its centre comes to rest at 470.
    EXPECT_NEAR(app.world->position(theirs).y, 470, 2);  // rests on its own
    EXPECT_TRUE(app.seen(0).empty());
    EXPECT_FALSE(app.seen(1).empty());
}

TEST(PhysicsWorld, BodiesOfDiscardedViewLeaveWorld) {
    WorldApp app;
    app.listen(app.view);
    app.floor(app.view, 500);
    const Body b = app.ball(app.view, 400, 100);
    app.engine.advance(100);
    app.view.remove();
    // By the end of this frame the world has dropped the bodies whose objects went with the view.
    // The ball has had 100 ms to fall, too little to reach the floor, so the log is still empty.
    app.engine.advanceFrame();
    EXPECT_FALSE(app.world->alive(b));
    EXPECT_EQ(app.world->bodyCount(), 0u);
    EXPECT_TRUE(app.seen().empty());
}

TEST(PhysicsWorld, DisabledBodyStaysPutWithoutEvents) {
    WorldApp app;
    app.listen(app.view);
    const Body b = app.ball(app.view, 400, 300);
    app.sensor(app.view, 400, 300);
    app.engine.advanceFrame();
    ASSERT_EQ(app.seen().size(), 1u);  // began on the sensor
    app.world->setEnabled(b, false);
    app.engine.advance(1000);
    // Disabling the ball while it touches the sensor must not report an end.
    EXPECT_EQ(app.seen().size(), 1u);
    EXPECT_NEAR(app.world->nodeOf(b).y(), app.world->position(b).y, 1e-9);
    EXPECT_LT(app.world->position(b).y, 310);
}

TEST(PhysicsWorld, StaticBodyTurnsInPlaceWithItsObject) {
    WorldApp app;
    const Body f = app.floor(app.view, 500);
    app.world->setAngle(f, -32);
    EXPECT_NEAR(app.world->angle(f), -32, 1e-4);
    EXPECT_EQ(app.world->nodeOf(f).rotation(), -32);
    EXPECT_NEAR(app.world->position(f).y, 500, 1e-3);
}

TEST(PhysicsWorld, DragPullsBodyAndFlingKeepsItsSpeed) {
    WorldApp app;
    app.floor(app.view, 600);
    // The floor's top is at 590, so a ball of radius 20 starts at rest on it.
    const Body b = app.ball(app.view, 400, 570);
    app.world->makeDraggable(b);
    int stageHeard = 0;
    // Counts the touches that no object claims; a drag that let one through would raise it.
    app.engine.input.setStageListener([&](const Touch&) { ++stageHeard; });
    app.engine.advance(500);

    app.engine.touch(1, Phase::Began, 400, 570);
    EXPECT_TRUE(app.world->held(b));
    for (int i = 1; i <= 10; ++i) {
        // The finger moves 20 right and 30 up per frame, which at 30 frames a second is 600 and
        // 900 points a second; the limits of 300 below leave room for the body lagging behind.
        app.engine.touch(1, Phase::Moved, 400 + 20 * i, 570 - 30 * i);
        app.engine.advanceFrame();
    }
    const Point p = app.world->position(b);
    EXPECT_GT(p.x, 520);
    EXPECT_LT(p.y, 400);
    app.engine.touch(1, Phase::Ended, 600, 270);
    EXPECT_FALSE(app.world->held(b));
    const Point v = app.world->velocity(b);
    EXPECT_GT(v.x, 300);
    EXPECT_LT(v.y, -300);
    app.engine.advanceFrame();
    EXPECT_GT(app.world->position(b).x, p.x);  // flies on after the lift
    EXPECT_EQ(stageHeard, 0);                  // the drag claimed every phase
}

TEST(PhysicsWorld, TwoFingersHoldTwoBodies) {
    WorldApp app;
    app.engine.input.enableMultitouch();
    app.world->setGravity({0, 0});
    const Body a = app.ball(app.view, 300, 300);
    const Body b = app.ball(app.view, 800, 300);
    app.world->makeDraggable(a);
    app.world->makeDraggable(b);
    app.engine.touch(1, Phase::Began, 300, 300);
    app.engine.touch(2, Phase::Began, 800, 300);
    // The fingers move in opposite directions, so a mix-up between touches and bodies would send a
    // ball the wrong way. With no gravity, each should settle under its finger.
    app.engine.touch(1, Phase::Moved, 300, 200);
    app.engine.touch(2, Phase::Moved, 800, 400);
    app.engine.advance(1000);
    EXPECT_NEAR(app.world->position(a).y, 200, 5);
    EXPECT_NEAR(app.world->position(b).y, 400, 5);
}

TEST(PhysicsWorld, HeldBodyOfDiscardedViewEndsItsDrag) {
    WorldApp app;
    const Body b = app.ball(app.view, 400, 300);
    app.world->makeDraggable(b);
    app.engine.touch(1, Phase::Began, 400, 300);
    app.view.remove();
    app.engine.advanceFrame();
    app.engine.touch(1, Phase::Moved, 500, 300);
    app.engine.touch(1, Phase::Ended, 500, 300);
    EXPECT_EQ(app.world->bodyCount(), 0u);
}

// Under the court's strong gravity a body lying on another gains more speed in one step
// than contacts need to bounce; without care a pile of bouncy balls hops for ever, never
// sleeps, and is redrawn in every frame. Whether the gravity comes before the bodies or
// after them, the pile must come to rest, and a real fall must still bounce.
TEST(PhysicsWorld, PileOfBouncyBallsComesToRestButFallsStillBounce) {
    for (const bool gravityFirst : {true, false}) {
        SCOPED_TRACE(gravityFirst ? "gravity set first" : "gravity set last");
        WorldApp app;
        app.world->setGravity(gravityFirst ? Point{0, 120} : Point{0, 0});
        app.floor(app.view, 700);
        for (const double x : {500.0, 760.0}) {
            BodyDef wall;
            wall.name = "wall";
            app.world->addBody(app.engine.display.newRect(app.view, x, 500, 20, 400), wall);
        }
        std::vector<Body> pile;
        for (int i = 0; i < 12; ++i) {
            // Balls 80 wide stand 37 apart in two rows, so they start overlapped and the solver
            // must push them apart. The term 3 * i tilts the rows: ball 0 is at (540, 660), ball 5
            // at (725, 645), ball 6 at (540, 597).
            Node n = app.engine.display.newRect(app.view, 540 + 37 * (i % 6), 660 - 45 * (i / 6) - 3 * i, 80, 80);
            BodyDef def;
            def.kind = BodyKind::Dynamic;
            def.angularDamping = 8;
            FixtureDef f;
            f.radius = 40;
            f.density = 1;
            f.friction = 2;
            f.bounce = 0.4;
            def.fixtures.push_back(f);
            pile.push_back(app.world->addBody(n, def));
        }
        // In the second case the bodies were made under zero gravity, and the pull is set here; in
        // the first this repeats the value.
        app.world->setGravity({0, 120});
        app.engine.advance(6000);
        for (int frame = 0; frame < 60; ++frame) {
            app.engine.advanceFrame();
            for (const Body b : pile) {
                const Point v = app.world->velocity(b);
                // Compared with exact zero, since a tolerance would let a pile pass that still
                // makes tiny hops.
                ASSERT_EQ(v.x, 0) << "frame " << frame;
                ASSERT_EQ(v.y, 0) << "frame " << frame;
            }
        }

        // A ball dropped beside the walls onto the same floor still bounces up again.
        Node n = app.engine.display.newRect(app.view, 1100, 300, 80, 80);
        BodyDef def;
        def.kind = BodyKind::Dynamic;
        FixtureDef f;
        f.radius = 40;
        f.density = 1;
        f.bounce = 0.4;
        def.fixtures.push_back(f);
        const Body dropped = app.world->addBody(n, def);
        // y grows downwards, so lowest is the greatest y so far and risen the highest climb back
        // from it. The floor's top is at 690, so a ball of radius 40 lands at 650. After a fall of
        // 350 a bounce of 0.4 returns about 0.4 * 0.4 * 350 = 56 points, above the 30 asked for.
        double lowest = 0, risen = 0;
        for (int frame = 0; frame < 90; ++frame) {
            app.engine.advanceFrame();
            const double y = app.world->position(dropped).y;
            lowest = std::max(lowest, y);
            risen = std::max(risen, lowest - y);
        }
        EXPECT_GT(lowest, 640);
        EXPECT_GT(risen, 30);
    }
}

// The solver keeps a body awake while it is faster than its own tiny limits; the world
// puts it to sleep once it has not visibly moved for a second (0.5 points), judged by the
// picture that shows it where it has one, and never while it visibly moves.
TEST(PhysicsWorld, BodySleepsOnceItHasNotVisiblyMovedForASecond) {
    struct Case {
        const char* what;
        double pointsPerSecond;
        bool shownByStillPicture;
        bool sleeps;
    };
    constexpr Case kCases[] = {
        {"creeping 0.4 points a second", 0.4, false, true},
        {"creeping 0.6 points a second", 0.6, false, false},
        {"moving, its picture still", 5, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        WorldApp app;
        app.world->setGravity({0, 0});
        const Body b = app.ball(app.view, 400, 300);
        // Nothing in the test moves the extra rectangle, so the body drifts at 5 points a second
        // while the picture that stands for it stays put.
        if (c.shownByStillPicture) app.world->showBy(b, app.engine.display.newRect(app.view, 400, 300, 40, 40));
        app.world->setVelocity(b, {c.pointsPerSecond, 0});
        // Three seconds cover several one-second spells: in one second at 0.4 points a second the
        // body stays within 0.5 points, at 0.6 it does not.
        app.engine.advance(3000);
        EXPECT_EQ(!app.world->awake(b), c.sleeps);
        EXPECT_EQ(app.engine.idleFrames() > 0, c.sleeps);
        if (!c.sleeps) {
            EXPECT_NEAR(app.world->velocity(b).x, c.pointsPerSecond, 1e-3);
        }
    }
}

// `sleepAll` stops every moving body at once and the world then rests; while a finger
// holds a body it does nothing, so that no throw loses its speed.
TEST(PhysicsWorld, SleepAllStopsEveryBodyUnlessOneIsHeld) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "a body held" : "none held");
        WorldApp app;
        app.world->setGravity({0, 0});
        const Body a = app.ball(app.view, 300, 300);
        const Body b = app.ball(app.view, 800, 300);
        app.world->makeDraggable(a);
        app.world->setVelocity(b, {200, 0});
        if (held) app.engine.touch(1, Phase::Began, 300, 300);
        app.engine.advanceFrame();
        app.world->sleepAll();
        EXPECT_EQ(app.world->awake(a), held);
        EXPECT_EQ(app.world->awake(b), held);
        EXPECT_NEAR(app.world->velocity(b).x, held ? 200 : 0, 1e-3);
        // Idle frames appear when nothing is left to move, so they confirm that the world rests in
        // the one case and keeps running in the other.
        app.engine.advance(100);
        EXPECT_EQ(app.engine.idleFrames() > 0, !held);
    }
}

}  // namespace
}  // namespace engine::physics
