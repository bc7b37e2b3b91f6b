// The 2D rigid-body world: bodies tied to display objects, weld joints, sensors,
// contact events and a finger drag, on top of the rigid-body library.
//
// Lengths given here are content points; the world itself counts in metres of
// `kPointsPerMetre` points, because the solver moves a body at most 2 metres per step
// and a scale of one point per metre would cap a throw at a crawl. Gravity is given in
// the world's own units (metres per second squared). Angles are degrees, clockwise on
// screen, as everywhere in the display list.
//
// A body lives in the coordinates of its display object's parent (a scene view, or the
// stage): its position is the object's position, its angle the object's rotation. The
// world syncs the objects of dynamic bodies after every frame. A body whose object is
// discarded (its view released, or the object removed) leaves the world before the next
// step. Bodies of different scene views never meet: while one scene slides over
// another, both stand in the one world at the same places without touching.
//
// Contact events are queued while a step runs and dispatched after it, in the order the
// contacts began or ended, each naming the earlier-made body first; a handler may then
// change the world freely. An event reaches only the listeners of its bodies' view.
//
// No game logic lives here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/types.hpp"

class b2World;
class b2Body;
class b2MouseJoint;

namespace engine {
class Engine;
}

namespace engine::physics {

inline constexpr double kPointsPerMetre = 30.0;
inline constexpr double kStepSeconds = 1.0 / 60.0;
inline constexpr int kStepsPerFrame = 2;  // at 30 frames per second
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;

// The world at rest as a child sees it. The solver puts bodies to sleep only once they and
// everything touching them or joined to them have been slower than its own small limits
// for a while, and some states never get there: a heap of balls pressed against one
// another keeps turning and creeping by hundredths of a point, and a link caught against
// the rim keeps a high speed that the rim undoes in every step. So once no awake body
// (or the picture that shows it, `showBy`) has been further than `kStillDistance` points
// from where it is now, nor turned further than `kStillDegrees`, during the last
// `kStillFrames` frames (one second), the whole world is put to sleep at once.
inline constexpr double kStillDistance = 0.5;
inline constexpr double kStillDegrees = 1;
inline constexpr int kStillFrames = 30;

enum class BodyKind { Static, Dynamic };

// One fixture: a polygon when `polygon` has points, otherwise a circle of `radius`
// about the body's centre. Coordinates are content points relative to the centre of
// the body's object, whatever that object's scale.
struct FixtureDef {
    std::vector<Point> polygon;
    double radius = 0;
    double density = 0;  // kilograms per square metre of the world
    double friction = 0;
    double bounce = 0;  // restitution
    bool isSensor = false;
    std::uint16_t categoryBits = 1;
    std::uint16_t maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;
};

struct BodyDef {
    BodyKind kind = BodyKind::Static;
    // Empty: one box of the object's own rectangle (size times scale), turned with it,
    // made with `density`, `friction` and `bounce` below.
    std::vector<FixtureDef> fixtures;
    double density = 0;
    double friction = 0;
    double bounce = 0;
    std::string name;  // read back by contact handlers
    bool fixedRotation = false;
    // Per second; the solver knows no rolling resistance, so a ball on a flat floor rolls
    // for ever without some angular damping.
    double linearDamping = 0;
    double angularDamping = 0;
};

// A handle to one body; a body that left the world makes every call do nothing.
struct Body {
    std::uint64_t id = 0;  // creation order, from 1
    explicit operator bool() const { return id != 0; }
    bool operator==(const Body&) const = default;
};

enum class ContactPhase { Began, Ended };

struct Contact {
    ContactPhase phase;
    Body first;  // the earlier-made body
    Body second;
    const std::string& firstName;
    const std::string& secondName;
};

using ContactHandler = std::function<void(const Contact&)>;
using ListenerId = int;

// The finger drag's pull: a spring from the grabbed point to the finger.
struct DragSettings {
    double frequencyHz = 6;
    double dampingRatio = 0.8;
    double maxForcePerKg = 8000;  // newtons per kilogram of the held body
};

struct WeldSettings {
    // 0: rigid. Otherwise the joint's angle springs back at this frequency.
    double frequencyHz = 0;
    double dampingRatio = 0;
    // Above 0, the weld yields: it holds the two bodies in their pose with at most this
    // force (newtons) and torque (newton metres) and pulls them back once the load is
    // gone, like a net that a heavy ball pushes open. The spring above is then unused.
    double maxForce = 0;
    double maxTorque = 0;
};

class World : public std::enable_shared_from_this<World> {
public:
    // Makes the world and hooks two fixed steps into every frame of `engine`. The world
    // may outlive the engine's frame loop; it never calls into the engine on its own
    // destruction.
    static std::shared_ptr<World> start(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void setGravity(Point metresPerSecondSquared);
    Point gravity() const;

    // Ties a new body to `node`, placed at its position and rotation. A discarded node
    // makes no body. Polygons are split into convex pieces the solver accepts; a piece
    // it would refuse (too small, degenerate) is left out and named on stderr.
    Body addBody(Node node, const BodyDef& def);
    bool alive(Body b) const;
    Node nodeOf(Body b) const;
    const std::string& nameOf(Body b) const;
    std::size_t bodyCount() const { return bodies_.size(); }

    // Welds two bodies at `anchor` (content points, in the bodies' coordinates). A
    // yielding weld holds `b`'s centre, which is then the anchor.
    bool weld(Body a, Body b, Point anchor, WeldSettings settings = {});

    // Turns a body in place about its centre, with its object.
    void setAngle(Body b, double degrees);
    double angle(Body b) const;

    // A disabled body stays tied to its object but takes no part in the simulation. The
    // contacts it loses by this report no events, and a drag holding it ends.
    void setEnabled(Body b, bool enabled);

    // The picture that shows the body on screen, where that is not the body's own object
    // (which then stays hidden): the world judges whether the body visibly moves by the
    // picture's pose.
    void showBy(Body b, Node picture);

    // Whether the world moves the body in its steps. Bodies fall asleep by themselves
    // once they and everything joined to them or touching them have been still for a
    // while, and all at once when none has visibly moved for a second (`kStillFrames`);
    // `sleep` puts a body to sleep at once, with no speed left. A sleeping body wakes
    // when a body that moves touches it, or one joined to it wakes; so bodies joined
    // together are put to sleep together.
    bool awake(Body b) const;
    void sleep(Body b);
    // Puts every body to sleep at once, with no speed left: the world's own rest above,
    // and a caller's rule that knows the bodies should long have come to rest. Does
    // nothing while a finger holds a body, whose throw it would take away.
    void sleepAll();

    Point position(Body b) const;                     // content points
    Point velocity(Body b) const;                     // content points per second
    void setVelocity(Body b, Point pointsPerSecond);  // wakes the body
    void setTransform(Body b, Point position, double degrees);
    // How often the body has been taken in hand: grabbed by a finger, or set in place by
    // `setTransform`. Game logic tells one throw from the next by it.
    std::uint64_t timesTaken(Body b) const;

    // Gives the body's object a touch listener: a finger that touches it grabs the body
    // at that point and pulls it towards itself; on lift the body flies on with the speed
    // it has. The drag claims its touch, so the touch goes to nothing else. Several
    // fingers may hold several bodies.
    void makeDraggable(Body b, DragSettings settings = {});
    bool held(Body b) const;

    // Contact listeners, each bound to a scope: the scene view whose bodies it hears (a
    // null node: bodies on the stage). A listener whose view is discarded is dropped.
    ListenerId addContactListener(Node scope, ContactHandler handler);
    void removeContactListener(ListenerId id);

    // One frame: drops bodies of discarded objects, runs the fixed steps (each followed
    // by its contact events), then syncs the objects.
    void frame();
    // One fixed step and its events, without the sweep or the sync.
    void step();
    // Whether the next frame would change nothing: the last one moved nothing, woke
    // nothing and reported no contact, every body sleeps, and nothing was changed since.
    bool resting() const;

    // A hash of every body's position, angle and speed, for determinism checks.
    std::uint64_t stateHash() const;

    struct Impl;

private:
    explicit World(Engine& engine);
    void sweep();
    float restingSpeed() const;
    void sync();
    void dispatch();
    // Everything a frame could change or be changed by from outside, in one number.
    std::uint64_t restHash() const;
    bool allAsleep() const;
    // Adds every awake body's pose to its last second's and puts the world to sleep once
    // none has visibly moved in it.
    void sleepWhenStill();
    void putToSleep(b2Body* body);
    void destroyBody(std::uint64_t id);
    void endDrag(int touchId);
    bool onTouch(std::uint64_t id, const Touch& t);
    Point toLocal(Node node, Point screen) const;

    struct BodyRecord {
        b2Body* body = nullptr;
        Node node;
        Node scope;
        std::string name;
        BodyKind kind = BodyKind::Static;
        DragSettings drag;
        std::uint64_t timesTaken = 0;
        Node shownBy;
        // While the body is awake, its poses of the last frames, oldest first, up to
        // `kStillFrames` + 1: a second of frames and the one before them.
        struct Pose {
            Point at;
            double degrees;
        };
        std::vector<Pose> poses;
    };
    struct Listener {
        Node scope;
        bool stageScope = false;
        ContactHandler handler;
    };
    struct Drag {
        std::uint64_t body = 0;
        b2MouseJoint* joint = nullptr;
    };
    struct QueuedContact {
        ContactPhase phase;
        std::uint64_t first, second;
    };

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    b2Body* ground_ = nullptr;
    std::map<std::uint64_t, BodyRecord> bodies_;
    std::map<ListenerId, Listener> listeners_;
    std::map<int, Drag> drags_;  // by touch id
    std::vector<QueuedContact> queue_;
    std::uint64_t nextBody_ = 1;
    ListenerId nextListener_ = 1;
    bool restingFrame_ = false;      // the last frame changed nothing and left every body asleep
    std::uint64_t restingHash_ = 0;  // restHash() after it
    std::uint64_t contactsReported_ = 0;
    bool quiet_ = false;  // contacts lost by removing or disabling a body are not events
    friend struct Impl;
};

}  // namespace engine::physics
