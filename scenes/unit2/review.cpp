/*
 * Plays the review card by card: goals set the answer flags, and the confirm button reads the flag
 * of the card in play. A right answer shows its verdict for a second before `cardStep` turns the
 * card back and opens the next, while a wrong one leaves the same card in play with the count
 * restarted. The eighth right answer goes to `successSequence` instead. The goal count lives in
 * the court, and its resting value between answers is 1. Delayed steps hold a shared pointer to
 * the scene, so it must be owned by one before `create` runs.
 */
#include "scenes/unit2/review.hpp"

#include "frame/mascot.hpp"
#include "scenes/unit2/register.hpp"
#include "scenes/unit2/score_text.hpp"

namespace unit2 {

// Listed in the order of play. The eight `asked` values all differ, so a count of goals marks at
// most one card; five goals mark none.
const ReviewCard kReviewCards[8] = {
    // face      ball asked
    {"2x2.png", 2, 2}, {"5x6.png", 5, 6}, {"3x8.png", 3, 8}, {"9x1.png", 9, 1},
    {"7x7.png", 7, 7}, {"6x4.png", 6, 4}, {"4x9.png", 4, 9}, {"8x3.png", 8, 3},
};

namespace {

constexpr int kCards = 8;
constexpr int kRevealMs = 100;

// The count restarts with a message at the tenth goal, so the board shows at most nine.
constexpr int kOverLimitCounter = 20;
const char* const kOverLimitText = "超過限制，重新計算";

constexpr engine::TimeMs kConfirmShownMs = 3000;
constexpr engine::TimeMs kIntroHiddenMs = 5000;
constexpr engine::TimeMs kVerdictMs = 1000;
constexpr engine::TimeMs kPassMs = 1100;
constexpr engine::TimeMs kFlashMs = 900;
constexpr engine::TimeMs kOverLimitShownMs = 3000;

std::string ballPicture(int n) { return "basketball" + std::to_string(n) + ".png"; }

}  // namespace

BasketballReview::BasketballReview(frame::Frame& frame, CourtWorld& world)
    : FrameScene(frame, "index31end"), engine_(frame.engine()), court_(frame.engine(), world, CourtVariant::Review) {}

void BasketballReview::create(Node view) {
    auto& display = engine_.display;
    auto& audio = engine_.audio;
    view_ = view;
    bomb_ = audio.load("bomb.mp3", engine::SoundKind::Sound);
    xx_ = audio.load("xx.mp3", engine::SoundKind::Stream);
    oo_ = audio.load("oo.mp3", engine::SoundKind::Stream);
    putDown_ = audio.load("PutDown.mp3", engine::SoundKind::Sound);
    pass1_ = audio.load("pass1.mp3", engine::SoundKind::Sound);

    // These must agree with the first row of `kReviewCards`: ball 2, card 1.
    currentBall_ = 2;
    cardInPlay_ = 1;
    answerFlag_.fill(false);

    // Under the court's background until the first card step brings it to the front.
    ballSign_ = display.newImage(view, ballPicture(currentBall_), 1240, 70);
    ballSign_.setScale(kCourtScale, kCourtScale);
    court_.build(view);

    for (int c = 1; c <= kCards; ++c)
        factCard_[static_cast<std::size_t>(c)] =
            makeFactCard(display, view, kReviewCards[c - 1].face, factCardPlace(c));
    reveal(1);

    // The name is put together at each call, so a change of `currentBall_` takes effect without
    // installing the handler again.
    court_.installGoalHandler([this] { return "basketball" + std::to_string(currentBall_); }, [this] { testcard(); });

    levelBadge_ = display.newImage(view, "bigunit31end.png", 140, 70, 280, 140);
    rightPicture_ = display.newImage(view, "oo.png", 800, 400, 750, 750);
    rightPicture_.hide();
    failurePicture_ = display.newImage(view, "failure.png", 800, 400, 850, 650);
    failurePicture_.hide();
    confirmBubble_ = display.newImage(view, "talk11end.png", 150, 430);
    confirmBubble_.setScale(1.2, 0.9).hide();
    passBubble_ = frame_.makePassBubble(view);
    passBubble_.hide();
    // Outside every view, above it, for the whole run.
    bombFlash_ = display.newImage(display.stage(), "bomb.png", 800, 360, 1100, 800);
    bombFlash_.hide();
    introBubble_ = display.newImage(view, "talk31.png", 800, 400, 815, 510);
    introBubble_.setScale(1.4, 1.4);

    auto self = shared_from_this();
    engine_.after(kIntroHiddenMs, [self] { self->introBubble_.hide(); });

    confirmButton_ = display.newButton(view, {.normal = "asure1.png",
                                              .pressed = "asure2.png",
                                              .x = 150,
                                              .y = 435,
                                              .width = 150,
                                              .height = 100,
                                              .onEvent = [this](const engine::Touch& t) { Button12Pressed(t); }});
    confirmButton_.setScale(0.7, 0.7).hide();

    engine_.after(kConfirmShownMs, [self] {
        self->confirmButton_.show();
        self->confirmBubble_.show();
    });
}

void BasketballReview::reveal(int card) {
    revealFactCard(engine_, factCard_[static_cast<std::size_t>(card)], kRevealMs);
}

void BasketballReview::turnBack(int card) {
    FactCard& c = factCard_[static_cast<std::size_t>(card)];
    c.face.hide();
    c.cover.show();
}

void BasketballReview::testcard() {
    const int counter = court_.goalCounter;
    // Goal k arrives as count 2k; odd counts are passed over. The limit is let through here
    // because the tenth goal has its own branch below.
    if (counter % 2 != 0 || counter < 2 || counter > kOverLimitCounter) return;
    const int goals = counter / 2;
    if (counter == kOverLimitCounter) {
        text_.hide();
        text_ = makeScoreText(engine_.display, view_, kOverLimitText, 25);
        // With every flag down, a confirm after the restart is wrong until new goals reach the
        // number asked.
        answerFlag_.fill(false);
        // The end of this same contact brings the count to 1, as after a confirm.
        court_.goalCounter = 0;
        // The handles are captured by value: a goal made while the message is up replaces `text_`
        // and `scoreBoard_`, and this timer must hide the old pair, not the new one.
        engine_.after(kOverLimitShownMs, [message = text_, board = scoreBoard_]() mutable {
            message.hide();
            board.hide();
        });
        return;
    }
    if (goals == 1) {
        scoreBoard_ = engine_.display.newImage(view_, "unit.png", 140, 200, 260, 120);
        scoreBoard_.toFront();
    } else {
        text_.hide();
    }
    text_ = makeScoreText(engine_.display, view_, goalCountText(goals), 30);
    // The flags follow the count alone, whichever card is in play.
    for (int c = 1; c <= kCards; ++c) answerFlag_[static_cast<std::size_t>(c)] = kReviewCards[c - 1].asked == goals;
}

void BasketballReview::hideScoreDisplay() {
    scoreBoard_.hide();
    text_.hide();
}

void BasketballReview::Button12Pressed(const engine::Touch& t) {
    // The answer comes with the press; the rest of the touch does nothing.
    if (t.phase != engine::Phase::Began) return;
    // With card 1 in play, which asks for two goals, a press after three finds only card 8's flag
    // up and so is wrong.
    if (answerFlag_[static_cast<std::size_t>(cardInPlay_)])
        rightAnswer();
    else
        wrongAnswer();
}

void BasketballReview::rightAnswer() {
    engine_.audio.play(oo_);
    // Back to the resting value, so the next counted contact gives 2, the first goal.
    court_.goalCounter = 1;
    hideScoreDisplay();
    rightPicture_.show();
    ballSign_.hide();
    // The last card has no successor: `cardStep` would read past the end of `kReviewCards`.
    if (cardInPlay_ == kCards) {
        successSequence();
        return;
    }
    auto self = shared_from_this();
    // `cardInPlay_` moves on only when the timer fires, so a second press within that second is
    // judged on the same card. Fixing the number now makes both timers step from that card, where
    // reading it later would skip one.
    const int answered = cardInPlay_;
    engine_.after(kVerdictMs, [self, answered] { self->cardStep(answered); });
}

// Belongs to the card that was answered: run twice, it gives the same result.
void BasketballReview::cardStep(int answered) {
    const int next = answered + 1;
    rightPicture_.hide();
    turnBack(answered);
    reveal(next);
    cardInPlay_ = next;
    currentBall_ = kReviewCards[next - 1].ball;
    // The sign was hidden by the right answer; it gets the next ball's picture before it is shown
    // again.
    ballSign_.setFile(ballPicture(currentBall_));
    ballSign_.show().toFront();
}

void BasketballReview::successSequence() {
    passBubble_.show().toFront();
    confirmButton_.hide();
    confirmBubble_.hide();
    frame::showReaction(frame_, &frame::StageLayer::giraffe11end, static_cast<int>(kPassMs));

    auto self = shared_from_this();
    // Runs 100 ms before the pass step below, so the verdict picture is gone and the last card
    // covered when all the faces are opened.
    engine_.after(kVerdictMs, [self] {
        self->rightPicture_.hide();
        self->turnBack(kCards);
    });
    engine_.after(kPassMs, [self] {
        self->frame_.passScene(self->name());
        self->engine_.audio.play(self->pass1_);
        self->ballSign_.hide();
        self->court_.hideBalls();
        for (int c = 1; c <= kCards; ++c) {
            FactCard& card = self->factCard_[static_cast<std::size_t>(c)];
            card.cover.hide();
            // The faces are set to full height at once, without the tween of `reveal`, since seven
            // or more of them may still be squashed.
            card.face.show().setYScale(1);
        }
        Node flash = self->bombFlash_;
        flash.show().toFront();
        self->engine_.audio.play(self->bomb_);
        // The flash hangs on the stage, not in the view; its handle alone is captured, as hiding
        // it needs nothing else of the scene.
        self->engine_.after(kFlashMs, [flash]() mutable { flash.hide(); });
    });
}

void BasketballReview::wrongAnswer() {
    engine_.audio.play(putDown_);
    engine_.audio.play(xx_);
    // The count starts afresh but `cardInPlay_` and `currentBall_` stay, so the child tries the
    // same card again from no goals.
    court_.goalCounter = 1;
    hideScoreDisplay();
    failurePicture_.show();
    auto self = shared_from_this();
    engine_.after(kVerdictMs, [self] { self->failurePicture_.hide(); });
}

void registerReview(frame::Frame& frame, const std::shared_ptr<CourtWorld>& world) {
    // The factory shares ownership of `world`, which keeps the reference given to each review
    // valid while the scene is registered.
    frame.addScene("index31end", true, [&frame, world] { return std::make_shared<BasketballReview>(frame, *world); });
}

}  // namespace unit2
