// The unit's review "index31end": eight numbered balls on the court and a column of
// eight `factCard`s A x B. For the card in play the child puts ball A through the hoop
// exactly B times and presses the confirm button; the eighth right answer passes it.
#pragma once

#include <array>
#include <memory>

#include "frame/frame.hpp"
#include "scenes/unit2/court.hpp"
#include "scenes/unit2/fact_card.hpp"

namespace unit2 {

struct ReviewCard {
    const char* face;
    int ball;   // the ball that counts while the card is in play
    int asked;  // goals asked (B)
};

extern const ReviewCard kReviewCards[8];

class BasketballReview : public frame::FrameScene, public std::enable_shared_from_this<BasketballReview> {
public:
    BasketballReview(frame::Frame& frame, CourtWorld& world);

    void create(Node view) override;

    // The goal step: shows the count of goals and marks the card that asks for it.
    void testcard();
    // The confirm button's handler; it answers when a touch on the button begins.
    void Button12Pressed(const engine::Touch& t);

    int currentBall() const { return currentBall_; }
    Node confirmButton() const { return confirmButton_; }
    int cardInPlay() const { return cardInPlay_; }
    bool answerFlag(int card) const { return answerFlag_[static_cast<std::size_t>(card)]; }
    const Court& court() const { return court_; }
    Court& court() { return court_; }

private:
    void reveal(int card);
    void turnBack(int card);
    void hideScoreDisplay();
    void rightAnswer();
    void wrongAnswer();
    void cardStep(int answered);
    void successSequence();

    engine::Engine& engine_;
    Court court_;
    Node view_, ballSign_, levelBadge_, rightPicture_, failurePicture_, confirmBubble_, passBubble_, bombFlash_,
        introBubble_, confirmButton_;
    Node scoreBoard_, text_;              // the score display now shown
    std::array<FactCard, 9> factCard_{};  // cards 1 to 8
    std::array<bool, 9> answerFlag_{};
    int currentBall_ = 2;
    int cardInPlay_ = 1;
    engine::SoundId bomb_ = engine::kNoSound, xx_ = engine::kNoSound, oo_ = engine::kNoSound,
                    putDown_ = engine::kNoSound, pass1_ = engine::kNoSound;
};

}  // namespace unit2
