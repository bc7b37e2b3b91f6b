#include "scenes/unit1/review_board.hpp"

#include "engine/drag_piece.hpp"
#include "frame/mascot.hpp"

namespace unit1 {

namespace {

constexpr double kChickScale = 0.6;
constexpr double kHeldScale = 0.7;
// A group lands on a free table picture when the released picture's centre lies
// strictly within this distance of the table's group point, on both axes.
constexpr double kDropTolerance = 50;
constexpr int kRevealDelayMs = 3000;
constexpr int kCheerMs = 1100;
constexpr int kFailureMs = 5000;
constexpr int kReplayDelayMs = 100;
// After a failure the replay button and its prompt stand 50 points lower.
constexpr double kReplayButtonFailedY = 485, kReviewPromptFailedY = 480;

}  // namespace

void ReviewBoard::create(Node view) {
    view_ = view;
    auto& display = engine_.display;
    auto& audio = engine_.audio;

    wrongSound_ = audio.load("xx.mp3", SoundKind::Stream);
    rightSound_ = audio.load("oo.mp3", SoundKind::Stream);
    putDownSound_ = audio.load("PutDown.mp3", SoundKind::Sound);
    passSound_ = audio.load("pass1.mp3", SoundKind::Sound);

    makeLevelBadge(display, view, "bigunit11end.png");
    makeTablePictures(display, view);

    makeHeaderPicture(display, view, "multip.png", kTimesSignX);
    makeHeaderPicture(display, view, "equal.png", kEqualsSignX);
    makeHeaderPicture(display, view, productPicture(row_.product()), kHeaderProductX);
    makePaperCards(display, view);
    makeHeaderPicture(display, view, digitPicture(row_.factor), kHeaderFactorX);
    makeHeaderPicture(display, view, digitPicture(row_.groupCount), kHeaderCountX);

    // The first group picture is the one-chick picture of the table-1 lesson.
    dragChick_ = makeDragChick(11, kChickHome.x, kChickHome.y);

    if (row_.introBubble) introBubble_ = makeTalkBubble(engine_, view, "talk11.png", {800, 440}, 1.3, 10000);
    passBubble_ = frame_.makePassBubble(view).hide();

    reviewPrompt_ = display.newImage(view, "talk11end.png", 150, 430);
    reviewPrompt_.setScale(1.2, 0.9).hide();
    confirmPlate_ = display.newImage(view, "unit.png", 145, 200, 140, 130).hide();

    replayButton_ = display.newButton(view, {.normal = "replay1.png",
                                             .pressed = "replay2.png",
                                             .x = 150,
                                             .y = 435,
                                             .width = 150,
                                             .height = 100,
                                             .onEvent = [this](const engine::Touch& t) { Button12Pressed(t); }});
    replayButton_.setScale(0.7, 0.7).hide();

    confirmButton_ = display.newButton(view, {.normal = "asure1.png",
                                              .pressed = "asure2.png",
                                              .x = 145,
                                              .y = 185,
                                              .width = 160,
                                              .height = 114,
                                              .onEvent = [this](const engine::Touch& t) { Button11Pressed(t); }});
    confirmButton_.setScale(0.7, 0.7).hide();

    // The reveal acts on this build's controls only: once the view is gone the handles
    // do nothing.
    engine_.after(kRevealDelayMs, [controls = std::array<Node, 4>{confirmButton_, replayButton_, reviewPrompt_,
                                                                  confirmPlate_}]() mutable {
        for (Node& c : controls) c.show();
    });
}

Node ReviewBoard::makeDragChick(int digits, double x, double y) {
    Node chick = engine_.display.newImage(view_, chickPicture(digits), x, y);
    chick.setScale(kChickScale, kChickScale);
    // The held picture claims every phase of its touch, so a drag never counts as a swipe.
    engine::makeDragPiece(engine_, chick,
                          {.grabbed = [chick](const engine::Touch&) mutable { chick.setScale(kHeldScale, kHeldScale); },
                           .moved = [this](const engine::Touch&) { introBubble_.hide(); },
                           .released = [this, chick](const engine::Touch& t, bool tap) { released(chick, t, tap); }});
    return chick;
}

void ReviewBoard::released(Node chick, const engine::Touch& t, bool tap) {
    if (tap) {
        // A tap picks the next group size: the tapped picture gives way to a new one
        // where the finger lifted, and the old one is still tested where it lies.
        groupSize_ = groupSize_ % 9 + 1;
        chick.hide();
        engine_.audio.play(putDownSound_);
        dragChick_ = makeDragChick(groupSize_, t.x, t.y);
        engine::keepWhollyInside(dragChick_, engine_.input.pullStripTop());
        checkPosition(chick);
    } else {
        chick.setScale(kChickScale, kChickScale);
        checkPosition(chick);
    }
}

void ReviewBoard::checkPosition(Node released) {
    for (int k = 1; k <= 9; ++k) {
        const Point g = groupPoint(k);
        if (within(released, g, kDropTolerance) && !slotFilled_[k]) {
            auto& display = engine_.display;
            engine_.audio.play(putDownSound_);
            display.newImage(view_, chickPicture(groupSize_), g.x, g.y).setScale(kPlacedGroupScale, kPlacedGroupScale);
            if (groupSize_ == row_.factor)
                ++rightGroups_;
            else
                ++wrongGroups_;
            dragChick_.setPos(kChickHome.x, kChickHome.y).setScale(kChickScale, kChickScale);
            const Point l = countLabelPoint(k);
            display.newImage(view_, digitPicture(fillOrder_), l.x, l.y).setScale(kCountLabelScale, kCountLabelScale);
            ++fillOrder_;
            slotFilled_[k] = true;
            return;
        }
    }
}

// The confirm handler: acts once, when a touch on the button ends. A second finger
// that pressed it too still hears its end after the verdict has hidden the button.
void ReviewBoard::Button11Pressed(const engine::Touch& t) {
    if (t.phase != Phase::Ended || !confirmButton_.visible()) return;
    if (rightGroups_ == row_.groupCount && wrongGroups_ == 0)
        successSequence();
    else
        failureSequence();
}

// The replay handler: the sound when the touch begins, the replay 100 ms after it ends.
void ReviewBoard::Button12Pressed(const engine::Touch& t) {
    if (t.phase == Phase::Began) {
        engine_.audio.play(putDownSound_);
        return;
    }
    if (t.phase != Phase::Ended || replayAsked_) return;
    replayAsked_ = true;
    // The replay step enters the bounce scene whatever scene is on screen by then; the
    // bounce brings this exercise back built afresh.
    engine_.after(kReplayDelayMs, [&frame = frame_, bounce = std::string(row_.replayBounce)] {
        frame.engine().scenes.enter(bounce, engine::kNoTransition);
        frame::endReaction(frame, &frame::StageLayer::giraffefailure);
    });
}

void ReviewBoard::successSequence() {
    auto& audio = engine_.audio;
    passBubble_.show();
    audio.play(rightSound_);
    engine_.display.newImage(view_, "oo.png", 800, 400, 750, 750).toFront();
    frame_.passScene(name());
    for (Node* n : {&dragChick_, &confirmButton_, &replayButton_, &reviewPrompt_, &confirmPlate_}) n->hide();
    frame::showReaction(frame_, &frame::StageLayer::giraffe11end, kCheerMs);
    audio.play(passSound_);
}

void ReviewBoard::failureSequence() {
    engine_.audio.play(wrongSound_);
    frame::showReaction(frame_, &frame::StageLayer::giraffefailure, kFailureMs);
    replayButton_.setY(kReplayButtonFailedY);
    reviewPrompt_.setY(kReviewPromptFailedY);
    confirmButton_.hide();
    confirmPlate_.hide();
    engine_.display.newImage(view_, "failure.png", 800, 400, 850, 650).toFront();
    dragChick_.hide();
}

}  // namespace unit1
