/*
 * Runs a times-table lesson on the court, from the first goal to the pass. `create` builds the
 * court and nine covered cards, then hands the court a goal callback. From there the court's
 * `goalCounter` drives everything: `testcard` turns an even count into a card number, and the end
 * of that card's reveal leads to `soundStep`, which plays the voice. The court must be built
 * before its goal handler is installed.
 */
#include "scenes/unit2/lesson.hpp"

#include "frame/win_steps.hpp"
#include "scenes/unit2/register.hpp"
#include "scenes/unit2/score_text.hpp"

namespace unit2 {

namespace {

constexpr engine::TimeMs kBubbleMs = 3000;
constexpr engine::TimeMs kPassMs = 5000;

std::string fact(int n, int k) { return std::to_string(n) + "x" + std::to_string(k); }

}  // namespace

BasketballLesson::BasketballLesson(frame::Frame& frame, CourtWorld& world, const LessonRow& row)
    : FrameScene(frame, row.scene),
      engine_(frame.engine()),
      row_(row),
      court_(frame.engine(), world, CourtVariant::Lesson) {}

void BasketballLesson::create(Node view) {
    auto& display = engine_.display;
    view_ = view;
    passBubble_ = frame_.makePassBubble(view);
    pass1_ = engine_.audio.load("pass1.mp3", engine::SoundKind::Sound);

    const std::string ball = "basketball" + std::to_string(row_.table) + ".png";
    // Drawn under the court's background: it shows only where the background is clear.
    ballSign_ = display.newImage(view, ball, 1240, 70);
    ballSign_.setScale(kCourtScale, kCourtScale);

    court_.build(view, row_.table);

    for (int k = 1; k <= 9; ++k) {
        // Each card stands in a group of its own, its pictures at the group's origin.
        Node group = display.newGroup(view);
        const engine::Point place = factCardPlace(k);
        group.setPos(place.x, place.y);
        // Cards and voices are indexed by k itself, so slot 0 of both arrays stays unused.
        factCard_[static_cast<std::size_t>(k)] = makeFactCard(display, group, fact(row_.table, k) + ".png", {0, 0});
        voice_[static_cast<std::size_t>(k)] =
            engine_.audio.load(fact(row_.table, k) + ".mp3", engine::SoundKind::Stream);
    }
    levelBadge_ = display.newImage(view, row_.levelBadge, 140, 70, 280, 140);

    // The counted name is the same in every lesson; only the picture digit follows the table. The
    // court keeps these callbacks and is itself a member, so capturing a shared pointer here would
    // keep the lesson alive for ever.
    court_.installGoalHandler([] { return std::string("basketball1"); }, [this] { testcard(); });
}

Node BasketballLesson::scoreText(int k) { return makeScoreText(engine_.display, view_, goalCountText(k), 30); }

void BasketballLesson::testcard() {
    const int counter = court_.goalCounter;
    // Even counts are goals: 2 is the first and 18 the ninth. Odd counts and anything past 18
    // change nothing.
    if (counter % 2 != 0 || counter < 2 || counter > 18) return;
    const int k = counter / 2;
    if (k == 1) {
        scoreBoard_ = engine_.display.newImage(view_, "unit.png", 140, 200, 260, 120);
        scoreBoard_.toFront();
    } else {
        text_.hide();  // hidden texts stay in the view
    }
    if (k == 9)
        frame::scheduleWinSteps(frame_, passBubble_, pass1_, static_cast<int>(kBubbleMs), static_cast<int>(kPassMs),
                                name());
    text_ = scoreText(k);
    // The shared pointer keeps the lesson alive until the card has grown and its voice is started.
    revealFactCard(engine_, factCard_[static_cast<std::size_t>(k)], row_.revealMs,
                   [self = shared_from_this(), k] { self->soundStep(k); });
}

// `sound1` .. `sound9`: the fact's voice; the ninth also raises the floor flap.
void BasketballLesson::soundStep(int k) {
    engine_.audio.play(voice_[static_cast<std::size_t>(k)]);
    if (k == 9) court_.turnFloorFlap();
}

void registerLessons(frame::Frame& frame, const std::shared_ptr<CourtWorld>& world) {
    for (const LessonRow& row : kLessonRows) {
        // `row` may be held by reference because the table has static storage; `world` is copied
        // to share its ownership.
        frame.addScene(row.scene, true,
                       [&frame, world, &row] { return std::make_shared<BasketballLesson>(frame, *world, row); });
    }
}

}  // namespace unit2
