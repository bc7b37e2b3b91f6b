/*
 * Ties bodies of the Box2D solver to the engine's display objects. A frame drops bodies whose
 * object is gone, takes a fixed number of solver steps, copies the poses of dynamic bodies to
 * their objects and puts them to sleep once nothing shown moves. Contacts are queued while the
 * solver works and handed to listeners after each step, when a handler may change the world. A
 * finger on a draggable body becomes a mouse joint. Objects are placed in points and degrees, the
 * solver works in metres and radians, and callers name bodies by id.
 */
#include "engine/physics/world.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/engine.hpp"
#include "engine/physics/polygon.hpp"

namespace engine::physics {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Degrees in one radian: solver angles are multiplied by it, engine angles divided.
constexpr double kDegrees = 180.0 / kPi;

// Contacts slower than this (metres a second) never bounce, under weak gravity.
constexpr double kBounceSpeed = 1.0;
// Under strong gravity, the speed gravity adds in one step times this.
constexpr double kRestingMargin = 1.5;

b2Vec2 metres(Point p) {
    return b2Vec2(static_cast<float>(p.x / kPointsPerMetre), static_cast<float>(p.y / kPointsPerMetre));
}
Point points(b2Vec2 v) { return {v.x * kPointsPerMetre, v.y * kPointsPerMetre}; }

// The ground body is made without an id and reads as 0.
std::uint64_t idOf(b2Body* body) { return static_cast<std::uint64_t>(body->GetUserData().pointer); }

// Takes the eight bytes one by one, lowest first, so the result depends on the order in which
// values are mixed in.
void mix(std::uint64_t& h, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xFF;
        h *= 1099511628211ULL;
    }
}

// Mixes the exact bits: the smallest change of a value counts, and 0 and -0 differ.
void mixFloat(std::uint64_t& h, float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    mix(h, bits);
}

}  // namespace

// The solver's world together with the callbacks it makes. They reach back into the World for its
// records, its queue and its quiet flag.
struct World::Impl : public b2ContactListener, public b2ContactFilter {
    explicit Impl(World& w) : world(w), b2(b2Vec2(0, 0)) {
        b2.SetContactListener(this);
        b2.SetContactFilter(this);
        b2.SetAllowSleeping(true);
    }

    void BeginContact(b2Contact* c) override { queue(c, ContactPhase::Began); }
    void EndContact(b2Contact* c) override { queue(c, ContactPhase::Ended); }

    // Box2D is locked during a step and its bodies must not be made or destroyed there, so a
    // contact is only noted here and dispatch() delivers it later.
    void queue(b2Contact* c, ContactPhase phase) {
        // Set while a body is destroyed or switched, so the contacts that end through that are not
        // reported.
        if (world.quiet_) return;
        std::uint64_t a = idOf(c->GetFixtureA()->GetBody());
        std::uint64_t b = idOf(c->GetFixtureB()->GetBody());
        if (a == 0 || b == 0) return;
        // The smaller id comes first, whichever way round the solver has the pair: 7 and 3 are
        // queued as 3 and 7.
        if (b < a) std::swap(a, b);
        world.queue_.push_back({phase, a, b});
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        // The default filter applies the category, mask and group bits; the scope can only narrow
        // its answer.
        if (!b2ContactFilter::ShouldCollide(fa, fb)) return false;
        auto ia = world.bodies_.find(idOf(fa->GetBody()));
        auto ib = world.bodies_.find(idOf(fb->GetBody()));
        if (ia == world.bodies_.end() || ib == world.bodies_.end()) return false;
        // Bodies of two different scene views pass through each other, even where the views
        // overlap during a scene change.
        return ia->second.scope == ib->second.scope;
    }

    World& world;
    b2World b2;
};

std::shared_ptr<World> World::start(Engine& engine) {
    std::shared_ptr<World> w(new World(engine));
    // The hooks hold the world weakly, so the engine does not keep it alive. Once it is gone, the
    // frame hook does nothing and the resting hook answers true.
    std::weak_ptr<World> weak = w;
    engine.addFrameHook(
        [weak](double) {
            if (auto world = weak.lock()) world->frame();
        },
        [weak] {
            const auto world = weak.lock();
            return !world || world->resting();
        });
    return w;
}

