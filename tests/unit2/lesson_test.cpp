// The basketball lessons: goals reveal the fact cards in order, the ninth passes.
#include "tests/unit2/court_fixture.hpp"

namespace unit2::testing {
namespace {

// Runs one lesson in the app. The constructor enters the scene first and then keeps a shared_ptr
// to the lesson, so the lesson object stays alive until scene is reset; after that reset, court()
// and goal() must not be called, because both go through the pointer.
struct LessonApp : CourtApp {
    std::shared_ptr<BasketballLesson> scene;
    explicit LessonApp(const std::string& name = "index31") {
        enter(name);
        scene = lesson(name);
    }
    Court& court() { return scene->court(); }
    int goal() { return dropThroughHoop(court(), court().balls()[0]); }
    // Cards 1 to 9 in the column: true where the face shows.
    std::vector<bool> faces(const std::string& sceneName) const {
        std::vector<bool> out;
        engine.display.forEach([&](const engine::DrawItem& d) {
            // Hidden images are visited too and pushed as false, so a covered column still yields
            // nine entries; order follows the display list.
            if (*d.owner == sceneName && d.kind == engine::NodeKind::Image && d.x == 1240 && d.y >= 160 &&
                d.file->find('x') != std::string::npos)
                out.push_back(d.shown);
        });
        return out;
    }
};

TEST(BasketballLesson, GoalsRevealCardsFromTopAndSpeakEachFactOnce) {
    // Two tables are enough to tie the row to its file names: table 7, goal 3 must play "7x3.mp3".
    for (int table : {1, 7}) {
        const LessonRow& row = kLessonRows[table - 1];
        SCOPED_TRACE(row.scene);
        LessonApp app(row.scene);
        EXPECT_TRUE(app.shownTexts(row.scene).empty());
        for (int k = 1; k <= 9; ++k) {
            ASSERT_EQ(app.goal(), 2) << "goal " << k;
            app.engine.advance(300);
            const std::vector<bool> faces = app.faces(row.scene);
            // Stops the test before the loop below could index past the end.
            ASSERT_EQ(faces.size(), 9u);
            for (int c = 1; c <= 9; ++c) EXPECT_EQ(faces[static_cast<std::size_t>(c - 1)], c <= k) << "card " << c;
            // Comparing the whole vector also proves that the previous count is gone, not just
            // that the new one is there.
            EXPECT_EQ(app.shownTexts(row.scene), std::vector<std::string>{shotCount(k)});
            const std::string voice = std::to_string(table) + "x" + std::to_string(k) + ".mp3";
            EXPECT_EQ(app.sounds(voice), 1) << voice;
            // Each goal plays "Magic.mp3" twice, so index 2k - 1 belongs to goal k, for example 17
            // for the ninth.
            EXPECT_EQ(app.playedAt(voice) - app.playedAt("Magic.mp3", 2 * k - 1), row.revealMs) << voice;
        }
        EXPECT_EQ(app.sounds("Magic.mp3"), 18);
        // The body and its picture are turned separately, so both are checked; on entry the flap
        // stands at -82.
        EXPECT_NEAR(app.court().world().angle(app.court().floorFlapBody()), -32, 1e-4);
        EXPECT_EQ(app.court().floorFlap().rotation(), -32);
    }
}

TEST(BasketballLesson, GoalsAfterNinthChangeNothingOnScreen) {
    LessonApp app;
    for (int k = 1; k <= 9; ++k) ASSERT_EQ(app.goal(), 2);
    // Lets the bubble at 3000 ms and the pass at 5000 ms go by, so that "pass1.mp3" is not counted
    // among the sounds of the tenth goal.
    app.engine.advance(6000);
    const std::size_t objects = app.engine.display.objectCount();
    const std::size_t played = app.host.audio.played().size();
    EXPECT_EQ(app.goal(), 2);
    app.engine.advance(1000);
    // The counter starts at 1 and gains 2 a goal: 1 + 2 * 10 = 21.
    EXPECT_EQ(app.court().goalCounter, 21);
    EXPECT_EQ(app.shownTexts("index31"), std::vector<std::string>{shotCount(9)});
    EXPECT_EQ(app.engine.display.objectCount(), objects);
    EXPECT_EQ(app.host.audio.played().size(), played + 2);  // "Magic.mp3" twice, nothing else
    // The raised flap stops the ball on its way back to the shelf.
    app.engine.advance(2000);
    EXPECT_LT(app.court().world().position(app.court().balls()[0].body).x, 673);
}

TEST(BasketballLesson, SuccessShowsBubbleAt3000AndPassesAt5000) {
    LessonApp app;
    for (int k = 1; k <= 9; ++k) ASSERT_EQ(app.goal(), 2);
    const engine::TimeMs ninth = app.playedAt("Magic.mp3", 17);
    Node bubble;
    app.engine.display.forEach([&](const engine::DrawItem& d) {
        // Taken while still hidden, so the same node can be watched as it appears.
        if (*d.file == "talkpass.png" && *d.owner == "index31") bubble = d.node;
    });
    ASSERT_TRUE(bubble.alive());
    while (app.engine.now() < ninth + 3000 - 40) app.engine.advanceFrame();
    // The loop stops at the first frame at or after 2960 ms, and the next 50 ms carry the clock
    // past 3000.
    EXPECT_FALSE(bubble.visible());
    app.engine.advance(50);
    EXPECT_TRUE(bubble.visible());
    EXPECT_EQ(app.playedAt("pass1.mp3"), ninth + 3000);
    while (app.engine.now() < ninth + 5000 - 40) app.engine.advanceFrame();
    EXPECT_FALSE(app.frame.passFlag("pass31ok"));
    app.engine.advance(50);
    EXPECT_TRUE(app.frame.passFlag("pass31ok"));
    EXPECT_TRUE(app.frame.record(21).passed());
    EXPECT_EQ(app.document("passa21.data"), "1");
}

TEST(BasketballLesson, LeavingBefore5000StillPasses) {
    LessonApp app("index34");
    for (int k = 1; k <= 9; ++k) ASSERT_EQ(app.goal(), 2);
    // Drops the fixture's own hold, which would otherwise outlive the scene's release.
    app.scene.reset();
    app.enter("index35");  // releases the lesson
    app.engine.advance(1000);
    ASSERT_EQ(app.engine.scenes.state("index34"), engine::SceneState::NotLoaded);
    // Still unset about a second after leaving, so leaving does not itself grant the pass; 4500 ms
    // more reach beyond the 5000 mark.
    EXPECT_FALSE(app.frame.passFlag("pass34ok"));
    app.engine.advance(4500);
    EXPECT_TRUE(app.frame.passFlag("pass34ok"));
    EXPECT_EQ(app.document("passa24.data"), "1");
    EXPECT_EQ(app.sounds("pass1.mp3"), 1);
}

TEST(BasketballLesson, EntryAfterReleaseStartsCovered) {
    LessonApp app;
    for (int k = 1; k <= 3; ++k) ASSERT_EQ(app.goal(), 2);
    app.scene.reset();
    app.enter("index32");
    app.engine.advance(1000);
    app.enter("index31");
    const std::vector<bool> faces = app.faces("index31");
    // Equality checks both that there are nine cards and that none shows its face.
    EXPECT_EQ(faces, std::vector<bool>(9, false));
    EXPECT_TRUE(app.shownTexts("index31").empty());
    bool scoreBoard = false;
    app.engine.display.forEach(
        [&](const engine::DrawItem& d) { scoreBoard |= *d.file == "unit.png" && *d.owner == "index31"; });
    // Hidden items would be found as well, so the picture must be absent, not merely invisible.
    EXPECT_FALSE(scoreBoard);
}

}  // namespace
}  // namespace unit2::testing
