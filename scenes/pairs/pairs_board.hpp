// The pairs board (`pairsBoard`): eighteen cards in nine pairs on a 3 × 6 grid, built
// from one `PairsBoardRow` into a scene's view. The child selects cards (or turns them
// face up); two partners selected are a found pair, spoken, flashed and removed while the
// mascot gives way to a reaction picture; two cards of different pairs are turned back;
// the ninth pair wins the board.
//
// Nothing the board schedules is ever cancelled. Each step holds the board alive until it
// has run, and a step that comes due after the scene was released leaves the released
// board alone (its cards, flags and counter) while its sounds, the stage pictures, the
// mascot, the pass flag and the record still act.
#pragma once

#include <array>
#include <memory>

#include "frame/frame.hpp"
#include "scenes/pairs/pairs_board_row.hpp"
#include "scenes/pairs/slot_layouts.hpp"

namespace pairs {

// The tint (255, 99, 71) of a selected highlight card, on the boards that tint it; a found
// pair keeps it until the pair is removed.
inline constexpr engine::Color kSelectedTint{1, 0.38823529411764707, 0.2784313725490196};

// Card c's partner: the other card of its pair.
inline int partnerOf(int card) { return card % 2 == 1 ? card + 1 : card - 1; }
inline int pairOf(int card) { return (card + 1) / 2; }

// Picture files of a card and the voice of a pair, by the row's face rule.
std::string faceFile(const PairsBoardRow& row, int card);
std::string voiceFile(const Fact& fact);

class PairsBoard : public std::enable_shared_from_this<PairsBoard> {
public:
    // Builds the whole board into `view` (the scene's create step).
    static std::shared_ptr<PairsBoard> build(frame::Frame& frame, const PairsBoardRow& row, engine::Node view);

    PairsBoard(frame::Frame& frame, const PairsBoardRow& row, engine::Node view);

    const PairsBoardRow& row() const { return row_; }
    int layoutNumber() const { return slots_.layout; }
    int pairsCleared() const { return pairsCleared_; }
    bool cardSelected(int card) const { return cards_.at(static_cast<std::size_t>(card)).selected; }
    bool pairFound(int k) const { return found_.at(static_cast<std::size_t>(k)); }
    bool pairRemoved(int k) const { return removed_.at(static_cast<std::size_t>(k)); }
    engine::Node cardGroup(int card) const { return cards_.at(static_cast<std::size_t>(card)).group; }
    // `selectedPicture` of a highlight card, `cardFace` of a flip card.
    engine::Node firstPicture(int card) const { return cards_.at(static_cast<std::size_t>(card)).first; }
    // `normalPicture` of a highlight card, `cardBack` of a flip card.
    engine::Node secondPicture(int card) const { return cards_.at(static_cast<std::size_t>(card)).second; }
    engine::Node bombFlash() const { return bombFlash_; }
    engine::Node passBubble() const { return passBubble_; }
    engine::Node levelBadge() const { return levelBadge_; }
    engine::Node cheerPicture() const { return cheer_; }
    // The board's own objects exist until its scene is released.
    bool alive() const { return view_.alive(); }
    // Whether the pending steps still keep the board's flags, found pairs and count.
    bool stateLive() const { return alive() || row_.releasedBoardPlaysOn; }

    // The pair checker, run by every tap at once and again when the tap's change ends.
    void checkPairs();

private:
    struct Card {
        engine::Node group;
        engine::Node first;
        engine::Node second;
        bool selected = false;  // `cardSelected`
    };

    void loadSounds();
    void makeCards();
    void tapHandlersOn();
    void tapHandlersOff();
    void cardTapped(int card);
    void highlightTap(int card);
    void cardFlip(int card);
    bool countsAsSelected(int card) const;

    void matchSequence(int k, int r);
    void lockCards();
    void unlockCards();
    void removePair(int k, int r);
    void mascotBlast(int r);
    void clearSelection(int card);
    void resetCards(int spared);
    void successSequence();
    void playSound(engine::SoundId sound);

    Card& card(int i) { return cards_.at(static_cast<std::size_t>(i)); }
    engine::Engine& engine() { return frame_.engine(); }

    frame::Frame& frame_;
    const PairsBoardRow& row_;
    engine::Node view_;
    CardSlots slots_;
    int pairsCleared_ = 0;
    std::array<Card, kCards + 1> cards_{};
    std::array<bool, kPairs + 1> found_{};    // from the run that finds the pair
    std::array<bool, kPairs + 1> removed_{};  // from its removal step on
    engine::Node bombFlash_;
    engine::Node levelBadge_;
    engine::Node passBubble_;
    engine::Node cheer_;

    engine::SoundId tapSound_ = engine::kNoSound;
    engine::SoundId bombSound_ = engine::kNoSound;
    engine::SoundId passSound_ = engine::kNoSound;
    engine::SoundId cheerSound_ = engine::kNoSound;
    std::array<engine::SoundId, kPairs + 1> voices_{};
};

}  // namespace pairs
