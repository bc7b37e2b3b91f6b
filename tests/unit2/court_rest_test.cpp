// The court always comes to rest: once nothing on it visibly moves, the world sleeps and
// the engine finds idle frames, so the host stops drawing; and whatever the solver still
// keeps moving long after the last touch is put to sleep then (`kCourtQuietFrames`).
// Held by the states found stepping for good and by a seeded sweep of hard flicks on both
// courts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>

#include "tests/unit2/court_fixture.hpp"

namespace unit2::testing {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Watches what the child sees of a court (every ball's and link's picture) and tells when
// it last visibly moved: a picture more than 0.5 points from where it is now, or turned
// more than 1 degree, at some frame of the last second.
class StillWatch {
public:
    explicit StillWatch(const Court& court) : court_(court) {}

    // Call after every frame; true while the pictures have been still for a second.
    bool still(engine::TimeMs now) {
        std::vector<Pose> poses;
        for (const CourtBall& b : court_.balls()) poses.push_back(pose(b.node));
        for (const NetColumn& c : court_.net())
            for (const NetLink& l : c.links) poses.push_back(pose(l.picture));
        window_.push_back(poses);
        if (window_.size() > kFrames + 1) window_.erase(window_.begin());
        const bool quiet =
            window_.size() == kFrames + 1 && std::all_of(window_.begin(), window_.end(), [&](const auto& w) {
                for (std::size_t i = 0; i < w.size(); ++i)
                    if (std::hypot(w[i].x - poses[i].x, w[i].y - poses[i].y) > 0.5 ||
                        std::fabs(w[i].degrees - poses[i].degrees) > 1)
                        return false;
                return true;
            });
        if (!quiet)
            stillSince_ = -1;
        else if (stillSince_ < 0)
            stillSince_ = now;
        return quiet;
    }
    engine::TimeMs stillSince() const { return stillSince_; }

private:
    struct Pose {
        double x, y, degrees;
    };
    static Pose pose(Node n) { return {n.x(), n.y(), n.rotation()}; }
    static constexpr std::size_t kFrames = 30;
    const Court& court_;
    std::vector<std::vector<Pose>> window_;
    engine::TimeMs stillSince_ = -1;
};

// Runs until the engine finds an idle frame, at most `limitMs`; returns when, or -1.
// Fails if the pictures have stood still for over 5 s, counted from the start of the
// first still second, without an idle frame.
engine::TimeMs runToRest(CourtApp& app, const Court& court, engine::TimeMs limitMs) {
    StillWatch watch(court);
    const engine::TimeMs end = app.engine.now() + limitMs;
    while (app.engine.now() < end) {
        app.engine.advanceFrame();
        if (app.engine.idleFrames() > 0) return app.engine.now();
        if (watch.still(app.engine.now()) && app.engine.now() - watch.stillSince() > 4000) {
            ADD_FAILURE() << "nothing visibly moved from " << watch.stillSince() - 1000 << " ms, still stepping at "
                          << app.engine.now();
            return -1;
        }
    }
    return -1;
}

// Eight balls laid in a heap on the review court that the solver alone never puts to
// sleep: pressed against one another, balls 3 to 6, 8 and 9 keep creeping and turning by
// hundredths of a point for good.
TEST(CourtRest, HeapOfBallsSleeps) {
    CourtApp app;
    app.enter("index31end");
    Court& court = app.review()->court();
    app.engine.advance(3000);
    const std::pair<int, engine::Point> heap[] = {
        {2, {1024.25, 642.25}},  {3, {814.255, 546.131}}, {4, {543.919, 598.057}}, {5, {730.995, 532.53}},
        {6, {634.259, 609.403}}, {7, {933.134, 643.25}},  {8, {724.338, 622.713}}, {9, {814.286, 636.261}},
    };
    for (const auto& [number, at] : heap) CourtApp::place(court, *court.ball(number), at);
    const engine::TimeMs placed = app.engine.now();
    const engine::TimeMs rested = runToRest(app, court, 10000);
    ASSERT_GE(rested, 0) << "no idle frame in 10 s";
    EXPECT_LE(rested - placed, 5000);
    std::vector<engine::Point> at;
    for (const CourtBall& b : court.balls()) at.push_back({b.node.x(), b.node.y()});
    for (int frame = 0; frame < 300; ++frame) {
        app.engine.advanceFrame();
        ASSERT_TRUE(court.world().resting()) << "frame " << frame;
    }
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_EQ(court.balls()[i].node.x(), at[i].x);
        EXPECT_EQ(court.balls()[i].node.y(), at[i].y);
    }
}

