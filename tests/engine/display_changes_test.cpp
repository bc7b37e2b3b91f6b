// What the display's change tracking tells a backend to draw again.
#include "engine/display_changes.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/headless/headless.hpp"

namespace engine {
namespace {

// Holds one object of each kind, spaced far enough apart that the area redrawn for one does not
// reach the points tested for another. Each test, or each table case, builds its own, so no
// pending change carries over.
struct Scene {
    HeadlessHost host;
    // Refers into `host`, so `host` must stay declared above it: members are initialised in
    // declaration order.
    Display& display = host.engine.display;
    ScreenChanges changes;
    Node picture, rect, text, sprite, offScreen;

    Scene() {
        Node stage = display.stage();
        picture = display.newImage(stage, "card.png", 200, 200, 100, 80);
        rect = display.newRect(stage, 600, 400, 50, 50, Color{1, 0, 0});
        text = display.newText(stage, TextDef{"7 × 8", 1000, 100, 40});
        sprite = display.newSprite(stage, SpriteDef{{"g1.png", "g2.png"}, 900, 600, 120, 160, 100});
        // Centred at y 1200 and 400 high, so its top edge is at 1000; the off-screen test needs
        // that to lie below the content area.
        offScreen = display.newImage(stage, "board.png", 683, 1200, 1366, 400);
        changes.collect(display);  // the first answer is the whole area
    }
    // Collecting also uses up the pending changes, so tests call it both to read an answer and to
    // start from a clean state.
    std::vector<Box> collect() { return changes.collect(display); }
};

// Edges count as inside, and an empty list covers no point.
bool covers(const std::vector<Box>& areas, double x, double y) {
    for (const Box& b : areas)
        if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) return true;
    return false;
}

TEST(ScreenChanges, AnswersTheWholeAreaFirstAndNothingWhenNothingChanged) {
    Scene s;
    // The constructor already took the first whole-area answer, so it is asked for again here.
    s.changes.invalidate();
    const auto whole = s.collect();
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_TRUE(s.changes.wholeArea());
    EXPECT_EQ(whole[0].area(), kContentBox.area());
    s.host.engine.advance(50);  // time passing alone changes nothing
    EXPECT_TRUE(s.collect().empty());
}

TEST(ScreenChanges, EachKindOfChangeMarksWhereTheObjectWasAndIs) {
    const struct {
        const char* what;
        std::function<void(Scene&)> change;
        // For the move, the picture spans x 150 to 250 before and 250 to 350 after, so 200 tests
        // only the old place and 340 only the new. The doubled rect reaches x 650 instead of 625,
        // so 640 lies in the part it gained.
        double x, y;  // a point that must be drawn again
        // clang-format off
    } cases[] = {
        {"moved", [](Scene& s) { s.picture.setPos(300, 200); }, 200, 200},
        {"moved, the new place", [](Scene& s) { s.picture.setPos(300, 200); }, 340, 200},
        {"scaled", [](Scene& s) { s.rect.setScale(2, 2); }, 640, 400},
        {"turned", [](Scene& s) { s.rect.setRotation(30); }, 600, 400},
        {"tinted", [](Scene& s) { s.picture.setTint(Color{1, 0.8, 0}); }, 200, 200},
        {"faded", [](Scene& s) { s.picture.setAlpha(0.5); }, 200, 200},
        {"hidden", [](Scene& s) { s.rect.hide(); }, 600, 400},
        {"another picture", [](Scene& s) { s.picture.setFile("card2.png"); }, 200, 200},
        {"another text", [](Scene& s) { s.text.setText("56"); }, 1000, 100},
        {"the next frame", [](Scene& s) { s.sprite.stopAtFrame(2); }, 900, 600},
        {"removed", [](Scene& s) { s.rect.remove(); }, 600, 400},
        {"added", [](Scene& s) { s.display.newRect(s.display.stage(), 100, 700, 10, 10); }, 100, 700},
    };
    // clang-format on
    for (const auto& c : cases) {
        Scene s;
        c.change(s);
        const auto areas = s.collect();
        EXPECT_TRUE(covers(areas, c.x, c.y)) << c.what;
        // A whole-area answer would cover every point and make the check above pass for nothing.
        EXPECT_FALSE(s.changes.wholeArea()) << c.what;
        // A change of one object leaves the far side of the screen alone.
        EXPECT_FALSE(covers(areas, 1300, 740)) << c.what;
        EXPECT_TRUE(s.collect().empty()) << c.what << ": drawn once";
    }
}

TEST(ScreenChanges, DriftUnderATenthOfAPointWaitsUntilItAddsUp) {
    Scene s;
    s.picture.setX(200.04);
    EXPECT_TRUE(s.collect().empty());
    // Each step is only 0.04, so the drift must be measured from the last drawn position; if an
    // empty answer moved that reference, the total would never add up.
    s.picture.setX(200.08);
    EXPECT_TRUE(s.collect().empty());
    s.picture.setX(200.12);  // 0.12 from where it was drawn
    EXPECT_TRUE(covers(s.collect(), 200, 200));
    // A turn of a hundredth of a degree moves the far corner of a small picture by far
    // less than a tenth of a point.
    s.picture.setRotation(0.01);
    // The corner is about 64 points from the centre, so this turn moves it by roughly 0.011
    // points.
    EXPECT_TRUE(s.collect().empty());
}

TEST(ScreenChanges, ChangesOffScreenCostNothingAndAnOrderChangeRedrawsAll) {
    Scene s;
    s.offScreen.setTint(Color{1, 0.8, 0});
    EXPECT_TRUE(s.collect().empty());
    // The picture was added first, so bringing it to the front really changes the order, though no
    // object moves.
    s.picture.toFront();
    s.collect();
    EXPECT_TRUE(s.changes.wholeArea());
}

TEST(ScreenChanges, ManySmallChangesBecomeOneBoxAroundThem) {
    Scene s;
    // A swaying net: twelve links a few points apart, each moving a little.
    std::vector<Node> links;
    for (int i = 0; i < 12; ++i) links.push_back(s.display.newRect(s.display.stage(), 400 + i * 20, 300, 4, 30));
    // Uses up the twelve additions, so the next answer holds only the moves of half a point each.
    s.collect();
    for (Node& link : links) link.setX(link.x() + 0.5);
    const auto areas = s.collect();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_FALSE(s.changes.wholeArea());
    EXPECT_TRUE(covers(areas, 400, 300));
    EXPECT_TRUE(covers(areas, 620, 300));
    // The links span about 225 by 30 points, some 6,700 in area against a limit of 12,000.
    EXPECT_LT(areas[0].area(), 300.0 * 40.0);
}

TEST(ScreenChanges, ALoopingSequenceCostsOnlyItsOwnBox) {
    Scene s;
    s.sprite.playRange(1, 2, true);
    // Takes whatever starting the sequence marked, leaving only the frame change to measure.
    s.collect();
    s.host.engine.advance(100);
    const auto areas = s.collect();
    ASSERT_EQ(areas.size(), 1u);
    // The sprite's own box is 120 by 160; the limit leaves 20 points of slack each way.
    EXPECT_LT(areas[0].area(), 140.0 * 180.0);
    EXPECT_TRUE(covers(areas, 900, 600));
}

TEST(ScreenChanges, AnotherFrameCostsOnlyWhereThePicturesDiffer) {
    const struct {
        const char* what;
        // An empty box means no pixel differs and nothing is redrawn, while no value means the
        // difference is unknown and the full sprite box is.
        std::optional<Box> differs;  // fractions of the picture
        bool lowerRight, upperLeft;
    } cases[] = {
        {"the lower right quarter", Box{0.5, 0.5, 1, 1}, true, false},
        {"the same pixels", Box{}, false, false},
        {"cannot be told", std::nullopt, true, true},
    };
    for (const auto& c : cases) {
        Scene s;  // the sprite: 120 x 160 around (900, 600)
        s.changes.setPictureDifference([&c](const std::string& before, const std::string& after) {
            EXPECT_EQ(before, "g1.png");
            EXPECT_EQ(after, "g2.png");
            return c.differs;
        });
        s.sprite.stopAtFrame(2);
        const auto areas = s.collect();
        // The sprite spans 840 to 960 by 520 to 680, so its lower right quarter starts at (900,
        // 600): this point is inside it, the next one in the opposite quarter.
        EXPECT_EQ(covers(areas, 930, 640), c.lowerRight) << c.what;
        EXPECT_EQ(covers(areas, 860, 550), c.upperLeft) << c.what;
    }
}

}  // namespace
}  // namespace engine
