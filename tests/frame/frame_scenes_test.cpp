#include "frame/release_lists.hpp"
#include "tests/frame/fixture.hpp"

namespace frame::testing {
namespace {

struct FrameScenes : FrameFixture {
    void SetUp() override {
        FrameFixture::SetUp();
        for (const auto& [name, list] : releaseLists())
            if (!engine.scenes.has(name)) addStandIn(name);
        start();
    }
    // Raises the board without a gesture, lets it slide for 400 ms, then taps Button01 at its
    // raised place; the last wait covers the change to index0.
    void goHome() {
        frame.totalup();
        engine.advance(400);
        tap(1290, 550);
        engine.advance(600);
    }
};

TEST_F(FrameScenes, TitleStartRunsTheGiraffeIntoTheFirstLesson) {
    engine.touch(1, engine::Phase::Began, 1255, 75);
    EXPECT_EQ(played("PutDown.mp3"), 1);
    EXPECT_EQ(played("PageFlip.mp3"), 1);
    engine.advance(50);
    engine.touch(1, engine::Phase::Ended, 1255, 75);
    engine.advance(250);
    EXPECT_EQ(onScreen(), "index");  // 300 ms after the touch ends
    engine.advance(100);
    // By 350 ms after the release the second mascot node has taken the first one's place; it hands
    // back after the run, with the first node at the lesson pose of x 130, scale 1.
    StageLayer& s = frame.stage();
    EXPECT_FALSE(s.giraffeAnimation.visible());
    EXPECT_TRUE(s.giraffeAnimation2.visible());
    engine.advance(1100);
    EXPECT_EQ(onScreen(), "index11");
    EXPECT_EQ(s.giraffeAnimation2.x(), 145);
    EXPECT_EQ(s.giraffeAnimation2.y(), 500);
    engine.advance(4000);
    EXPECT_TRUE(s.giraffeAnimation.visible());
    EXPECT_FALSE(s.giraffeAnimation2.visible());
    EXPECT_EQ(s.giraffeAnimation.x(), 130);
    EXPECT_EQ(s.giraffeAnimation.xScale(), 1);
}

TEST_F(FrameScenes, HomePageStartWalksAHiddenMascotWithoutShowingIt) {
    goHome();
    ASSERT_EQ(onScreen(), "index0");
    EXPECT_EQ(frame.stage().giraffeAnimation.xScale(), 2);
    frame.stage().giraffeAnimation.hide();
    tap(1255, 75);
    engine.advance(2000);
    EXPECT_EQ(onScreen(), "index11");
    EXPECT_EQ(frame.stage().giraffeAnimation.x(), 130);
    EXPECT_FALSE(frame.stage().giraffeAnimation.visible());
}

TEST_F(FrameScenes, EndPageReturnsToAFreshTitleEvenAfterItWasLeft) {
    Node oldMascot = frame.stage().giraffeAnimation;
    Node oldBoard = frame.levelBoardObject("billboard");
    engine.scenes.enter("index100", engine::kNoTransition);
    engine.advance(100);
    EXPECT_FALSE(oldMascot.visible());
    // Set to 0 so that the reset back to 1 can be seen in the file.
    writeFile("passa7.data", "0");

    // Left through the level board: its timer still runs.
    frame.totalup();
    engine.advance(1900);
    tap(300, 300);
    engine.advance(1000);
    EXPECT_EQ(onScreen(), "index31");
    // About 3000 ms (100 + 1900 + 1000) after the end page was entered, its timer has not fired;
    // within the next 1500 ms it does, although index31 is now on screen.
    engine.advance(1500);
    EXPECT_EQ(onScreen(), "index");

    // A new load of the title module: a new mascot and board, every file "1" again.
    Node mascot = frame.stage().giraffeAnimation;
    EXPECT_FALSE(mascot == oldMascot);
    EXPECT_TRUE(oldMascot.alive());
    EXPECT_TRUE(mascot.visible());
    EXPECT_EQ(mascot.xScale(), 2);
    EXPECT_FALSE(frame.levelBoardObject("billboard") == oldBoard);
    EXPECT_EQ(readFile("passa7.data"), "1");
}

// A review that a replay restarts: it counts its builds and marks its view.
TEST_F(FrameScenes, ABounceRebuildsItsReviewAfresh) {
    engine.scenes.enter("index12end", engine::kNoTransition);
    engine.advance(100);
    ASSERT_EQ(builds["index12end"], 1);
    Node firstView = engine.scenes.viewOf("index12end");
    const int stops = host.audio.stops();

    engine.scenes.enter("changepage2", engine::kNoTransition);  // the review's replay
    EXPECT_EQ(onScreen(), "index12end");
    EXPECT_EQ(builds["index12end"], 2);
    EXPECT_FALSE(firstView.alive());
    EXPECT_EQ(engine.scenes.state("changepage2"), engine::SceneState::NotLoaded);
    EXPECT_TRUE(engine.input.hasStageListener());
    // Only the review's own load stops the sound, not the bounce's.
    EXPECT_EQ(host.audio.stops(), stops + 1);

    // Two replays in a row restart it twice.
    engine.scenes.enter("changepage2", engine::kNoTransition);
    // Each replay adds one build to the two so far, so the count ends at 4 even with only 50 ms
    // between them.
    engine.advance(50);
    engine.scenes.enter("changepage2", engine::kNoTransition);
    engine.advance(100);
    EXPECT_EQ(onScreen(), "index12end");
    EXPECT_EQ(builds["index12end"], 4);
    EXPECT_NE(onScreen(), "index11");
}

TEST_F(FrameScenes, ALateTimerAfterItsSceneWasReleasedKeepsItsAppWideEffects) {
    // A won scene's late step: flag and record land, its discarded view takes no harm.
    engine.scenes.enter("index11", engine::kNoTransition);
    engine.advance(100);
    Node bubble = frame.makePassBubble(engine.scenes.viewOf("index11"));
    // The bubble is captured by value: the handle outlives the view it was made in, and `mutable`
    // lets the timer call `show` on that copy.
    engine.after(3000, [this, bubble]() mutable {
        bubble.show().toFront();
        frame.passScene("index11");
    });
    // File and value both start at 0, so a 1 afterwards can only come from the timer's
    // `passScene`.
    writeFile("passa1.data", "0");
    frame.setRecordValue(1, RecordValue{0.0});
    engine.scenes.enter("index31", engine::kNoTransition);
    engine.advance(100);
    ASSERT_FALSE(bubble.alive());
    engine.advance(3000);
    EXPECT_TRUE(frame.passFlag("pass11ok"));
    EXPECT_EQ(readFile("passa1.data"), "1");
    swipe(900, 300, 600, 300);
    engine.advance(700);
    EXPECT_EQ(onScreen(), "index12");
}

}  // namespace
}  // namespace frame::testing