// A column of the net caught on the rim's left end by a run of hard flicks on the review
// court: every ball asleep, the column's pictures unchanged, but one link keeps a speed
// far above the net's rest speed (the rim stops it anew in every step), so neither the
// solver nor the net's own rest rule ever puts the column to sleep.
TEST(CourtRest, NetColumnCaughtOnRimSleeps) {
    struct Flick {
        int ball;
        engine::Point by;
        double ms;
    };
    constexpr Flick kFlicks[] = {
        {3, {1206.4966795294256, -596.29062058226407}, 109.43888154124099},
        {8, {-927.70529006439142, -317.15696659341199}, 76.5998008831493},
        {7, {754.64460349475621, -652.20146932716989}, 108.82686575471467},
        {6, {987.69626106895851, -479.67015747515796}, 48.486922688081741},
        {3, {-74.188825833731201, -892.57902052483132}, 114.93242541467978},
        {5, {-967.57315208909665, -450.5131358883412}, 121.6418604049824},
        {3, {-1097.7317091535519, -227.94430269880203}, 111.67632123384362},
        {4, {289.7032534577458, -247.80053997845738}, 96.904088299225521},
        {3, {-1364.6310930098202, -763.44173223581174}, 48.371447946601506},
        {9, {739.18761591799341, -1279.7082410953076}, 104.94963205248995},
        {8, {-330.92923458163807, -419.63504909593479}, 53.757411349221258},
        {2, {-983.51962648360291, -467.1862885731598}, 105.68502023749518},
        {6, {44.522771660207574, -1139.0530945853998}, 105.68162175088902},
        {3, {1110.8553691018885, -535.46184399573781}, 92.937763978751136},
        {8, {230.68370643798985, -1057.3694337179945}, 101.1456299966936},
        {8, {423.80347042000523, -221.60302993232634}, 35.778448622517168},
        {9, {-161.40366029724257, -1494.5284237983699}, 98.927166204601477},
    };
    CourtApp app;
    app.enter("index31end");
    Court& court = app.review()->court();
    app.engine.advance(3000);
    for (std::size_t i = 0; i < std::size(kFlicks); ++i) {
        const Flick& f = kFlicks[i];
        if (i > 0) {
            ASSERT_GE(runToRest(app, court, 30000), 0);
        }
        const engine::Point from = court.world().position(court.ball(f.ball)->body);
        app.gestures.swipe(from, {from.x + f.by.x, from.y + f.by.y}, f.ms);
    }
    // The caught column: balls asleep, every link of a column awake, one of them fast,
    // and no link's picture moving, for half a second on end.
    int caughtFrames = 0, longest = 0;
    engine::TimeMs caughtSince = -1;
    std::map<const NetLink*, engine::Point> drawn;
    const engine::TimeMs end = app.engine.now() + 30000;
    while (app.engine.now() < end && app.engine.idleFrames() == 0) {
        app.engine.advanceFrame();
        const bool ballsAsleep = std::none_of(court.balls().begin(), court.balls().end(),
                                              [&](const CourtBall& b) { return court.world().awake(b.body); });
        bool caught = false;
        for (const NetColumn& c : court.net()) {
            bool allAwake = true, fast = false, unmoved = true;
            for (const NetLink& l : c.links) {
                allAwake = allAwake && court.world().awake(l.body);
                const engine::Point v = court.world().velocity(l.body);
                fast = fast || std::hypot(v.x, v.y) > 10 * kNetRestSpeed;
                const engine::Point at{l.picture.x(), l.picture.y()}, before = drawn[&l];
                unmoved = unmoved && std::hypot(at.x - before.x, at.y - before.y) < 0.02;
                drawn[&l] = at;
            }
            caught = caught || (allAwake && fast && unmoved);
        }
        caughtFrames = ballsAsleep && caught ? caughtFrames + 1 : 0;
        if (caughtFrames == 1) caughtSince = app.engine.now();
        longest = std::max(longest, caughtFrames);
    }
    ASSERT_GE(longest, 15) << "the flicks no longer leave a column caught on the rim";
    ASSERT_GT(app.engine.idleFrames(), 0) << "still stepping 30 s after the last flick";
    EXPECT_LE(app.engine.now() - caughtSince, 5000);
}