// The ground has no shape and touches nothing; it is the fixed end that a mouse joint needs. It
// has no record in bodies_.
World::World(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(*this)) {
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = impl_->b2.CreateBody(&def);
}

World::~World() {
    // The records' display objects may already be gone with the engine: touch none.
    quiet_ = true;
}

// Gravity is given in metres per second squared and not converted, unlike velocities, which
// callers give in points.
void World::setGravity(Point g) {
    impl_->b2.SetGravity(b2Vec2(static_cast<float>(g.x), static_cast<float>(g.y)));
    const float resting = restingSpeed();
    for (b2Body* b = impl_->b2.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->SetRestitutionThreshold(resting);
    // A contact takes its threshold from its two fixtures when it is made, so contacts that exist
    // already must take the new one.
    for (b2Contact* c = impl_->b2.GetContactList(); c; c = c->GetNext()) c->ResetRestitutionThreshold();
}

float World::restingSpeed() const {
    // A body lying on another gains gravity's speed in every step and the solver takes
    // it away again. Where that speed is above the speed at which contacts bounce, a
    // lying body hops on for ever (each hop a bounce off its support) and never sleeps;
    // so contacts bounce only above what gravity adds in a step and a half.
    const b2Vec2 g = impl_->b2.GetGravity();
    const double perStep = std::hypot(g.x, g.y) * kStepSeconds;
    // A gain of 0.4 per step gives 0.6, so the floor of 1 holds; a gain of 2 gives 3.
    return static_cast<float>(std::max(kBounceSpeed, kRestingMargin * perStep));
}

Point World::gravity() const {
    const b2Vec2 g = impl_->b2.GetGravity();
    return {g.x, g.y};
}

// The object's present position and rotation become the body's start. An object that is already
// gone gives an empty Body.
Body World::addBody(Node node, const BodyDef& def) {
    if (!node.alive()) return {};

    // The scope is the scene view that holds the object; the stage has none.
    Node scope;
    const Display* display = node.display();
    if (display) {
        const Node layer = display->sceneLayer();
        // Climbs until the parent is the scene layer: for layer, view, group, object the scope is
        // the view. If the layer is never met, the scope stays empty and the body belongs to the
        // stage.
        for (Node cur = node; cur.alive();) {
            Node p = cur.parent();
            if (p == layer) {
                scope = cur;
                break;
            }
            cur = p;
        }
    }

    // Ids only count up, so a handle kept after its body was destroyed does not find a newer one.
    const std::uint64_t id = nextBody_++;
    b2BodyDef bd;
    bd.type = def.kind == BodyKind::Dynamic ? b2_dynamicBody : b2_staticBody;
    bd.position = metres({node.x(), node.y()});
    bd.angle = static_cast<float>(node.rotation() / kDegrees);
    bd.fixedRotation = def.fixedRotation;
    bd.linearDamping = static_cast<float>(def.linearDamping);
    bd.angularDamping = static_cast<float>(def.angularDamping);
    bd.userData.pointer = static_cast<uintptr_t>(id);
    b2Body* body = impl_->b2.CreateBody(&bd);

    BodyRecord record;
    record.body = body;
    record.node = node;
    record.scope = scope;
    record.name = def.name;
    record.kind = def.kind;
    bodies_[id] = record;

    // The solver copies the shape when the fixture is made, so callers can pass a local one.
    auto addShape = [&](const b2Shape& shape, double density, double friction, double bounce, bool sensor,
                        const FixtureDef* filterFrom) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = static_cast<float>(density);
        fd.friction = static_cast<float>(friction);
        fd.restitution = static_cast<float>(bounce);
        // Fits the gravity of this moment; setGravity() renews it on fixtures that exist.
        fd.restitutionThreshold = restingSpeed();
        fd.isSensor = sensor;
        if (filterFrom) {
            fd.filter.categoryBits = filterFrom->categoryBits;
            fd.filter.maskBits = filterFrom->maskBits;
            fd.filter.groupIndex = filterFrom->groupIndex;
        }
        body->CreateFixture(&fd);
    };

    if (def.fixtures.empty()) {
        // A mirrored object has a negative scale, hence the absolute value: 100 wide at -0.5 gives
        // 50.
        const double w = std::fabs(node.width() * node.xScale());
        const double h = std::fabs(node.height() * node.yScale());
        std::vector<Point> box{{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
        std::vector<Point> m;
        for (const Point& p : box) m.push_back({p.x / kPointsPerMetre, p.y / kPointsPerMetre});
        // Tested first because the solver cannot take a box without area. If it fails, the body
        // still exists but has no shape.
        if (acceptablePolygon(m)) {
            b2PolygonShape shape;
            shape.SetAsBox(static_cast<float>(w / 2 / kPointsPerMetre), static_cast<float>(h / 2 / kPointsPerMetre));
            addShape(shape, def.density, def.friction, def.bounce, false, nullptr);
        } else {
            std::fprintf(stderr, "physics: body \"%s\" has no usable rectangle\n", def.name.c_str());
        }
    }
    for (const FixtureDef& f : def.fixtures) {
        if (!f.polygon.empty()) {
            // Each piece becomes a fixture of its own with the same material and filter. The
            // solver reports contacts by fixture, so one pair of bodies can begin and end contact
            // more than once.
            for (const auto& piece : convexPieces(f.polygon)) {
                std::vector<Point> m;
                for (const Point& p : piece) m.push_back({p.x / kPointsPerMetre, p.y / kPointsPerMetre});
                // Checked after the change to metres, the unit of the limits. A refused piece is
                // left out and the others stay.
                if (!acceptablePolygon(m)) {
                    std::fprintf(stderr, "physics: a polygon piece of \"%s\" is too small to simulate\n",
                                 def.name.c_str());
                    continue;
                }
                std::vector<b2Vec2> v;
                for (const Point& p : m) v.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
                b2PolygonShape shape;
                shape.Set(v.data(), static_cast<int32>(v.size()));
                addShape(shape, f.density, f.friction, f.bounce, f.isSensor, &f);
            }
        } else if (f.radius > 0) {
            // Reached only without a polygon, which takes precedence over a radius. The circle is
            // centred on the object's position.
            b2CircleShape shape;
            shape.m_radius = static_cast<float>(f.radius / kPointsPerMetre);
            addShape(shape, f.density, f.friction, f.bounce, f.isSensor, &f);
        }
    }
    return Body{id};
}

bool World::alive(Body b) const { return bodies_.count(b.id) != 0; }

Node World::nodeOf(Body b) const {
    auto it = bodies_.find(b.id);
    return it == bodies_.end() ? Node() : it->second.node;
}

// The reference points into the record and is good only while the body exists; an unknown body
// gives a lasting empty string.
const std::string& World::nameOf(Body b) const {
    static const std::string kNone;
    auto it = bodies_.find(b.id);
    return it == bodies_.end() ? kNone : it->second.name;
}

// Joins two bodies as they lie now. A positive maxForce gives a joint that yields beyond that
// force and torque, and leaves the anchor and the spring settings unused. Otherwise the weld is
// rigid, or springy in its angle when a frequency is given. By Box2D's default, joined bodies do
// not collide with each other.
bool World::weld(Body a, Body b, Point anchor, WeldSettings settings) {
    auto ia = bodies_.find(a.id);
    auto ib = bodies_.find(b.id);
    // A body cannot be joined to itself, and an unknown one gives no joint.
    if (ia == bodies_.end() || ib == bodies_.end() || a == b) return false;
    if (settings.maxForce > 0) {
        b2MotorJointDef md;
        md.Initialize(ia->second.body, ib->second.body);
        md.maxForce = static_cast<float>(settings.maxForce);
        md.maxTorque = static_cast<float>(settings.maxTorque);
        impl_->b2.CreateJoint(&md);
        return true;
    }
    b2WeldJointDef jd;
    jd.Initialize(ia->second.body, ib->second.body, metres(anchor));
    if (settings.frequencyHz > 0) {
        b2AngularStiffness(jd.stiffness, jd.damping, static_cast<float>(settings.frequencyHz),
                           static_cast<float>(settings.dampingRatio), ia->second.body, ib->second.body);
    }
    impl_->b2.CreateJoint(&jd);
    return true;
}

// Turns the body in place. Unlike setTransform(), it does not wake the body or count as taking it.
void World::setAngle(Body b, double degrees) {
    auto it = bodies_.find(b.id);
    if (it == bodies_.end()) return;
    it->second.body->SetTransform(it->second.body->GetPosition(), static_cast<float>(degrees / kDegrees));
    it->second.node.setRotation(degrees);
}

double World::angle(Body b) const {
    auto it = bodies_.find(b.id);
    return it == bodies_.end() ? 0 : it->second.body->GetAngle() * kDegrees;
}

void World::setEnabled(Body b, bool enabled) {
    auto it = bodies_.find(b.id);
    if (it == bodies_.end()) return;
    if (!enabled) {
        // Gathered first, because endDrag() erases from the map this loop walks.
        std::vector<int> touches;
        for (const auto& [touchId, d] : drags_)
            if (d.body == b.id) touches.push_back(touchId);
        for (int t : touches) {
            endDrag(t);
            engine_.input.clearFocus(t);
        }
    }
    // Disabling a body ends its contacts at once; kept quiet, listeners get no Ended for them.
    quiet_ = true;
    it->second.body->SetEnabled(enabled);
    quiet_ = false;
}

// From now on the picture, not the body's own object, is what sleepWhenStill() watches for
// movement.
void World::showBy(Body b, Node picture) {
    auto it = bodies_.find(b.id);
    if (it != bodies_.end()) it->second.shownBy = picture;
}

bool World::awake(Body b) const {
    auto it = bodies_.find(b.id);
    return it != bodies_.end() && it->second.body->IsAwake();
}

void World::sleep(Body b) {
    auto it = bodies_.find(b.id);
    if (it != bodies_.end()) putToSleep(it->second.body);
}

// The solver also sets the body's velocities to zero, so it does not move on when woken.
void World::putToSleep(b2Body* body) { body->SetAwake(false); }

Point World::position(Body b) const {
    auto it = bodies_.find(b.id);
    return it == bodies_.end() ? Point{} : points(it->second.body->GetPosition());
}

Point World::velocity(Body b) const {
    auto it = bodies_.find(b.id);
    return it == bodies_.end() ? Point{} : points(it->second.body->GetLinearVelocity());
}

void World::setVelocity(Body b, Point v) {
    auto it = bodies_.find(b.id);
    if (it == bodies_.end()) return;
    it->second.body->SetLinearVelocity(metres(v));
    // The solver itself wakes a body only for a speed other than zero.
    it->second.body->SetAwake(true);
}

// Moves body and object together, so they agree before the next frame copies poses. The velocity
// is kept.
void World::setTransform(Body b, Point p, double degrees) {
    auto it = bodies_.find(b.id);
    if (it == bodies_.end()) return;
    it->second.body->SetTransform(metres(p), static_cast<float>(degrees / kDegrees));
    it->second.body->SetAwake(true);
    it->second.node.setPos(p.x, p.y).setRotation(degrees);
    ++it->second.timesTaken;
}

// Counts calls of setTransform() and grabs by a finger. Two equal readings mean that neither
// happened in between.
std::uint64_t World::timesTaken(Body b) const {
    auto it = bodies_.find(b.id);
    return it == bodies_.end() ? 0 : it->second.timesTaken;
}

void World::makeDraggable(Body b, DragSettings settings) {
    auto it = bodies_.find(b.id);
    if (it == bodies_.end()) return;
    it->second.drag = settings;
    // The listener holds the world weakly and the body by id, so it answers false once the world
    // is gone and a touch finds no destroyed body.
    std::weak_ptr<World> weak = weak_from_this();
    const std::uint64_t id = b.id;
    it->second.node.setListener([weak, id](const Touch& t) {
        auto world = weak.lock();
        return world ? world->onTouch(id, t) : false;
    });
}

bool World::held(Body b) const {
    for (const auto& [touchId, d] : drags_)
        if (d.body == b.id) return true;
    return false;
}

// A body lives in the coordinates of its object's parent, so the offsets of all ancestors come
// off: parents at (10, 0) and (0, 20) turn (100, 100) into (90, 80).
Point World::toLocal(Node node, Point screen) const {
    // Views and groups above a body's object are only moved, never scaled or turned.
    for (Node p = node.parent(); p.alive(); p = p.parent()) {
        screen.x -= p.x();
        screen.y -= p.y();
    }
    return screen;
}

// Began makes the joint, Moved shifts its target, and any other phase ends it. False means the
// touch is not taken here.
bool World::onTouch(std::uint64_t id, const Touch& t) {
    auto it = bodies_.find(id);
    auto drag = drags_.find(t.id);
    if (t.phase == Phase::Began) {
        // One finger holds one body at a time, but a second finger may take hold of the same body
        // with a joint of its own.
        if (it == bodies_.end() || !it->second.body->IsEnabled() || drag != drags_.end()) return false;
        if (!engine_.input.mayGrab({t.x, t.y})) return false;
        b2Body* body = it->second.body;
        const DragSettings& s = it->second.drag;
        b2MouseJointDef jd;
        jd.bodyA = ground_;
        jd.bodyB = body;
        // The joint takes hold at the point touched, not at the centre, so the body does not jump
        // to the finger.
        jd.target = metres(toLocal(it->second.node, {t.x, t.y}));
        // Scaled by the mass, so that heavy and light bodies follow the finger alike.
        jd.maxForce = static_cast<float>(s.maxForcePerKg * body->GetMass());
        b2LinearStiffness(jd.stiffness, jd.damping, static_cast<float>(s.frequencyHz),
                          static_cast<float>(s.dampingRatio), ground_, body);
        body->SetAwake(true);
        auto* joint = static_cast<b2MouseJoint*>(impl_->b2.CreateJoint(&jd));
        drags_[t.id] = Drag{id, joint};
        ++it->second.timesTaken;
        engine_.input.setFocus(it->second.node, t.id);
        return true;
    }
    // A drag that is found also proves that the body exists, since destroyBody() ends the drags of
    // a body before erasing its record; the lookup above can be used from here on.
    if (drag == drags_.end() || drag->second.body != id) return false;
    if (t.phase == Phase::Moved) {
        drag->second.joint->SetTarget(metres(toLocal(it->second.node, {t.x, t.y})));
        return true;
    }
    endDrag(t.id);
    return true;
}

// Must run before the body itself is destroyed, as the solver frees a body's joints with it. An
// unknown touch is ignored.
void World::endDrag(int touchId) {
    auto d = drags_.find(touchId);
    if (d == drags_.end()) return;
    // The body keeps the speed it has: a flick throws it.
    impl_->b2.DestroyJoint(d->second.joint);
    drags_.erase(d);
}

// Whether the listener is for the stage is fixed here, by an empty scope. A scene scope that dies
// later must not turn it into a stage listener; sweep() removes it instead.
ListenerId World::addContactListener(Node scope, ContactHandler handler) {
    const ListenerId id = nextListener_++;
    listeners_[id] = Listener{scope, !scope.alive(), std::move(handler)};
    return id;
}

void World::removeContactListener(ListenerId id) { listeners_.erase(id); }

void World::destroyBody(std::uint64_t id) {
    auto it = bodies_.find(id);
    if (it == bodies_.end()) return;
    std::vector<int> touches;
    for (const auto& [touchId, d] : drags_)
        if (d.body == id) touches.push_back(touchId);
    // Drags go first, or drags_ would keep pointers to joints freed with the body.
    for (int t : touches) endDrag(t);
    quiet_ = true;
    impl_->b2.DestroyBody(it->second.body);  // its joints go with it
    quiet_ = false;
    bodies_.erase(it);
}

void World::sweep() {
    // Gathered first, because destroyBody() erases from the map being walked.
    std::vector<std::uint64_t> gone;
    for (const auto& [id, r] : bodies_)
        if (!r.node.alive()) gone.push_back(id);
    for (std::uint64_t id : gone) destroyBody(id);
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        if (!it->second.stageScope && !it->second.scope.alive())
            it = listeners_.erase(it);
        else
            ++it;
    }
}

void World::dispatch() {
    std::vector<QueuedContact> events;
    // The queue is emptied before any handler runs, so a contact queued meanwhile waits for the
    // next dispatch.
    events.swap(queue_);
    contactsReported_ += events.size();
    for (const QueuedContact& e : events) {
        // Looked up anew for each event, because a handler of an earlier one may have destroyed
        // the body.
        auto a = bodies_.find(e.first);
        auto b = bodies_.find(e.second);
        if (a == bodies_.end() || b == bodies_.end()) continue;
        const Node scope = a->second.scope;
        // Copies, since a handler may destroy the body, and its record with it, while later
        // handlers still need the names.
        const std::string firstName = a->second.name;
        const std::string secondName = b->second.name;
        const Contact contact{e.phase, Body{e.first}, Body{e.second}, firstName, secondName};
        std::vector<ListenerId> ids;
        // Handlers may add and remove listeners. One added now first hears the next event, and one
        // removed is skipped by the lookup below.
        for (const auto& [id, l] : listeners_) ids.push_back(id);
        for (ListenerId id : ids) {
            auto l = listeners_.find(id);
            if (l == listeners_.end()) continue;
            // The first body's scope speaks for both, as bodies of different scopes never touch.
            const bool hears = l->second.stageScope ? !scope.alive() : (scope.alive() && l->second.scope == scope);
            if (!hears) continue;
            ContactHandler handler = l->second.handler;  // the handler may remove itself
            handler(contact);
        }
    }
}

// Handlers run between two steps of a frame, so what they change already affects the next step.
void World::step() {
    impl_->b2.Step(static_cast<float>(kStepSeconds), kVelocityIterations, kPositionIterations);
    dispatch();
}

void World::sync() {
    for (auto& [id, r] : bodies_) {
        // Static and disabled bodies do not drive their objects. A dynamic body does in every
        // frame, overwriting any position set on the object alone.
        if (r.kind != BodyKind::Dynamic || !r.body->IsEnabled()) continue;
        const Point p = points(r.body->GetPosition());
        r.node.setPos(p.x, p.y).setRotation(r.body->GetAngle() * kDegrees);
    }
}

// The hash from before the sweep is compared with the one after all the work. A frame that puts
// bodies to sleep changes their awake flag and so is not yet a resting one; the next can be.
void World::frame() {
    const std::uint64_t before = restHash();
    const std::uint64_t reported = contactsReported_;
    sweep();
    for (int i = 0; i < kStepsPerFrame; ++i) step();
    sync();
    // After sync(), because stillness is judged by the positions shown.
    sleepWhenStill();
    restingHash_ = restHash();
    restingFrame_ = contactsReported_ == reported && restingHash_ == before && allAsleep();
}

// Sends the dynamic bodies to sleep together once each awake one has been still for a full window.
// Poses are compared with the newest, not with their neighbours, so a slow drift adds up and
// counts as movement. With kStillFrames at 3 the window would be four poses.
void World::sleepWhenStill() {
    constexpr std::size_t kWindow = kStillFrames + 1;
    bool still = true, anyAwake = false;
    for (auto& [id, r] : bodies_) {
        b2Body& b = *r.body;
        if (r.kind != BodyKind::Dynamic || !b.IsEnabled() || !b.IsAwake()) {
            // A body that wakes or is enabled again must fill a whole new window first.
            r.poses.clear();
            continue;
        }
        anyAwake = true;
        if (r.poses.size() == kWindow) r.poses.erase(r.poses.begin());
        const Node shown = r.shownBy.alive() ? r.shownBy : r.node;
        const BodyRecord::Pose now{{shown.x(), shown.y()}, shown.rotation()};
        r.poses.push_back(now);
        // One moving body settles the answer, but the loop goes on so that the others' poses are
        // recorded without a gap.
        if (!still) continue;
        still = r.poses.size() == kWindow && std::all_of(r.poses.begin(), r.poses.end(), [&](const auto& p) {
                    return std::hypot(p.at.x - now.at.x, p.at.y - now.at.y) <= kStillDistance &&
                           std::fabs(p.degrees - now.degrees) <= kStillDegrees;
                });
    }
    if (anyAwake && still) sleepAll();
}

void World::sleepAll() {
    // A held body may lie still under the finger and must go on answering it.
    if (!drags_.empty()) return;
    for (auto& [id, r] : bodies_) {
        if (r.kind == BodyKind::Dynamic) putToSleep(r.body);
        r.poses.clear();
    }
}

bool World::allAsleep() const {
    for (const auto& [id, r] : bodies_)
        if (r.body->IsEnabled() && r.body->IsAwake() && r.kind == BodyKind::Dynamic) return false;
    // A finger holding a body counts as awake, even if the solver has put the body to sleep.
    return drags_.empty();
}

// The hash is taken afresh, because a call between frames, such as a new gravity or velocity, must
// end the rest.
bool World::resting() const {
    // A frame that started and ended in one state with every body asleep steps nothing;
    // the next one, from the same state, steps nothing either.
    return restingFrame_ && queue_.empty() && restHash() == restingHash_;
}

// Covers what could make the next frame differ: gravity, the numbers of joints, bodies and
// listeners, and the state of each body.
std::uint64_t World::restHash() const {
    std::uint64_t h = 1469598103934665603ULL;
    const b2Vec2 g = impl_->b2.GetGravity();
    mixFloat(h, g.x);
    mixFloat(h, g.y);
    mix(h, static_cast<std::uint64_t>(impl_->b2.GetJointCount()));
    mix(h, static_cast<std::uint64_t>(impl_->b2.GetBodyCount()));
    mix(h, listeners_.size());
    for (const auto& [id, r] : bodies_) {
        const b2Body& b = *r.body;
        mix(h, id);
        // One bit for each flag: awake, enabled and alive give 7, the same body asleep 6.
        mix(h, (b.IsAwake() ? 1U : 0U) | (b.IsEnabled() ? 2U : 0U) | (r.node.alive() ? 4U : 0U));
        const b2Vec2 p = b.GetPosition();
        const b2Vec2 v = b.GetLinearVelocity();
        for (float f : {p.x, p.y, b.GetAngle(), v.x, v.y, b.GetAngularVelocity()}) mixFloat(h, f);
        // An object moved by other code would be put back by sync(), so its position counts as a
        // change too.
        if (r.kind == BodyKind::Dynamic && r.node.alive())
            for (double d : {r.node.x(), r.node.y(), r.node.rotation()}) {
                std::uint64_t bits = 0;
                std::memcpy(&bits, &d, sizeof bits);
                mix(h, bits);
            }
    }
    return h;
}

// Narrower than restHash(): ids, positions, angles and linear velocities only, without flags, spin
// or display objects. Equal values call for bodies that agree to the last bit.
std::uint64_t World::stateHash() const {
    std::uint64_t h = 1469598103934665603ULL;
    for (const auto& [id, r] : bodies_) {
        mix(h, id);
        const b2Vec2 p = r.body->GetPosition();
        const b2Vec2 v = r.body->GetLinearVelocity();
        mixFloat(h, p.x);
        mixFloat(h, p.y);
        mixFloat(h, r.body->GetAngle());
        mixFloat(h, v.x);
        mixFloat(h, v.y);
    }
    return h;
}

}  // namespace engine::physics
