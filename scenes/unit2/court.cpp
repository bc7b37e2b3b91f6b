#include "scenes/unit2/court.hpp"

#include <algorithm>
#include <cmath>

namespace unit2 {

namespace {

constexpr double kMidX = engine::kContentWidth / 2;   // 683
constexpr double kMidY = engine::kContentHeight / 2;  // 384

// Static bars and walls: plain black rectangles that hold the balls fast.
constexpr double kBarFriction = 5;
constexpr double kBarBounce = 0;

// How far above the screen the walls reach. No body moves more than 2 metres a step
// (3600 points a second), so against the court's gravity a ball climbs at most 1800
// points: one thrown from the very top of the screen rises no higher than y = -1800.
constexpr double kWallRise = 3000;

struct BarPiece {
    double x, y, width, height, angle;
    bool reviewOnly;
};

// The bars, made after the walls, in drawing order. The floor slopes down from the
// left post to the right post so that a ball out of the net rolls back to the shelf.
constexpr BarPiece kBars[] = {
    {kMidX, 684, 40, 710, -82, false},                  // floor bar
    {673, 679, 35, 80, -82, false},                     // floorFlap, lying along the floor
    {320, 469, 30, 800, 0, false},                      // left post
    {kMidX, 771, 30, 195, 0, false},                    // pedestal
    {1045, 838, 45, 300, 0, false},                     // right post
    {950, 704, 220, 30, 0, false},                      // shelf, where the balls start
    {693, 459, 20, 150, 15, false},                     // middle bar, leaning right
    {0, -500, 20, 1000, 0, false},                      // left sky bar
    {engine::kContentWidth, -500, 20, 1000, 0, false},  // right sky bar
    {870, 630, 20, 200, 0, true},                       // divider bar between the review's balls
};
constexpr std::size_t kFloorFlapIndex = 1;
constexpr double kFloorFlapTurned = -32;

struct ReviewBall {
    int number;
    double x, y;
};

// The review's balls, made in this order; they start overlapping and the world pushes
// them apart.
constexpr ReviewBall kReviewBalls[] = {
    {2, 880, 600}, {3, 910, 600}, {4, 930, 600}, {5, 850, 550},
    {6, 930, 650}, {7, 910, 700}, {8, 910, 550}, {9, 930, 480},
};
constexpr double kReviewBallScale = 0.65;
constexpr double kLessonBallScale = 0.8;

constexpr engine::Point kScrews[] = {{1045, 724}, {685, 686}, {320, 638}};

constexpr int kNetColumns = 5;
constexpr int kNetRows = 8;
// Link (i, j) hangs at (kNetLeft + kNetColumnGap i, kNetTop + kNetRowGap j); row 0 is the
// rim's line.
constexpr double kNetLeft = 330, kNetColumnGap = 32, kNetTop = 260, kNetRowGap = 22;
constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;
// Half the diagonal of "link.png" (32 x 22): how far its picture reaches from its
// centre, however it is turned.
constexpr double kLinkHalfDiagonal = 19.5;
// How far beyond the box the links' centres hang in at rest a link is drawn at most:
// the net bulges around a ball, by less than half the width of the smaller ball (91).
constexpr double kNetSway = 40;

std::string ballPicture(int n) { return "basketball" + std::to_string(n) + ".png"; }

// Puts every column of the net to sleep, all its links at once, that has lain nearly
// still for `kNetRestFrames` frames (`kNetRestSpeed`).
void settleNet(physics::World& world, NetLinks& net) {
    for (NetColumn& column : net) {
        bool awake = false, still = true;
        for (const NetLink& link : column.links) {
            if (!world.awake(link.body)) continue;
            awake = true;
            const engine::Point v = world.velocity(link.body);
            still = still && std::hypot(v.x, v.y) < kNetRestSpeed;
        }
        column.stillFrames = awake && still ? column.stillFrames + 1 : 0;
        if (column.stillFrames < kNetRestFrames) continue;
        for (const NetLink& link : column.links) world.sleep(link.body);
        column.stillFrames = 0;
    }
}

// Lays the links' pictures along the net's cords (`kNetCordStretch`, `kNetCordSlant`).
void drawNet(const physics::World& world, const NetLinks& net) {
    constexpr double kLongest = kNetRowGap * kNetCordStretch;
    const double slantCos = std::cos(kNetCordSlant / kDegreesPerRadian);
    const double slantSin = std::sin(kNetCordSlant / kDegreesPerRadian);
    // Where the links' centres may be drawn: the box they hang in at rest, widened by
    // `kNetSway` to the sides and below, and never so high that a link's picture, however
    // turned, reaches over the rim's line.
    constexpr double kLeft = kNetLeft + kNetColumnGap - kNetSway;
    constexpr double kRight = kNetLeft + kNetColumnGap * kNetColumns + kNetSway;
    constexpr double kTop = kNetTop + kLinkHalfDiagonal;
    constexpr double kBottom = kNetTop + kNetRowGap * kNetRows + kNetSway;
    std::vector<engine::Point> cord(kNetRows + 1);
    for (std::size_t i = 0; i < net.size(); ++i) {
        const std::vector<NetLink>& column = net[i].links;
        cord[0] = {kNetLeft + kNetColumnGap * static_cast<double>(i + 1), kNetTop};
        engine::Point bodyAbove = cord[0];
        for (std::size_t j = 0; j < column.size(); ++j) {
            if (!world.alive(column[j].body)) return;
            const engine::Point at = world.position(column[j].body);
            double dx = at.x - bodyAbove.x, dy = at.y - bodyAbove.y;
            const double apart = std::hypot(dx, dy);
            const double length = std::min(apart, kLongest);
            if (apart > 0 && dy < apart * slantCos) {
                // Pushed up or out sideways: the cord still hangs, at its steepest slant.
                dx = std::copysign(length * slantSin, dx);
                dy = length * slantCos;
            } else if (apart > 0) {
                dx *= length / apart;
                dy *= length / apart;
            }
            cord[j + 1] = {cord[j].x + dx, cord[j].y + dy};
            bodyAbove = at;
        }
        // Brought into bounds as one: no two neighbours end up further apart than
        // before, and no cord turns upwards.
        for (std::size_t j = 1; j < cord.size(); ++j)
            cord[j] = {std::clamp(cord[j].x, kLeft, kRight), std::clamp(cord[j].y, kTop, kBottom)};
        for (std::size_t j = 0; j < column.size(); ++j) {
            const double dx = cord[j + 1].x - cord[j].x, dy = cord[j + 1].y - cord[j].y;
            Node picture = column[j].picture;
            picture.setPos(cord[j + 1].x, cord[j + 1].y).setRotation(std::atan2(-dx, dy) * kDegreesPerRadian);
        }
    }
}

}  // namespace

std::shared_ptr<physics::World> CourtWorld::start() {
    if (!world_) world_ = physics::World::start(engine_);
    return world_;
}

void CourtWorld::sleepWhenQuiet() const {
    if (world_ && engine_.frameCount() - stirredAt_ >= kCourtQuietFrames && !world_->resting()) world_->sleepAll();
}

physics::FixtureDef fixtureFrom(const FixtureRecord& record) {
    physics::FixtureDef f;
    for (std::size_t i = 0; i + 1 < record.shape.size(); i += 2)
        f.polygon.push_back({record.shape[i], record.shape[i + 1]});
    if (record.radius) f.radius = *record.radius;
    f.density = record.density;
    f.friction = record.friction;
    f.bounce = record.bounce;
    f.isSensor = record.isSensor;
    f.categoryBits = static_cast<std::uint16_t>(record.filter.categoryBits);
    f.maskBits = static_cast<std::uint16_t>(record.filter.maskBits);
    f.groupIndex = static_cast<std::int16_t>(record.filter.groupIndex);
    return f;
}

Court::Court(engine::Engine& engine, CourtWorld& world, CourtVariant variant)
    : engine_(engine),
      courtWorld_(world),
      variant_(variant),
      table_(variant == CourtVariant::Lesson ? basket::physicsData(kCourtScale) : basket3::physicsData(kCourtScale)) {
    magic_ = engine_.audio.load("Magic.mp3", engine::SoundKind::Sound);
    engine_.input.enableMultitouch();
    world_ = world.start();
    world_->setGravity(kCourtGravity);
}

Court::~Court() {
    // The bodies leave the world with the view; the handler goes now.
    if (listener_) world_->removeContactListener(listener_);
}

physics::BodyDef Court::bodyFromShape(const std::string& shape, physics::BodyKind kind, const std::string& name) const {
    physics::BodyDef def;
    def.kind = kind;
    def.name = name;
    for (const FixtureRecord& r : table_.get(shape)) def.fixtures.push_back(fixtureFrom(r));
    return def;
}

physics::Body Court::staticBar(Node view, double x, double y, double w, double h, double angle) {
    // A wooden bar stretched to the bar's size; the shelf, lying flat, has its grain across.
    Node bar = engine_.display.newImage(view, w > h ? "courtshelf.png" : "courtbar.png", x, y, w, h);
    bar.setRotation(angle);
    physics::BodyDef def;
    def.friction = kBarFriction;
    def.bounce = kBarBounce;
    return world_->addBody(bar, def);
}

void Court::build(Node view, int lessonBall) {
    auto& display = engine_.display;
    view_ = view;
    display.newImage(view, "1.png", kMidX, kMidY);

    // The walls' bodies take the size of "wall.png", given here so that the court
    // holds its shape even without the picture file.
    constexpr double kWallWidth = 40;
    physics::BodyDef wall;
    wall.friction = kBarFriction;
    wall.bounce = kBarBounce;
    wall.name = "wall2";
    world_->addBody(display.newImage(view, "wall.png", 1090, kMidY, kWallWidth, engine::kContentHeight), wall);
    wall.name = "wall1";
    world_->addBody(display.newImage(view, "wall.png", 280, kMidY, kWallWidth, engine::kContentHeight), wall);

    for (std::size_t i = 0; i < std::size(kBars); ++i) {
        const BarPiece& b = kBars[i];
        if (b.reviewOnly && variant_ != CourtVariant::Review) continue;
        physics::Body body = staticBar(view, b.x, b.y, b.width, b.height, b.angle);
        if (i == kFloorFlapIndex) {
            floorFlapBody_ = body;
            floorFlap_ = world_->nodeOf(body);
        }
    }

    auto addBall = [&](int number, const std::string& name, double x, double y, double scale) {
        Node n = display.newImage(view, ballPicture(number), x, y);
        n.setScale(scale, scale);
        physics::BodyDef def = bodyFromShape(name, physics::BodyKind::Dynamic, name);
        def.angularDamping = kBallRollDamping;
        physics::Body body = world_->addBody(n, def);
        world_->makeDraggable(body, kBallDrag);
        balls_.push_back(CourtBall{number, name, n, body});
    };
    if (variant_ == CourtVariant::Lesson) {
        // Whatever its picture, the lesson's ball is shaped and named "basketball1".
        addBall(lessonBall, "basketball1", 850, 600, kLessonBallScale);
    } else {
        for (const ReviewBall& b : kReviewBalls) {
            addBall(b.number, "basketball" + std::to_string(b.number), b.x, b.y, kReviewBallScale);
        }
    }

    for (const engine::Point& s : kScrews) display.newImage(view, "screw.png", s.x, s.y);

    rim_ = display.newImage(view, "basketline.png", 420, 260);
    rim_.setScale(kCourtScale, kCourtScale);
    const physics::Body rimBody =
        world_->addBody(rim_, bodyFromShape("basketline", physics::BodyKind::Static, "beam3"));

    // The sensor counts although its picture is hidden.
    Node sensor = display.newImage(view, "point.png", 415, 320);
    sensor.setScale(kCourtScale, kCourtScale).hide();
    sensorBody_ = world_->addBody(sensor, bodyFromShape("point", physics::BodyKind::Static, "point"));

    display.newImage(view, "net1.png", 520, 389).setScale(2, 2);

    physics::BodyDef linkDef = bodyFromShape("link", physics::BodyKind::Dynamic, "");
    linkDef.linearDamping = kLinkDamping;
    linkDef.angularDamping = kLinkDamping;
    for (physics::FixtureDef& f : linkDef.fixtures) {
        if (f.density == 0) f.density = kLinkDensity;
        f.groupIndex = kNetGroup;
    }
    net_ = std::make_shared<NetLinks>();
    for (int i = 1; i <= kNetColumns; ++i) {
        physics::Body prevLink = rimBody;
        std::vector<NetLink>& column = net_->emplace_back().links;
        for (int j = 1; j <= kNetRows; ++j) {
            const double x = kNetLeft + kNetColumnGap * i, y = kNetTop + kNetRowGap * j;
            Node link = display.newImage(view, "link.png", x, y);
            Node held = display.newRect(view, x, y, link.width(), link.height());
            held.hide();
            const physics::Body body = world_->addBody(held, linkDef);
            world_->weld(prevLink, body, {x, y}, kNetWeld);
            world_->showBy(body, link);
            prevLink = body;
            column.push_back({body, link});
        }
    }
    // After the world's own step, which the first court started before this one. The
    // hook goes with the court (or the world), and rests while the world does. It stirs
    // the run's world (`CourtWorld::stir`) in every frame in which one of the court's
    // balls is held or has been taken in hand or set in place since the last, as the
    // building does; once the world has long been quiet, it puts it to sleep.
    courtWorld_.stir();
    std::vector<physics::Body> balls;
    for (const CourtBall& b : balls_) balls.push_back(b.body);
    auto hook = std::make_shared<engine::FrameHookId>();
    *hook = engine_.addFrameHook(
        [&engine = engine_, &courtWorld = courtWorld_, hook, balls, taken = std::make_shared<std::uint64_t>(0),
         net = std::weak_ptr<NetLinks>(net_), world = std::weak_ptr<physics::World>(world_)](double) {
            auto links = net.lock();
            auto w = world.lock();
            if (!links || !w) {
                engine.removeFrameHook(*hook);
                return;
            }
            std::uint64_t takenNow = 0;
            bool held = false;
            for (const physics::Body b : balls) {
                takenNow += w->timesTaken(b);
                held = held || w->held(b);
            }
            if (held || takenNow != *taken) courtWorld.stir();
            *taken = takenNow;
            courtWorld.sleepWhenQuiet();
            settleNet(*w, *links);
            drawNet(*w, *links);
        },
        [net = std::weak_ptr<NetLinks>(net_), world = std::weak_ptr<physics::World>(world_)] {
            // The links' pictures follow their bodies only: a world at rest moves none. A
            // court gone lets the hook run once more, to remove itself.
            const auto w = world.lock();
            return !net.expired() && w && w->resting();
        });

    // The walls end at the top of the screen, but a hard flick throws a ball far above
    // it; the walls go on upwards, unseen, higher than any throw can reach, so that a
    // ball thrown high comes down inside the court again and never falls off the screen.
    for (const double x : {1090.0, 280.0}) {
        Node rise = display.newRect(view, x, -kWallRise / 2, kWallWidth, kWallRise);
        rise.hide();
        physics::BodyDef def;
        def.friction = kBarFriction;
        def.bounce = kBarBounce;
        world_->addBody(rise, def);
    }
}

void Court::installGoalHandler(std::function<std::string()> countedBall, std::function<void()> testcard) {
    countedBall_ = std::move(countedBall);
    testcard_ = std::move(testcard);
    if (listener_) world_->removeContactListener(listener_);
    // The handler hears only this court's bodies, never those of a court sliding by.
    listener_ = world_->addContactListener(view_, [this](const physics::Contact& c) { goalHandler(c); });
}

void Court::goalHandler(const physics::Contact& contact) {
    if (contact.firstName != countedBall_() || contact.secondName != "point") return;
    // A goal is the contact's beginning and its end, each raising the counter; a second
    // pass drops both, so the counter keeps its pairs.
    GoalState& state = goalStates_[contact.first.id];
    if (contact.phase == physics::ContactPhase::Began) {
        const std::uint64_t taken = world_->timesTaken(contact.first);
        state.passIgnored = state.scoredWhenTaken == taken;
        if (state.passIgnored) return;
        state.scoredWhenTaken = taken;
    } else if (state.passIgnored) {
        state.passIgnored = false;
        return;
    }
    ++goalCounter;
    testcard_();
    engine_.audio.play(magic_);
}

void Court::turnFloorFlap() { world_->setAngle(floorFlapBody_, kFloorFlapTurned); }

void Court::hideBalls() {
    for (const CourtBall& b : balls_) {
        Node n = b.node;
        n.hide();
        world_->setEnabled(b.body, false);
    }
}

const CourtBall* Court::ball(int number) const {
    for (const CourtBall& b : balls_)
        if (b.number == number) return &b;
    return nullptr;
}

}  // namespace unit2
