// The basketball court (`courtLayout`) that the nine lessons and the review play on:
// walls, bars, the rim with its hidden goal sensor, a net of welded links and the balls,
// all bodies of the one physics world, and `goalHandler`, which counts the counted
// ball's contacts with the sensor in `goalCounter` and runs the scene's `testcard`.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/physics/world.hpp"
#include "scenes/unit2/shape_tables.hpp"

namespace unit2 {

using engine::Node;
namespace physics = engine::physics;

// Gravity in the world's units.
inline constexpr engine::Point kCourtGravity{0, 120};
// Every caller builds its shape table at this scale.
inline constexpr double kCourtScale = 0.8;

// The net links' fixtures carry no density; this gives each link a light mass. The
// welds of the net yield: far weaker than a ball's weight, they let any ball that comes
// through the hoop, however slowly, push the links aside, touch the sensor and fall out
// below; then they pull the links back, and the damping settles the net (with half of
// it, the chains of welds ring on for seconds).
inline constexpr double kLinkDensity = 10;
inline constexpr physics::WeldSettings kNetWeld{0, 0, 50, 5};
inline constexpr double kLinkDamping = 20;
// The links never meet one another, only the balls and the court: a column pushed
// against its neighbour would hook on to it and hang there tangled, and the two would
// keep each other moving.
inline constexpr std::int16_t kNetGroup = -1;
// The links' chains never come quite to rest by themselves: each step the solver leaves
// them a sway of a few points a second about their pose, and the world would keep
// stepping the net for many seconds after the last ball stopped. A column whose links
// have all moved slower than this (points a second) for this many frames in a row is
// at rest, and is put to sleep, all its links at once; a ball that touches it wakes it.
inline constexpr double kNetRestSpeed = 3;
inline constexpr int kNetRestFrames = 15;

// How the net is drawn. The links' bodies are light and their welds yield, so a ball
// that passes pushes them about, some far apart; their pictures are drawn as the cords
// of one net instead: each link hangs from the one above it (the first from the rim) in
// the direction its body lies from that one's, never further than this many times the
// 22 points they hang apart, and turned along its cord.
inline constexpr double kNetCordStretch = 1.2;
// Nor is a cord drawn turned further from straight down than this (degrees): a net
// pushed up or aside by a ball still hangs from its rim.
inline constexpr double kNetCordSlant = 60;

// A rolling ball slows down and comes to rest on the shelf instead of rolling for ever.
inline constexpr double kBallRollDamping = 8;

// The finger's pull on a held ball: firm enough that a flick throws it.
inline constexpr physics::DragSettings kBallDrag{6.0, 0.9, 4000};

// On a real court nothing moves for long after the last throw. The world's own rest
// (`physics::kStillFrames`) ends nearly every throw, but about one hard flick in a
// thousand on the review court leaves a state the solver keeps moving, visibly, for
// good: a ball jammed in a heap or in a corner turning in place, a net column hooked on
// the rim's end twitching, a ball creeping through the net. So once no ball of any court
// has been held or set in place, and no court built, for this many frames, the whole
// world is put to sleep at once. After all but 22 of 15,000 hard flicks the court came
// to rest by itself within 15 s of the lift (half of them within 4.4 s on the lesson
// court, 1.7 s on the review's), and every goal counted within 6 s of it; after those 22,
// all on the review court, something on it moved on for 50 s or for good.
inline constexpr std::int64_t kCourtQuietFrames = 20 * engine::kFramesPerSecond;

// The one world of the run, started by the first court module that loads and kept
// until the app ends, and the frame at which a hand last set some court's balls going.
class CourtWorld {
public:
    explicit CourtWorld(engine::Engine& engine) : engine_(engine) {}
    std::shared_ptr<physics::World> start();
    std::shared_ptr<physics::World> world() const { return world_; }
    // A ball was taken in hand, held or set in place, or a court built, in this frame.
    void stir() { stirredAt_ = engine_.frameCount(); }
    // Puts the world to sleep once `kCourtQuietFrames` have passed since the last stir.
    void sleepWhenQuiet() const;

private:
    engine::Engine& engine_;
    std::shared_ptr<physics::World> world_;
    std::int64_t stirredAt_ = 0;
};

enum class CourtVariant { Lesson, Review };

// Per column of the net, top down: each link's body (on a hidden rectangle) and its
// picture.
struct NetLink {
    physics::Body body;
    Node picture;
};
struct NetColumn {
    std::vector<NetLink> links;
    int stillFrames = 0;  // frames in a row in which every link was slower than kNetRestSpeed
};
using NetLinks = std::vector<NetColumn>;

struct CourtBall {
    int number = 1;    // the picture's digit ("basketball5.png")
    std::string name;  // the body's `myName` and its shape in the table
    Node node;
    physics::Body body;
};

class Court {
public:
    // The court's part of a basketball module's set-up: the world, its gravity, the
    // "Magic.mp3" sound, multitouch input and the shape table at scale 0.8.
    Court(engine::Engine& engine, CourtWorld& world, CourtVariant variant);
    ~Court();
    Court(const Court&) = delete;
    Court& operator=(const Court&) = delete;

