/*
 * Checks how touches reach display objects and how those objects are drawn, by playing touches
 * into a headless engine and comparing what the listeners recorded. The fixture gives each test a
 * fresh host, and its picture and stage listeners append to one shared list, so the order of the
 * strings is the order of delivery. Tests that care about phases or touch ids set listeners of
 * their own that fill local vectors.
 */
#include <gtest/gtest.h>

#include "engine/headless/headless.hpp"

using namespace engine;

namespace {
// e and d refer into host, so host has to stay declared before them: members are initialised in
// the order of declaration.
struct Touchy : ::testing::Test {
    HeadlessHost host;
    Engine& e = host.engine;
    Display& d = e.display;
    std::vector<std::string> heard;
    Node stage() { return d.stage(); }
    // The rectangle is centred on (x, y). What the listener returns decides the touch: true stops
    // it here, false lets it go on to whatever lies behind. The name is captured by value because
    // the listener outlives this call.
    Node picture(const std::string& name, double x, double y, bool claims) {
        Node n = d.newRect(stage(), x, y, 100, 100);
        n.setName(name).setListener([this, name, claims](const Touch& t) {
            // Moves and cancels are recorded too, as ":other", so an unexpected phase breaks the
            // comparison instead of passing unseen.
            heard.push_back(name + (t.phase == Phase::Began   ? ":began"
                                    : t.phase == Phase::Ended ? ":ended"
                                                              : ":other"));
            return claims;
        });
        return n;
    }
    void listenStage() {
        // Only lifts are noted, which is why the expected lists hold "stage:ended" but no entry
        // for a touch that began on the stage.
        e.input.setStageListener([this](const Touch& t) {
            if (t.phase == Phase::Ended) heard.push_back("stage:ended");
        });
    }
};
}  // namespace

TEST_F(Touchy, HandlesGoHarmlessAfterRemovalAndNeverReachALaterObject) {
    Node a = d.newRect(stage(), 1, 2, 3, 4);
    a.remove();
    Node b = d.newRect(stage(), 5, 6, 7, 8);  // may reuse the slot
    // Both calls go through the dead handle. If it still reached the slot, b would move to 100 and
    // vanish.
    a.setX(100).hide();
    EXPECT_FALSE(a.alive());
    EXPECT_EQ(b.x(), 5);
    EXPECT_TRUE(b.visible());
    EXPECT_FALSE(d.newRect(a, 0, 0, 1, 1).alive());  // a discarded parent makes nothing
}

TEST_F(Touchy, UnclaimedTouchesGoFrontToBackThenToTheStage) {
    listenStage();
    // Centres 50 and 60 with sides of 100 cover 0 to 100 and 10 to 110, so (55, 55) lies in both.
    // The one made later is in front.
    picture("back", 50, 50, false);
    picture("front", 60, 60, false);
    e.touch(1, Phase::Began, 55, 55);
    e.touch(1, Phase::Ended, 55, 55);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"front:began", "back:began", "front:ended", "back:ended", "stage:ended"}));
}

TEST_F(Touchy, AClaimStopsTheTouchAndHiddenObjectsTakeNone) {
    listenStage();
    picture("back", 50, 50, false);
    Node front = picture("front", 60, 60, true);
    e.touch(1, Phase::Began, 55, 55);
    e.touch(1, Phase::Ended, 55, 55);
    EXPECT_EQ(heard, (std::vector<std::string>{"front:began", "front:ended"}));
    heard.clear();
    front.hide();
    // Hiding the front object uncovers the back one, which does not claim, so this touch goes on
    // to the stage as well.
    e.touch(2, Phase::Began, 55, 55);
    e.touch(2, Phase::Ended, 55, 55);
    EXPECT_EQ(heard, (std::vector<std::string>{"back:began", "back:ended", "stage:ended"}));
}

TEST_F(Touchy, FocusSendsLaterPhasesToOneObjectWhereverTheFingerGoes) {
    listenStage();
    // This covers 30 to 70 on both axes. The later points lie far outside it, so only the focus
    // can bring them here.
    Node piece = d.newRect(stage(), 50, 50, 40, 40);
    std::vector<Phase> phases;
    piece.setListener([&](const Touch& t) {
        // The focus is tied to this touch id and taken during Began, before the finger has had a
        // chance to leave the object.
        if (t.phase == Phase::Began) e.input.setFocus(piece, t.id);
        phases.push_back(t.phase);
        return true;
    });
    e.touch(3, Phase::Began, 50, 50);
    e.touch(3, Phase::Moved, 600, 500);
    e.touch(3, Phase::Ended, 900, 500);
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Began, Phase::Moved, Phase::Ended}));
    EXPECT_TRUE(heard.empty());  // a claimed drag never reaches the stage listener
}

