// What the selected cards mean: found pairs with their timed reactions, mismatches turned
// back, and the board's success.
#include "scenes/pairs/pairs_board.hpp"

namespace pairs {

bool PairsBoard::countsAsSelected(int i) const {
    const auto k = static_cast<std::size_t>(pairOf(i));
    // A removed pair's cards never count, whatever their flag says: a tap made just before
    // the removal sets the flag of a hidden card 100 ms later, and such a card must not
    // hold up every later pair.
    if (removed_[k]) return false;
    if (found_[k] && row_.foundPairRule == FoundPairRule::IgnoreCards) return false;
    return cards_[static_cast<std::size_t>(i)].selected;
}

void PairsBoard::checkPairs() {
    if (!stateLive()) return;
    // The reaction number is drawn at every run, from the clock's whole second, so runs
    // within one second draw the same picture. A board that leaves by itself gives no
    // reaction and draws nothing.
    int r = 0;
    if (row_.exitScene.empty()) {
        engine().random.seedFromClock();
        r = engine().random.uniform(5);
    }
    for (int k = 1; k <= kPairs; ++k) {
        if (!countsAsSelected(2 * k - 1) || !countsAsSelected(2 * k)) continue;
        if (!found_[static_cast<std::size_t>(k)]) {
            matchSequence(k, r);
            return;
        }
        if (row_.foundPairRule == FoundPairRule::StopCheck) return;
    }
    for (int c = 1; c <= kCards; ++c) {
        if (!countsAsSelected(c)) continue;
        for (int x = 1; x <= kCards; ++x) {
            if (x == c || x == partnerOf(c) || !countsAsSelected(x)) continue;
            clearSelection(c);
            return;
        }
    }
}

void PairsBoard::matchSequence(int k, int r) {
    found_[static_cast<std::size_t>(k)] = true;
    auto self = shared_from_this();
    const BoardTimings& t = row_.timings;
    engine().after(t.removal, [self, k, r] { self->removePair(k, r); });
    engine().after(t.lockDelay, [self] { self->lockCards(); });
    playSound(voices_[static_cast<std::size_t>(k)]);
    ++pairsCleared_;
    if (pairsCleared_ == kPairs) successSequence();
}

// The lock keeps no count: each one schedules its own unlock, and the first unlock turns
// the taps on again.
void PairsBoard::lockCards() {
    if (alive()) tapHandlersOff();
    auto self = shared_from_this();
    engine().after(row_.timings.lockLength, [self] { self->unlockCards(); });
}

void PairsBoard::unlockCards() {
    if (alive()) tapHandlersOn();
    if (!alive() && row_.releasedBoardSilent) return;
    // The flash lies outside the view, so it still shows over whatever scene is on screen.
    engine::Node flash = bombFlash_;
    flash.show();
    engine().tween(flash,
                   {.yScale = 1.0, .ms = row_.timings.flashLength, .onComplete = [flash]() mutable { flash.hide(); }});
}

void PairsBoard::removePair(int k, int r) {
    if (stateLive()) {
        for (int i : {2 * k - 1, 2 * k}) {
            card(i).group.hide();
            card(i).selected = false;
        }
        removed_[static_cast<std::size_t>(k)] = true;
    }
    playSound(bombSound_);
    if (row_.exitScene.empty()) mascotBlast(r);
}

void PairsBoard::mascotBlast(int r) {
    frame::Frame& f = frame_;
    engine::Display& d = engine().display;
    f.stage().giraffeAnimation.hide();
    engine::Node picture = d.newImage(d.stage(), "giraffebomb" + std::to_string(r) + ".png", frame::kLessonPoseX,
                                      frame::kLessonPoseY, 280, 600);
    picture.setScale(frame::kLessonPoseXScale, frame::kLessonPoseYScale).setName("giraffebomb");
    f.stage().giraffebomb = picture;
    // Each reaction hides its own picture: with two finds close together `giraffebomb`
    // already holds the later one when the first reaction ends.
    engine().after(row_.timings.mascotBlast, [&f, picture]() mutable {
        f.stage().giraffeAnimation.show();
        picture.hide();
    });
}

// Turns back every card but c's partner, 300 ms after the check and a 100 ms turn later.
// It does not lock the cards and cancels nothing: a card selected during the wait is
// turned back too.
void PairsBoard::clearSelection(int c) {
    auto self = shared_from_this();
    const int spared = partnerOf(c);
    engine().after(row_.timings.mismatchWait, [self, spared] {
        if (!self->stateLive()) return;
        const bool flip = self->row_.cardKind == CardKind::Flip;
        // The 17 turns end together; the first to end resets the cards, the rest would
        // change nothing more.
        auto done = std::make_shared<bool>(false);
        for (int i = 1; i <= kCards; ++i) {
            if (i == spared) continue;
            engine::TweenDef turn{.ms = self->row_.timings.mismatchTurn, .onComplete = [self, spared, done] {
                                      if (*done) return;
                                      *done = true;
                                      self->resetCards(spared);
                                  }};
            if (flip) turn.yScale = 0.1;
            self->engine().tween(self->card(i).first, std::move(turn));
        }
    });
}

void PairsBoard::resetCards(int spared) {
    if (!stateLive()) return;
    for (int i = 1; i <= kCards; ++i) {
        if (i == spared) continue;
        Card& c = card(i);
        c.first.hide();
        c.second.show();
        c.selected = false;
        engine().tween(c.second, {.yScale = 1.0, .ms = row_.timings.mismatchTurn});
    }
}

void PairsBoard::successSequence() {
    auto self = shared_from_this();
    const BoardTimings& t = row_.timings;
    if (!row_.exitScene.empty()) {
        engine().after(t.success, [self] {
            self->engine().scenes.enter(self->row_.exitScene,
                                        {engine::TransitionKind::SlideFromLeft, self->row_.timings.exitSlide});
        });
        return;
    }
    engine().after(t.success, [self] {
        self->passBubble_.show().toFront();
        self->playSound(self->passSound_);
        if (!self->row_.reviewCheer) return;
        self->playSound(self->cheerSound_);
        if (self->alive()) {
            engine::Display& d = self->engine().display;
            self->cheer_ = d.newImage(self->view_, "oo.png", 800, 400, 750, 750).setName("reviewCheer");
            self->cheer_.toFront();
        }
    });
    engine().after(t.success, [self] { self->frame_.passScene(self->row_.scene); });
}

// A released board that goes silent keeps its late steps from sounding over the scene
// the child has moved on to.
void PairsBoard::playSound(engine::SoundId sound) {
    if (!alive() && row_.releasedBoardSilent) return;
    engine().audio.play(sound);
}

}  // namespace pairs