    // Builds the court into `view`, back to front: backdrop, walls, bars, balls, screws,
    // rim, sensor, net. `lessonBall` is the lesson's picture digit; the review makes its
    // eight balls.
    void build(Node view, int lessonBall = 1);

    // Installs `goalHandler`: a contact of the ball named by `countedBall` (read at each
    // event) with the sensor raises `goalCounter`, runs `testcard` and plays "Magic.mp3".
    // A ball counts at most one goal each time it is taken in hand: a ball that bounces
    // back up through the sensor, say off the balls queued under the hoop, counts no
    // second goal until a finger has picked it up again.
    void installGoalHandler(std::function<std::string()> countedBall, std::function<void()> testcard);

    // The flap across the path back to the shelf, turned from -82 to -32 degrees.
    void turnFloorFlap();
    // Hides the balls and takes them out of the simulation.
    void hideBalls();

    int goalCounter = 1;

    const CourtShapeTable& table() const { return table_; }
    physics::World& world() { return *world_; }
    const std::vector<CourtBall>& balls() const { return balls_; }
    const CourtBall* ball(int number) const;
    Node floorFlap() const { return floorFlap_; }
    physics::Body floorFlapBody() const { return floorFlapBody_; }
    physics::Body sensorBody() const { return sensorBody_; }
    Node rim() const { return rim_; }
    const NetLinks& net() const { return *net_; }

private:
    void goalHandler(const physics::Contact& contact);
    physics::Body staticBar(Node view, double x, double y, double w, double h, double angle);
    physics::BodyDef bodyFromShape(const std::string& shape, physics::BodyKind kind, const std::string& name) const;

    engine::Engine& engine_;
    CourtWorld& courtWorld_;
    std::shared_ptr<physics::World> world_;
    CourtVariant variant_;
    CourtShapeTable table_;
    engine::SoundId magic_ = engine::kNoSound;
    std::vector<CourtBall> balls_;
    Node view_, floorFlap_, rim_;
    physics::Body floorFlapBody_, sensorBody_;
    physics::ListenerId listener_ = 0;
    // The net's links, drawn after every frame while this court lives.
    std::shared_ptr<NetLinks> net_;
    // Per ball (by body id): the hand count of its last goal, and whether its contact
    // now with the sensor is a second pass that counts nothing.
    struct GoalState {
        std::optional<std::uint64_t> scoredWhenTaken;
        bool passIgnored = false;
    };
    std::map<std::uint64_t, GoalState> goalStates_;
    std::function<std::string()> countedBall_;
    std::function<void()> testcard_;
};

// A fixture record as the world takes it.
physics::FixtureDef fixtureFrom(const FixtureRecord& record);

}  // namespace unit2
