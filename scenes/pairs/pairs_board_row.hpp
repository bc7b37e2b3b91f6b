// The data row of one pairs-board scene. Every pairs scene of the app is the one board
// (pairs_board.hpp) built from one of these rows; a scene that behaves differently from
// its sisters gets a field here, never a copy of the board's code.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace pairs {

// One multiplication fact a × b.
struct Fact {
    int a = 1;
    int b = 1;
    int product() const { return a * b; }
};

// Pair k (1 to 9) is fact k of the row and owns cards 2k − 1 and 2k.
using FactList = std::array<Fact, 9>;

enum class LayoutMode {
    Fixed,     // slot layout 0 at every build
    Shuffled,  // slot layout 1, 2 or 3, drawn at every build from the clock's whole second
};

enum class CardKind {
    Highlight,  // face-up cards that grow and take a tint when selected; tap sound "PutDown.mp3"
    Flip,       // face-down memory cards turned over by a tap; tap sound "Flip.mp3"
};

enum class FaceRule {
    Twin,   // both cards of a pair show the fact picture "NxK.png"
    Split,  // card 2k − 1 shows "NxKa.png" (the expression), card 2k "Pa.png" (the product)
};

// What a run of `checkPairs` does with a pair it has found already, while the pair's two
// cards still wait for their removal (1900 ms) and may still be selected.
enum class FoundPairRule {
    // The pair's test just fails; the run goes on to the next pairs, and the two cards
    // still count as selected in the mismatch tests (a third card then clears them too).
    SkipPair,
    // Both cards selected ends the run there and then: nothing more is tested.
    StopCheck,
    // The two cards no longer count as selected at all, neither for a pair nor for a
    // mismatch.
    IgnoreCards,
};

// The board's timings in ms, counted from the moment the step that starts them runs.
// Every scene of the app uses the same ones; they are kept together so that a reader
// sees the rhythm of the board in one place.
struct BoardTimings {
    int tapStep = 100;       // a tap's look change, then again to its second pair check
    int lockDelay = 10;      // a found pair to the cards' lock
    int lockLength = 1800;   // the lock to the unlock (and the flash)
    int flashLength = 900;   // the flash shown by each unlock
    int removal = 1900;      // a found pair to its removal with "bomb.mp3"
    int mascotBlast = 1100;  // a reaction picture in the mascot's place
    int mismatchWait = 300;  // a mismatch found to the start of the turn-back
    int mismatchTurn = 100;  // each half of the turn-back
    int success = 3000;      // the ninth pair to the bubble and the pass flag (or the exit)
    int exitSlide = 500;     // the slide into the exit scene
};

struct PairsBoardRow {
    std::string scene;
    FactList facts;
    LayoutMode layoutMode = LayoutMode::Fixed;
    CardKind cardKind = CardKind::Highlight;
    FaceRule faceRule = FaceRule::Twin;
    std::string levelBadge;  // 240 × 140 at (125, 70); empty: no badge
    // The pass flag and the record a win sets follow from the scene's name and the
    // frame's tables (frame/course.hpp); a board with an exit scene sets neither.
    // Review boards load the stream "oo.mp3" first and cheer with it and "oo.png" at
    // success.
    bool reviewCheer = false;
    // A board with an exit scene draws no reaction number, gives the mascot no reaction,
    // loads no "pass1.mp3", has no pass bubble and leaves by itself into this scene 3000 ms
    // after the ninth pair. Empty: the board never leaves by itself.
    std::string exitScene;
    // Loading the scene's module stops every sound still playing (the first games of a
    // table do; most later games let the sound of the game before play on).
    bool stopsSoundOnLoad = true;
    FoundPairRule foundPairRule = FoundPairRule::IgnoreCards;
    // A selected highlight card takes the fill tint (255, 99, 71); one board shows its
    // selected cards in their own colours.
    bool tintSelected = true;
    BoardTimings timings;
    // The release list is not here: the frame holds one fixed list per scene name, for
    // the pairs scenes as for every other.

    // What the steps that come due after the scene's release still do. Always: the
    // mascot's reaction, the pass flag and the record; never: the released pictures.
    // Once released, the board's flags, found pairs and count still follow its pending
    // steps, and a check that a late tap step runs can still find a pair: it is spoken
    // and counted, and a late ninth pair still passes the scene.
    bool releasedBoardPlaysOn = false;
    // Once released, the board's pending steps play none of its sounds and show no
    // flash.
    bool releasedBoardSilent = false;
};

// The nine facts N × 1 to N × 9 of table N.
FactList tableFacts(int n);

// Appends the rows of unit 3's tables 2 to 9 and of reviews 3 and 4.
void addUnit3TableRows(std::vector<PairsBoardRow>& rows);
// A unit-3 review: nine mixed facts as expression and product cards, shuffled, cheering at
// success; `releasedBoardSilent` as the row field says.
PairsBoardRow reviewRow(const std::string& scene, const FactList& facts, bool releasedBoardSilent);
// Appends the special unit's rows (memory_unit_rows.cpp).
void addSpecialUnitRows(std::vector<PairsBoardRow>& rows);

// The rows of every pairs scene of the app, in registration order.
const std::vector<PairsBoardRow>& pairsBoardRows();
// The row of `scene`, or null.
const PairsBoardRow* findPairsBoardRow(const std::string& scene);

}  // namespace pairs
