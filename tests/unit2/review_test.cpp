// The unit's review: goals with the named ball, confirms, the over-limit restart and the
// success.
#include "tests/unit2/court_fixture.hpp"

namespace unit2::testing {
namespace {

// The point where press() and the held touch land; both have to hit the confirm picture for an
// answer to be given.
constexpr engine::Point kConfirm{150, 435};

// Enters index31end on construction, so a test begins with the review open and card 1 in play. The
// shared pointer also keeps that scene alive until the test lets go of it.
struct ReviewApp : CourtApp {
    std::shared_ptr<BasketballReview> scene;
    ReviewApp() {
        enter("index31end");
        scene = review();
    }
    Court& court() { return scene->court(); }
    // Sends one ball through the hoop and hands back what dropThroughHoop reports: the tests here
    // expect 2 for a goal that counts and 0 for one that does not.
    int goalWith(int ball) { return dropThroughHoop(court(), *court().ball(ball)); }
    // ASSERT_EQ needs a function returning void, and on failure it leaves just this helper: the
    // calling test runs on, already marked as failed.
    void goals(int n) {
        for (int i = 0; i < n; ++i) ASSERT_EQ(goalWith(scene->currentBall()), 2);
    }
    void press() { gestures.press(kConfirm); }
    // Walks the whole display without stopping, so the last item drawn from this file wins; with
    // no match a default Node comes back.
    Node picture(const std::string& file) const {
        Node found;
        engine.display.forEach([&](const engine::DrawItem& d) {
            if (*d.file == file) found = d.node;
        });
        return found;
    }
    // Plays the card in play right: its ball through the hoop as often as it asks.
    void answerCard() {
        // Cards are numbered from 1 and the array from 0. The card is read before the press,
        // because by the end of this method the next one may be in play.
        const ReviewCard& card = kReviewCards[scene->cardInPlay() - 1];
        goals(card.asked);
        press();
        // A right answer moves to the next card after 1000 ms, so 1100 ms carries the test just
        // past the change.
        engine.advance(1100);
    }
};

// The confirm picture is there from 3000 ms and the talk picture is gone by 5000 ms. Tests that
// press confirm therefore advance at least 3000 ms first.
TEST(BasketballReview, OpensOnCardOneWithConfirmFrom3000) {
    ReviewApp app;
    EXPECT_EQ(app.scene->cardInPlay(), 1);
    EXPECT_EQ(app.scene->currentBall(), 2);
    EXPECT_FALSE(app.picture("asure1.png").visible());
    EXPECT_TRUE(app.picture("talk31.png").visible());
    app.engine.advance(3000);
    EXPECT_TRUE(app.picture("asure1.png").visible());
    app.engine.advance(2000);
    EXPECT_FALSE(app.picture("talk31.png").visible());
}

// A press with nothing scored is judged like a wrong count: both sounds play once, the failure
// picture stays for less than 1000 ms and card 1 remains in play.
TEST(BasketballReview, ConfirmBeforeAnyGoalIsWrong) {
    ReviewApp app;
    app.engine.advance(3100);
    app.press();
    EXPECT_TRUE(app.picture("failure.png").visible());
    EXPECT_EQ(app.sounds("PutDown.mp3"), 1);
    EXPECT_EQ(app.sounds("xx.mp3"), 1);
    app.engine.advance(1000);
    EXPECT_FALSE(app.picture("failure.png").visible());
    EXPECT_EQ(app.scene->cardInPlay(), 1);
}

TEST(BasketballReview, OnlyCurrentBallCounts) {
    ReviewApp app;
    for (int ball : {3, 5, 9}) {
        EXPECT_EQ(app.goalWith(ball), 0) << ball;
        // The ball has to end up below the net, which shows that it really fell through and was
        // ignored, not that the drop missed.
        EXPECT_GE(app.court().world().position(app.court().ball(ball)->body).y, CourtApp::kBelowNet) << ball;
    }
    // The counter starts at 1, not 0, so it stands at one more than the goals scored: 1 here means
    // none of the three balls counted.
    EXPECT_EQ(app.court().goalCounter, 1);
    EXPECT_EQ(app.goalWith(2), 2);
    EXPECT_EQ(app.shownTexts("index31end"), std::vector<std::string>{shotCount(1)});
}

// Three goals do not fit card 1, which takes two. The wrong answer must clear the count, or the
// two goals that follow would show as five.
TEST(BasketballReview, WrongCountThenRightCountOnSameCard) {
    ReviewApp app;
    app.engine.advance(3000);
    app.goals(3);
    app.press();
    EXPECT_EQ(app.sounds("xx.mp3"), 1);
    EXPECT_TRUE(app.shownTexts("index31end").empty());
    app.engine.advance(1000);
    app.goals(2);
    EXPECT_EQ(app.shownTexts("index31end"), std::vector<std::string>{shotCount(2)});
    app.press();
    EXPECT_EQ(app.sounds("oo.mp3"), 1);
    EXPECT_TRUE(app.picture("oo.png").visible());
    // The card does not change with the press: card 1 stays in play while oo.png shows, and the
    // next card and ball come 1000 ms later.
    EXPECT_EQ(app.scene->cardInPlay(), 1);
    app.engine.advance(1000);
    EXPECT_FALSE(app.picture("oo.png").visible());
    EXPECT_EQ(app.scene->cardInPlay(), 2);
    EXPECT_EQ(app.scene->currentBall(), 5);
    EXPECT_TRUE(app.picture("basketball5.png").alive());
    EXPECT_TRUE(app.picture("5x6.png").visible());
    EXPECT_FALSE(app.picture("2x2.png").visible());
}

// Scoring alone sets the flag of the card whose number fits, without a press. No card asks for
// five, so all eight flags stay down.
TEST(BasketballReview, FiveGoalsFitNoCard) {
    ReviewApp app;
    app.goals(5);
    EXPECT_EQ(app.shownTexts("index31end"), std::vector<std::string>{shotCount(5)});
    for (int c = 1; c <= 8; ++c) EXPECT_FALSE(app.scene->answerFlag(c)) << c;
}

TEST(BasketballReview, TenthGoalRestartsCountWithMessage) {
    ReviewApp app;
    app.goals(9);
    // Nine goals fit card 7. The tenth must take this flag down again, not just reset the number
    // shown.
    EXPECT_TRUE(app.scene->answerFlag(7));
    app.goals(1);
    EXPECT_EQ(app.shownTexts("index31end"), std::vector<std::string>{"超過限制，重新計算"});
    for (int c = 1; c <= 8; ++c) EXPECT_FALSE(app.scene->answerFlag(c)) << c;
    EXPECT_EQ(app.court().goalCounter, 1);
    // A goal within the message's 3000 ms: the new display lies above it and stays.
    app.goals(1);
    EXPECT_EQ(app.shownTexts("index31end"), (std::vector<std::string>{"超過限制，重新計算", shotCount(1)}));
    app.engine.advance(3000);
    EXPECT_EQ(app.shownTexts("index31end"), std::vector<std::string>{shotCount(1)});
    // The count runs on from the restart, so the goal scored under the message is goal one, which
    // fits card 4.
    EXPECT_TRUE(app.scene->answerFlag(4));
}

// The count is reset while the ball still touches the sensor. The ball leaving the sensor
// afterwards must then be counted on the fresh count, giving one goal and the flag of card 4.
TEST(BasketballReview, ConfirmWhileBallSitsOnSensor) {
    ReviewApp app;
    app.engine.advance(3000);
    Court& court = app.court();
    app.holdStill(court, *court.ball(2), {415, 300}, 500);
    EXPECT_EQ(court.goalCounter, 2);
    app.press();  // one goal does not fit card 1
    EXPECT_EQ(court.goalCounter, 1);
    app.engine.advance(1500);
    EXPECT_EQ(court.goalCounter, 2);  // the contact's end counts as a goal now
    EXPECT_EQ(app.shownTexts("index31end"), std::vector<std::string>{shotCount(1)});
    EXPECT_TRUE(app.scene->answerFlag(4));
}

TEST(BasketballReview, HoldingConfirmAnswersOnPressOnly) {
    ReviewApp app;
    app.engine.advance(3000);
    app.engine.touch(7, engine::Phase::Began, kConfirm.x, kConfirm.y);
    EXPECT_EQ(app.sounds("xx.mp3"), 1);
    // Longer than the 1000 ms a wrong answer takes to clear, so a held finger would have time to
    // answer again if holding repeated the press.
    app.engine.advance(2000);
    app.engine.touch(7, engine::Phase::Ended, kConfirm.x, kConfirm.y);
    EXPECT_EQ(app.sounds("xx.mp3"), 1);
    EXPECT_EQ(app.sounds("PutDown.mp3"), 1);
}

// Seven cards are answered through answerCard(); the eighth is played by hand, so the steps
// between its press and the pass at 1100 ms can be looked at one by one.
TEST(BasketballReview, EighthRightAnswerPassesAt1100) {
    ReviewApp app;
    app.engine.advance(3000);
    // The balls of cards 2 to 8: entry c - 1 belongs to card c + 1, the one in play after card c
    // is answered.
    const int balls[] = {5, 3, 9, 7, 6, 4, 8};
    for (int c = 1; c <= 7; ++c) {
        app.answerCard();
        ASSERT_EQ(app.scene->cardInPlay(), c + 1);
        ASSERT_EQ(app.scene->currentBall(), balls[c - 1]);
    }
    app.goals(3);
    app.press();
    EXPECT_FALSE(app.picture("asure1.png").visible());
    EXPECT_TRUE(app.picture("talkpass.png").visible());
    // A left swipe before 1100 ms finds no flag to follow.
    app.gestures.swipe({900, 300}, {500, 300}, 200);
    EXPECT_FALSE(app.frame.passFlag("pass31endok"));
    // The swipe's 200 and these 900 make up the 1100 ms after the press.
    app.engine.advance(900);
    EXPECT_TRUE(app.frame.passFlag("pass31endok"));
    EXPECT_EQ(app.document("passa30.data"), "1");
    EXPECT_EQ(app.sounds("pass1.mp3"), 1);
    EXPECT_EQ(app.sounds("bomb.mp3"), 1);
    EXPECT_TRUE(app.picture("bomb.png").visible());
    for (const ReviewCard& card : kReviewCards) EXPECT_TRUE(app.picture(card.face).visible()) << card.face;
    // The hidden balls have left the simulation: they no longer move or count.
    std::vector<engine::Point> at;
    for (const CourtBall& b : app.court().balls()) {
        EXPECT_FALSE(b.node.visible());
        at.push_back(app.court().world().position(b.body));
    }
    app.engine.advance(1000);
    EXPECT_FALSE(app.picture("bomb.png").visible());
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_EQ(app.court().world().position(app.court().balls()[i].body).y, at[i].y);
    }
    // Ball 8 was the last ball in play, so it would be the one to count if the court still took
    // goals.
    EXPECT_EQ(app.goalWith(8), 0);
}

TEST(BasketballReview, EntryAfterReleaseStartsAtCardOne) {
    ReviewApp app;
    app.engine.advance(3000);
    app.answerCard();
    ASSERT_EQ(app.scene->cardInPlay(), 2);
    // The test's own pointer goes first; otherwise it would hold the old scene alive across the
    // change, and the second entry could not show a fresh start.
    app.scene.reset();
    app.enter("index31");
    app.engine.advance(1000);
    app.enter("index31end");
    app.scene = app.review();
    EXPECT_EQ(app.scene->cardInPlay(), 1);
    EXPECT_EQ(app.court().goalCounter, 1);
    EXPECT_TRUE(app.shownTexts("index31end").empty());
}

// Scored balls roll back and queue under the hoop, stopped by the divider. A ball
// dropped onto the queue can bounce off it back up through the sensor: that second pass
// is no goal, since the ball was not taken in hand again in between.
TEST(BasketballReview, OneDropOntoBallsQueuedUnderHoopCountsOneGoal) {
    ReviewApp app;
    app.engine.advance(3000);
    for (int c = 1; c <= 4; ++c) app.answerCard();
    ASSERT_EQ(app.scene->currentBall(), 7);
    Court& court = app.court();
    // The resting places match the balls in `queued` by index: ball 2 at {476, 468}, ball 5 at
    // {405, 493} and so on.
    const engine::Point queue[] = {{476, 468}, {405, 493}, {370, 557}, {469, 552}};
    const int queued[] = {2, 5, 3, 9};  // the balls of cards 1 to 4
    for (int i = 0; i < 4; ++i) CourtApp::place(court, *court.ball(queued[i]), queue[i]);
    // Lets the four balls settle before the fifth comes down on them.
    app.engine.advance(3000);
    const CourtBall& ball = *court.ball(7);
    // The earlier cards have already played this sound, so the drop is measured as a difference.
    const int before = app.sounds("Magic.mp3");
    CourtApp::place(court, ball, {400, 150});
    // Downwards is positive y, so the ball is thrown fast at the hoop, slightly to the left, to
    // hit the queue hard enough to come back up.
    court.world().setVelocity(ball.body, {-156, 1172});
    app.engine.advance(4000);
    EXPECT_EQ(app.sounds("Magic.mp3") - before, 2);
    EXPECT_EQ(app.shownTexts("index31end"), std::vector<std::string>{shotCount(1)});
    // Taken in hand again, the same ball scores again.
    EXPECT_EQ(app.goalWith(7), 2);
    EXPECT_EQ(app.shownTexts("index31end"), std::vector<std::string>{shotCount(2)});
}

}  // namespace
}  // namespace unit2::testing
