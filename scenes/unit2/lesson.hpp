// The basketball lessons "index31" to "index39": the court with one ball, nine covered
// `factCard`s for the table's facts, a `scoreBoard` and the `levelBadge`. Goal k
// reveals card k and speaks its fact; the ninth goal passes the lesson.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "frame/frame.hpp"
#include "scenes/unit2/court.hpp"
#include "scenes/unit2/fact_card.hpp"

namespace unit2 {

// The pass flag and the record the win sets follow from the scene's name and the
// frame's tables (frame/course.hpp).
struct LessonRow {
    const char* scene;
    int table;  // N: the facts N x 1 .. N x 9 and the ball picture "basketballN.png"
    const char* levelBadge;
    int revealMs;  // how long a revealed card's face takes to grow to full height
};

extern const LessonRow kLessonRows[9];

class BasketballLesson : public frame::FrameScene, public std::enable_shared_from_this<BasketballLesson> {
public:
    // The module's set-up.
    BasketballLesson(frame::Frame& frame, CourtWorld& world, const LessonRow& row);

    void create(Node view) override;

    // The goal step: at `goalCounter` 2k (k = 1 to 9) reveals card k, shows the count
    // and, at the ninth, starts the `successSequence`.
    void testcard();

    const Court& court() const { return court_; }
    Court& court() { return court_; }

private:
    void soundStep(int k);
    Node scoreText(int k);

    engine::Engine& engine_;
    const LessonRow& row_;
    Court court_;
    Node view_, passBubble_, ballSign_, levelBadge_, scoreBoard_;
    Node text_;                            // the score text now shown
    std::array<FactCard, 10> factCard_{};  // cards 1 to 9
    std::array<engine::SoundId, 10> voice_{};
    engine::SoundId pass1_ = engine::kNoSound;
};

}  // namespace unit2
