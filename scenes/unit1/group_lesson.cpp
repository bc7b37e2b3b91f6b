/*
 * Runs a lesson on one multiplication table, in which the child drags a chick picture onto nine
 * table pictures in order. create builds every picture the steps will need, most of them hidden,
 * and loads the sounds. Each release of the chick goes to checkPosition, which passes a drop on
 * the current table picture to runStep. That step reveals the placed group and its label, rewrites
 * the sum, flips the header's digits and moves the arrow on. `dropStep_` links the drops: it names
 * the one picture that accepts the next drop and advances at the end of a step. The ninth step
 * schedules the win instead.
 */
#include "scenes/unit1/group_lesson.hpp"

#include "engine/drag_piece.hpp"
#include "frame/win_steps.hpp"

namespace unit1 {

namespace {

// A drop is accepted when the chick's centre lies strictly within this distance of the
// current table picture's centre, on both axes.
constexpr double kDropTolerance = 120;
constexpr double kHeldScale = 0.9;
constexpr int kVoiceDelayMs = 1000;
constexpr int kBubbleDelayMs = 3000;
constexpr int kPassDelayMs = 5000;
constexpr int kFlipMs = 200;
constexpr double kSqueezedYScale = 0.1;

// The arrow stands up and to the left of the table picture it points at.
Point arrowPoint(int k) { return {tableGrid[k].x - 150, tableGrid[k].y - 60}; }

}  // namespace

// The later steps mostly show, hide and move what is made here, so a node has to be stored under
// its step number for runStep to find it.
void GroupLesson::create(Node view) {
    view_ = view;
    auto& display = engine_.display;
    auto& audio = engine_.audio;
    const int n = row_.table;

    putDownSound_ = audio.load("PutDown.mp3", SoundKind::Sound);
    magicSound_ = audio.load("Magic.mp3", SoundKind::Sound);
    passSound_ = audio.load("pass1.mp3", SoundKind::Sound);

    makeLevelBadge(display, view, "bigunit1" + std::to_string(n) + ".png");
    // The first drop must land on table picture 1; the arrow below starts there too.
    dropStep_ = 1;

    makeTablePictures(display, view);

    const Point arrow = arrowPoint(1);
    stepArrow_ = display.newImage(view, "arrow.png", arrow.x, arrow.y);
    stepArrow_.setScale(1.5, 1.3).setRotation(-45);

    // All header pictures are made through this, and the header first reads 0 × 0 = 0. The
    // pictures of one position lie on the same spot, so only one of them should be visible at a
    // time.
    auto headerPicture = [&](const std::string& file, double x, bool shown) {
        Node p = makeHeaderPicture(display, view, file, x);
        p.setVisible(shown);
        return p;
    };
    headerPicture("multip.png", kTimesSignX, true);
    headerPicture("equal.png", kEqualsSignX, true);
    headerProduct_[0] = headerPicture(productPicture(0), kHeaderProductX, true);
    // For table 3, index 4 holds the picture of 12. Index 0 is the opening zero, so step 1 can
    // flip from k − 1 like the others.
    for (int k = 1; k <= 9; ++k) headerProduct_[k] = headerPicture(productPicture(k * n), kHeaderProductX, false);

    makePaperCards(display, view);

    headerFactor_[0] = headerPicture(digitPicture(0), kHeaderFactorX, true);
    headerCount_[0] = headerPicture(digitPicture(0), kHeaderCountX, true);
    // Both branches make the same two hidden pictures; the row decides only which is created
    // first.
    if (row_.countOneBeforeFactor) {
        headerCount_[1] = headerPicture(digitPicture(1), kHeaderCountX, false);
        headerFactor_[1] = headerPicture(digitPicture(n), kHeaderFactorX, false);
    } else {
        headerFactor_[1] = headerPicture(digitPicture(n), kHeaderFactorX, false);
        headerCount_[1] = headerPicture(digitPicture(1), kHeaderCountX, false);
    }
    // Starts at 2 because the count's 1 was made above. The factor needs no more pictures: it
    // stays the table's number after step 1.
    for (int k = 2; k <= 9; ++k) headerCount_[k] = headerPicture(digitPicture(k), kHeaderCountX, false);

    for (int k = 1; k <= 9; ++k) {
        const Point p = countLabelPoint(k);
        countLabel_[k] = display.newImage(view, digitPicture(k), p.x, p.y);
        countLabel_[k].setScale(kCountLabelScale, kCountLabelScale).hide();
    }

    // Step 4 of table 3 gets "3x4.mp3".
    for (int k = 1; k <= 9; ++k)
        factVoice_[k] = audio.load(std::to_string(n) + "x" + std::to_string(k) + ".mp3", SoundKind::Stream);

    // Hidden until their step places them on their table picture.
    for (int k = 1; k <= 9; ++k) stepGroup_[k] = display.newImage(view, chickPicture(n * 10 + k), 1270, 70).hide();

    // Takes the same picture number as the first placed group, 31 for table 3, and keeps that
    // picture for all nine drops.
    dragChick_ = display.newImage(view, chickPicture(n * 10 + 1), row_.home.x, row_.home.y);
    dragChick_.setScale(row_.homeScale, row_.homeScale);
    // The held chick claims every phase of its touch; a tap, a cancelled touch and the
    // end of a drag all run the drop test.
    engine::makeDragPiece(engine_, dragChick_,
                          {.grabbed = [this](const engine::Touch&) { dragChick_.setScale(kHeldScale, kHeldScale); },
                           .moved = [this](const engine::Touch&) { hintBubble_.hide(); },
                           .released =
                               [this](const engine::Touch&, bool) {
                                   // A drop that misses changes nothing further: only an accepted
                                   // one sends the chick home and back to its home scale.
                                   dragChick_.setScale(kHeldScale, kHeldScale);
                                   checkPosition(dragChick_);
                               }});

    // Made only for rows that ask for it. It would hide 7.7 s after creation, but moving the chick
    // hides it sooner.
    if (row_.hintBubble) hintBubble_ = makeTalkBubble(engine_, view, "talk12.png", {660, 450}, 1.2, 6000);
    passBubble_ = frame_.makePassBubble(view).hide();
}

void GroupLesson::checkPosition(Node chick) {
    for (int k = 1; k <= 9; ++k) {
        // Being near a table picture is not enough: with `dropStep_` at 3, a drop on picture 5 is
        // ignored, as is one on picture 2, already done.
        if (within(chick, tableGrid[k], kDropTolerance) && dropStep_ == k) {
            runStep(k);
            return;
        }
    }
}

// Expects k to equal `dropStep_`, from 1 to 9. The whole step runs at once, except for the voice,
// the header flips and the win steps, which finish later.
void GroupLesson::runStep(int k) {
    auto& audio = engine_.audio;
    // The fact is spoken one second after the put-down sound, although it is scheduled first. The
    // step copies the sound's id and does not touch the lesson itself.
    engine_.after(kVoiceDelayMs, [&audio, voice = factVoice_[k]] { audio.play(voice); });
    audio.play(putDownSound_);

    if (k < 9) {
        dragChick_.setPos(row_.home.x, row_.home.y).setScale(row_.homeScale, row_.homeScale);
    } else {
        // The last drop ends the lesson: the chick goes for good, where it was dropped.
        dragChick_.hide();
    }

    const Point g = groupPoint(k);
    stepGroup_[k].setPos(g.x, g.y).setScale(kPlacedGroupScale, kPlacedGroupScale).show();

    // Both delays are handed over at the ninth drop, so the bubble and the pass leave room for the
    // last voice to start at 1000 ms.
    if (k == 9) {
        frame::scheduleWinSteps(frame_, passBubble_, passSound_, kBubbleDelayMs, kPassDelayMs, name());
    }

    countLabel_[k].show();

    if (k < 9) {
        // The arrow moves to the picture that accepts the next drop; after the ninth there is
        // none, so it is hidden.
        const Point a = arrowPoint(k + 1);
        stepArrow_.setPos(a.x, a.y);
    } else {
        stepArrow_.hide();
    }

    writeSum(k);

    // The first step replaces both opening zeros, factor and count. Later steps flip only the
    // count: in table 3, step 4 turns the count from 3 to 4 and, below, the product from 9 to 12.
    if (k == 1) {
        flipPicture(headerFactor_[0], headerFactor_[1], false);
        flipPicture(headerCount_[0], headerCount_[1], true);
    } else {
        flipPicture(headerCount_[k - 1], headerCount_[k], false);
    }
    flipPicture(headerProduct_[k - 1], headerProduct_[k], true);

    // Comes last and stops at 9, which keeps the step number within the grid and the step arrays.
    if (k < 9) ++dropStep_;
}

void GroupLesson::writeSum(int k) {
    auto& display = engine_.display;
    // The unit picture and the plus picture are made once, with the first sum. From step 2 on
    // there is an earlier text to hide, since every step creates a new one.
    if (k == 1) {
        display.newImage(view_, "unit.png", 145, 210, 280, 150);
    } else {
        text_.hide();
    }
    // The font size depends on the step, and the scale below stretches the text to 2.5 times its
    // height.
    text_ = display.newText(view_, engine::TextDef{sumText(row_.table, k), 150, 210, sumTextSize(k), {1, 0, 0}});
    text_.setScale(1, 2.5);
    if (k == 1) display.newImage(view_, "pluspic.png", 150, 160, 100, 40);
}

// Squeezes the old picture to a tenth of its height, then shows the new one in its place.
void GroupLesson::flipPicture(Node oldPicture, Node newPicture, bool withSound) {
    engine::TweenDef squeeze;
    squeeze.yScale = kSqueezedYScale;
    squeeze.ms = kFlipMs;
    // The swap waits for the end of the squeeze, 200 ms on. Nodes, sound id and the row's setting
    // are copied in because this call has long returned by then.
    squeeze.onComplete = [&engine = engine_, oldPicture, newPicture, withSound, magic = magicSound_,
                          regrow = row_.flipRegrows]() mutable {
        // The old picture stays squeezed while hidden; steps only go forward, so it is not shown
        // again.
        oldPicture.hide();
        newPicture.show();
        if (withSound) engine.audio.play(magic);
        if (regrow) {
            engine::TweenDef grow;
            grow.yScale = kHeaderScale;
            grow.ms = kFlipMs;
            engine.tween(newPicture, grow);
        } else {
            newPicture.setScale(kHeaderScale, kHeaderScale);
        }
    };
    engine_.tween(oldPicture, squeeze);
}

}  // namespace unit1
