// Building the board and the cards' taps.
#include "scenes/pairs/pairs_board.hpp"

namespace pairs {

namespace {

constexpr double kCardWidth = 350, kCardHeight = 100;
// The selected look of a highlight card: 392 × 150 about its centre, tinted kSelectedTint.
constexpr double kSelectedXScale = 1.12, kSelectedYScale = 1.5;
// A flip card's hidden side rests squashed, so the side a turn shows grows from here.
constexpr double kFlatYScale = 0.1;

std::string factName(const Fact& f) { return std::to_string(f.a) + "x" + std::to_string(f.b); }

}  // namespace

std::string faceFile(const PairsBoardRow& row, int card) {
    const Fact& fact = row.facts.at(static_cast<std::size_t>(pairOf(card) - 1));
    if (row.faceRule == FaceRule::Twin) return factName(fact) + ".png";
    if (card % 2 == 1) return factName(fact) + "a.png";
    return std::to_string(fact.product()) + "a.png";
}

std::string voiceFile(const Fact& fact) { return factName(fact) + ".mp3"; }

PairsBoard::PairsBoard(frame::Frame& frame, const PairsBoardRow& row, engine::Node view)
    : frame_(frame), row_(row), view_(view) {}

std::shared_ptr<PairsBoard> PairsBoard::build(frame::Frame& frame, const PairsBoardRow& row, engine::Node view) {
    auto board = std::make_shared<PairsBoard>(frame, row, view);
    engine::Engine& e = frame.engine();
    engine::Display& d = e.display;
    if (row.reviewCheer) board->cheerSound_ = e.audio.load("oo.mp3", engine::SoundKind::Stream);

    board->pairsCleared_ = 0;
    board->slots_ = drawSlotLayout(row.layoutMode, e.random);
    board->loadSounds();
    for (int i = 1; i <= kCards; ++i) board->card(i).group = d.newGroup(view).setName("card" + std::to_string(i));
    for (int i = 1; i <= kCards; ++i) board->card(i).selected = false;

    // Outside the view: it outlives the board, one more at every build.
    board->bombFlash_ = d.newImage(d.stage(), "bomb.png", 800, 360, 1100, 800);
    board->bombFlash_.hide().setName("bombFlash");

    const bool exits = !row.exitScene.empty();
    if (!exits) board->passSound_ = e.audio.load("pass1.mp3", engine::SoundKind::Sound);
    if (!row.levelBadge.empty())
        board->levelBadge_ = d.newImage(view, row.levelBadge, 125, 70, 240, 140).setName("levelBadge");
    if (!exits) board->passBubble_ = frame.makePassBubble(view).hide().setName("passBubble");

    board->makeCards();
    board->tapHandlersOn();
    return board;
}

void PairsBoard::loadSounds() {
    auto& audio = engine().audio;
    tapSound_ = audio.load(row_.cardKind == CardKind::Flip ? "Flip.mp3" : "PutDown.mp3", engine::SoundKind::Sound);
    bombSound_ = audio.load("bomb.mp3", engine::SoundKind::Sound);
    for (int k = 1; k <= kPairs; ++k)
        voices_.at(static_cast<std::size_t>(k)) =
            audio.load(voiceFile(row_.facts.at(static_cast<std::size_t>(k - 1))), engine::SoundKind::Stream);
}

void PairsBoard::makeCards() {
    engine::Display& d = engine().display;
    for (int i = 1; i <= kCards; ++i) {
        Card& c = card(i);
        const std::string face = faceFile(row_, i);
        if (row_.cardKind == CardKind::Highlight) {
            // Two equal copies of the face; the selected one lies beneath.
            c.first = d.newImage(c.group, face, 0, 0, kCardWidth, kCardHeight).hide().setName("selectedPicture");
            c.second = d.newImage(c.group, face, 0, 0, kCardWidth, kCardHeight).setName("normalPicture");
        } else {
            c.first = d.newImage(c.group, face, 0, 0, kCardWidth, kCardHeight)
                          .setYScale(kFlatYScale)
                          .hide()
                          .setName("cardFace");
            c.second = d.newImage(c.group, "patter.png", 0, 0, kCardWidth, kCardHeight).setName("cardBack");
        }
        c.group.setPos(slots_.lx.at(static_cast<std::size_t>(i)), slots_.ly.at(static_cast<std::size_t>(i)));
    }
}

void PairsBoard::tapHandlersOn() {
    std::weak_ptr<PairsBoard> weak = weak_from_this();
    for (int i = 1; i <= kCards; ++i) {
        card(i).group.setListener([weak, i](const engine::Touch& t) {
            if (t.phase == engine::Phase::Ended) {
                if (auto board = weak.lock()) board->cardTapped(i);
            }
            // A card never claims its touch: the cards beneath and the stage listener
            // hear it too, so a swipe that ends on a card is still a swipe.
            return false;
        });
    }
}

void PairsBoard::tapHandlersOff() {
    for (int i = 1; i <= kCards; ++i) card(i).group.clearListener();
}

void PairsBoard::cardTapped(int i) {
    if (!alive()) return;
    playSound(tapSound_);
    // Sees the flags as they were before this tap.
    checkPairs();
    if (row_.cardKind == CardKind::Highlight)
        highlightTap(i);
    else
        cardFlip(i);
}

// The look changes in one step 100 ms after the tap; taps on one card within those
// 100 ms all read the same flag and make the same change. The card turns from the face it
// shows to the other one: to its selected look (enlarged, tinted where the row says so,
// in front of its sisters), or back to its plain one.
void PairsBoard::highlightTap(int i) {
    auto self = shared_from_this();
    const int step = row_.timings.tapStep;
    const bool select = !card(i).selected;
    const Card& c = card(i);
    engine().tween(select ? c.second : c.first,
                   {.ms = step, .onComplete = [self, i, step, select] {
                        if (!self->stateLive()) return;
                        Card& cc = self->card(i);
                        engine::Node& shown = select ? cc.first : cc.second;
                        (select ? cc.second : cc.first).hide();
                        shown.show();
                        cc.selected = select;
                        if (select) {
                            shown.setScale(kSelectedXScale, kSelectedYScale);
                            if (self->row_.tintSelected) shown.setTint(kSelectedTint);
                        } else {
                            shown.setScale(1, 1);
                        }
                        self->engine().tween(shown, {.ms = step, .onComplete = [self] { self->checkPairs(); }});
                        if (select) cc.group.toFront();
                    }});
}

// One turn of a flip card; its direction is the flag when the turn starts. The swap at
// half time sets the pictures and the flag, so of two overlapping turns the later swap
// decides.
void PairsBoard::cardFlip(int i) {
    auto self = shared_from_this();
    const int step = row_.timings.tapStep;
    Card& c = card(i);
    const bool turnUp = !c.selected;
    engine::Node shrinking = turnUp ? c.second : c.first;
    engine().tween(shrinking, {.yScale = kFlatYScale, .ms = step, .onComplete = [self, i, turnUp, step] {
                                   if (!self->stateLive()) return;
                                   Card& cc = self->card(i);
                                   engine::Node hiding = turnUp ? cc.second : cc.first;
                                   engine::Node showing = turnUp ? cc.first : cc.second;
                                   hiding.hide();
                                   showing.show();
                                   cc.selected = turnUp;
                                   self->engine().tween(showing, {.yScale = 1.0, .ms = step, .onComplete = [self] {
                                                                      self->checkPairs();
                                                                  }});
                               }});
}

}  // namespace pairs