TEST_F(Touchy, MultitouchIsOffUntilSwitchedOnAndFocusLossCancelsEveryTouch) {
    std::vector<int> ids;
    std::vector<Phase> ends;
    e.input.setStageListener([&](const Touch& t) {
        if (t.phase == Phase::Began) ids.push_back(t.id);
        if (t.phase == Phase::Cancelled) ends.push_back(t.phase);
    });
    e.touch(1, Phase::Began, 10, 10);
    // Finger 1 is still down, so with multitouch off this second finger is not reported at all.
    e.touch(2, Phase::Began, 20, 20);
    EXPECT_EQ(ids, (std::vector<int>{1}));
    // Finger 1 is lifted first, so that cancelAll below ends fingers 3 and 4 and nothing else: two
    // cancels.
    e.touch(1, Phase::Ended, 10, 10);
    e.input.enableMultitouch();
    e.touch(3, Phase::Began, 10, 10);
    e.touch(4, Phase::Began, 20, 20);
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 4}));
    e.input.cancelAll();
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(e.input.activeTouches(), 0u);
}

TEST_F(Touchy, ButtonsReportPhasesShowPressedAndDoNotClaim) {
    listenStage();
    std::vector<Phase> phases;
    Node b = d.newButton(stage(), ButtonDef{.normal = "p11.png",
                                            .pressed = "p112.png",
                                            .x = 200,
                                            .y = 200,
                                            .width = 100,
                                            .height = 60,
                                            .onEvent = [&](const Touch& t) { phases.push_back(t.phase); }});
    // The button spans 150 to 250 by 170 to 230. A lift at (205, 205) is inside and arrives as
    // Ended; one at (400, 400) is outside and arrives as Cancelled.
    e.touch(1, Phase::Began, 200, 200);
    EXPECT_TRUE(b.pressed());
    e.touch(1, Phase::Ended, 205, 205);
    EXPECT_FALSE(b.pressed());
    e.touch(2, Phase::Began, 200, 200);
    e.touch(2, Phase::Moved, 400, 400);
    e.touch(2, Phase::Ended, 400, 400);  // lifted elsewhere
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Began, Phase::Ended, Phase::Began, Phase::Moved, Phase::Cancelled}));
    // The stage hears both lifts as Ended, even the one that the button was told of as Cancelled.
    EXPECT_EQ(heard, (std::vector<std::string>{"stage:ended", "stage:ended"}));
}

TEST_F(Touchy, DrawOrderPutsStageObjectsOverScenesAndToBackBelowThem) {
    Node view = d.newView("index11");
    Node inView = d.newRect(view, 0, 0, 1, 1).setName("inView");
    Node mascot = d.newRect(stage(), 0, 0, 1, 1).setName("mascot");
    Node board = d.newRect(stage(), 0, 0, 1, 1).setName("board");
    // On the stage, toBack goes below the scenes' views and not just below the other stage
    // objects.
    mascot.toBack();
    std::vector<std::string> order;
    d.forEach([&](const DrawItem& i) {
        // Objects without a name are skipped, so the order lists only the three named here.
        if (!i.name->empty()) order.push_back(*i.name + "@" + *i.owner);
    });
    EXPECT_EQ(order, (std::vector<std::string>{"mascot@stage", "inView@index11", "board@stage"}));
    (void)inView;
    (void)board;
}

TEST_F(Touchy, PositionsInTheDumpIncludeTheParentsTransforms) {
    Node g = d.newGroup(stage());
    // The child's own (10, 10) is doubled and then shifted: 100 + 2 * 10 = 120 and 50 + 2 * 10 =
    // 70.
    g.setPos(100, 50).setScale(2, 2);
    Node r = d.newRect(g, 10, 10, 20, 20);
    double x = 0, y = 0, sx = 0;
    d.forEach([&](const DrawItem& i) {
        if (i.node == r) x = i.x, y = i.y, sx = i.xScale;
    });
    EXPECT_DOUBLE_EQ(x, 120);
    EXPECT_DOUBLE_EQ(y, 70);
    EXPECT_DOUBLE_EQ(sx, 2);
    EXPECT_EQ(d.hitTest({121, 71}).size(), 0u);  // no listener: takes no touch
    // Having a listener is what makes an object count in the hit test, even one that claims
    // nothing.
    r.setListener([](const Touch&) { return false; });
    EXPECT_EQ(d.hitTest({135, 85}).size(), 1u);  // 20 x 20 scaled by 2 around (120, 70)
    EXPECT_EQ(d.hitTest({141, 85}).size(), 0u);
}

TEST_F(Touchy, FrameSequenceLoopsARangeAndKeepsRunningWhileHidden) {
    Node s = d.newSprite(stage(), SpriteDef{{"g1.png", "g2.png", "g3.png"}, 0, 0, 10, 10, 100});
    // Frames are counted from 1, so frame 3 is the third file.
    s.stopAtFrame(3);
    EXPECT_EQ(s.file(), "g3.png");
    // The range leaves out frame 3: after frame 2 the sequence must return to 1, and the clock
    // must drive it although the sprite is hidden.
    s.playRange(1, 2).hide();
    e.advance(100);
    EXPECT_EQ(s.frame(), 2);
    e.advance(100);
    EXPECT_EQ(s.frame(), 1);
}