// Seeded hard flicks, each from a ball: 300 to 1,600 points over 33 to 150 ms, up in four
// of five, down or sideways in the fifth.
class HardFlicks {
public:
    static constexpr int kPerApp = 25;
    explicit HardFlicks(std::uint32_t seed) : rng_(seed) {}

    // Flicks a ball of `court`, as drawn next.
    void flick(CourtApp& app, Court& court) {
        const Draw d = draw(court.balls().size());
        const engine::Point from = court.world().position(court.balls()[d.ball].body);
        app.gestures.swipe(from, {from.x + d.length * std::cos(d.angle), from.y + d.length * std::sin(d.angle)}, d.ms);
    }
    // Draws the flicks of `apps` apps of `balls` balls without playing them.
    void skipApps(int apps, std::size_t balls) {
        for (int i = 0; i < apps * kPerApp; ++i) draw(balls);
    }

private:
    struct Draw {
        std::size_t ball;
        double length, ms, angle;
    };
    Draw draw(std::size_t balls) {
        Draw d{};
        d.ball = static_cast<std::size_t>(unit_(rng_) * static_cast<double>(balls)) % balls;
        d.length = 300 + 1300 * unit_(rng_);
        d.ms = 33 + 117 * unit_(rng_);
        d.angle = unit_(rng_) < 0.8 ? -kPi * unit_(rng_) : kPi * unit_(rng_);
        return d;
    }
    std::mt19937 rng_;
    std::uniform_real_distribution<double> unit_{0, 1};
};

constexpr engine::TimeMs kQuietMs = kCourtQuietFrames * 1000 / engine::kFramesPerSecond;

// Flick seed 8 of the review, fourth app: after its eighth flick ball 9 lies on the divider
// bar turning in place (some 6 degrees a second) and ball 4 creeps along the right wall,
// for good. Nothing then stops them but the court's quiet limit: 20 s after the lift the
// world sleeps at once and stays asleep, and the next touch throws a ball as ever.
TEST(CourtRest, BallTurningInPlaceSleepsAtQuietLimit) {
    CourtApp app;
    app.enter("index31end");
    Court& court = app.review()->court();
    app.engine.advance(3000);
    HardFlicks flicks(8);
    flicks.skipApps(3, court.balls().size());
    for (int k = 0; k < 7; ++k) {
        flicks.flick(app, court);
        ASSERT_GE(runToRest(app, court, 30000), 0) << "flick " << k;
    }
    flicks.flick(app, court);
    const engine::TimeMs lifted = app.engine.now();
    StillWatch watch(court);
    while (app.engine.now() < lifted + kQuietMs - 100) {
        app.engine.advanceFrame();
        ASSERT_EQ(app.engine.idleFrames(), 0) << "at rest " << app.engine.now() - lifted << " ms after the lift";
        watch.still(app.engine.now());
    }
    ASSERT_LT(watch.stillSince(), 0) << "the flick no longer leaves the court visibly moving";
    while (app.engine.now() < lifted + kQuietMs + 100 && app.engine.idleFrames() == 0) app.engine.advanceFrame();
    ASSERT_GT(app.engine.idleFrames(), 0) << "still stepping " << app.engine.now() - lifted << " ms after the lift";
    const CourtBall& ball9 = *court.ball(9);
    const engine::Point at = court.world().position(ball9.body);
    for (int frame = 0; frame < 300; ++frame) {
        app.engine.advanceFrame();
        ASSERT_TRUE(court.world().resting()) << "frame " << frame;
    }
    app.gestures.swipe(at, {at.x - 100, at.y - 300}, 100);
    app.engine.advance(300);
    const engine::Point now = court.world().position(ball9.body);
    EXPECT_GT(std::hypot(now.x - at.x, now.y - at.y), 100);
}

// The quiet limit counts from the last frame a finger held a ball, and from a court's
// building: a ball held past it still flies on the lift, and a court entered long after
// the last touch on the one before still lets its ball drop onto the shelf.
TEST(CourtRest, QuietLimitCountsFromLiftAndFromCourtsBuilding) {
    constexpr engine::Point kBallAtRest{905, 633};
    {
        SCOPED_TRACE("held past the limit, then flicked");
        CourtApp app;
        app.enter("index31");
        Court& court = app.lesson("index31")->court();
        app.engine.advance(3000);
        // The lessons' flick (915, 633) to (740, 183) over 133 ms, after a long hold.
        app.gestures.touch(engine::kFinger, engine::Phase::Began, {915, 633});
        app.gestures.wait(kQuietMs + 5000);
        for (int i = 1; i <= 3; ++i) {
            app.gestures.wait(66);
            app.gestures.touch(engine::kFinger, engine::Phase::Moved, {915 - 175.0 * i / 3, 633 - 450.0 * i / 3});
        }
        app.gestures.touch(engine::kFinger, engine::Phase::Ended, {740, 183});
        app.engine.advance(3000);
        EXPECT_EQ(court.goalCounter, 3);
    }
    {
        SCOPED_TRACE("slid in long after the last touch");
        CourtApp app;
        app.enter("index31");
        app.engine.advance(kQuietMs + 5000);
        app.engine.scenes.enter("index32", frame::Frame::changeSceneLeft);
        app.engine.advance(3000);
        Court& court = app.lesson("index32")->court();
        const engine::Point p = court.world().position(court.balls()[0].body);
        EXPECT_NEAR(p.x, kBallAtRest.x, 5);
        EXPECT_NEAR(p.y, kBallAtRest.y, 5);
    }
}

// The sweep: 25 flicks to an app. After each, once nothing on the court visibly moves, the
// engine must find an idle frame within 5 s (`runToRest`), and it must find one within
// 30 s in any case; the figures say how long the court took to rest, and how often only
// the quiet limit brought it there (on the review court, about once in a thousand
// flicks: a ball jammed in a heap or a corner that keeps turning, a column of the net
// hooked on the rim that keeps twitching, or a ball creeping through the net).
struct SweepFigures {
    int flicks = 0, neverRested = 0, atQuietLimit = 0;
    std::vector<double> restSeconds;
};

SweepFigures sweep(const std::string& scene, std::uint32_t seed, int apps) {
    SweepFigures figures;
    HardFlicks flicks(seed);
    const bool review = scene == "index31end";
    for (int a = 0; a < apps; ++a) {
        CourtApp app;
        app.enter(scene);
        Court& court = review ? app.review()->court() : app.lesson(scene)->court();
        app.engine.advance(3000);
        for (int k = 0; k < HardFlicks::kPerApp; ++k) {
            flicks.flick(app, court);
            const engine::TimeMs flicked = app.engine.now();
            const engine::TimeMs rested = runToRest(app, court, 30000);
            ++figures.flicks;
            if (rested < 0) {
                ++figures.neverRested;
                ADD_FAILURE() << scene << " seed " << seed << " app " << a << " flick " << k
                              << ": no idle frame within 30 s";
            } else {
                figures.restSeconds.push_back(static_cast<double>(rested - flicked) / 1000);
                if (rested - flicked >= kQuietMs - 100) ++figures.atQuietLimit;
            }
        }
    }
    return figures;
}

TEST(CourtRest, SweepOfHardFlicksAlwaysComesToRest) {
    struct Row {
        const char* scene;
        std::uint32_t firstSeed, seeds;
        int apps;
    };
#ifdef NDEBUG
    constexpr Row kRows[] = {{"index31", 1, 3, 12}, {"index31end", 1, 9, 12}};
#else
    // The sanitizer build runs about eight times slower: two apps of the lesson, and eight
    // of the review's seed whose fourth app leaves a ball turning in place for good, which
    // only the quiet limit puts to sleep.
    constexpr Row kRows[] = {{"index31", 1, 1, 2}, {"index31end", 8, 1, 8}};
#endif
    for (const Row& row : kRows) {
        SweepFigures all;
        for (std::uint32_t seed = row.firstSeed; seed < row.firstSeed + row.seeds; ++seed) {
            const SweepFigures f = sweep(row.scene, seed, row.apps);
            all.flicks += f.flicks;
            all.neverRested += f.neverRested;
            all.atQuietLimit += f.atQuietLimit;
            all.restSeconds.insert(all.restSeconds.end(), f.restSeconds.begin(), f.restSeconds.end());
        }
        std::sort(all.restSeconds.begin(), all.restSeconds.end());
        ASSERT_FALSE(all.restSeconds.empty());
        std::printf(
            "%s: %d flicks, %d never at rest, %d at the quiet limit; to rest median %.2f s, 90th percentile "
            "%.2f s, longest %.2f s\n",
            row.scene, all.flicks, all.neverRested, all.atQuietLimit, all.restSeconds[all.restSeconds.size() / 2],
            all.restSeconds[all.restSeconds.size() * 9 / 10], all.restSeconds.back());
        EXPECT_LE(all.restSeconds.back() * 1000, static_cast<double>(kQuietMs + 100)) << row.scene;
    }
}

}  // namespace
}  // namespace unit2::testing
