// Winning a board: the bubble, the pass flag, the record, the review cheer, and the
// steps that still run after the child has left.
#include "tests/pairs/pairs_fixture.hpp"

namespace pairs_test {
namespace {

// The tests here time the win from the moment the ninth pair's voice plays, which is when that
// pair is found. Other steps hang on that time, so a missing or repeated voice would shift the
// times they check.
class Success : public PairsFixture {
protected:
    // A record file holding "0" and its number 0, so that a win shows in both.
    void clearRecord(int k) {
        host.documents.write(frame::recordFileName(k), "0");
        // The file and the number held by the frame are set separately, and both are set to 0
        // here, so a pass left by an earlier board can't satisfy the checks on a later win.
        frame.setRecordValue(k, frame::RecordValue{0.0});
    }
    std::string recordFile(int k) { return host.documents.read(frame::recordFileName(k)).text; }
};

TEST_F(Success, TheNinthPairPassesTheBoard3000msLater) {
    struct WinCase {
        const char* scene;
        const char* flag;
        int record;  // 0: the board writes none
        // Voice of the ninth pair's fact. Scenes of one table share it, so only its latest play
        // belongs to the board just solved.
        const char* lastVoice;
    };
    const WinCase kWins[] = {
        {"index71", "pass71ok", 0, "1x9.mp3"},    {"index712", "pass712ok", 0, "1x9.mp3"},
        {"index713", "pass713ok", 31, "1x9.mp3"}, {"index81", "pass81ok", 0, "1x9.mp3"},
        {"index812", "pass812ok", 71, "1x9.mp3"}, {"index86", "pass86ok", 0, "6x9.mp3"},
        {"index862", "pass862ok", 76, "6x9.mp3"}, {"index872", "pass872ok", 77, "7x9.mp3"},
        {"index882", "pass882ok", 78, "8x9.mp3"}, {"index89", "pass89ok", 0, "9x9.mp3"},
        {"index892", "pass892ok", 79, "9x9.mp3"}, {"index82", "pass82ok", 0, "2x9.mp3"},
        {"index822", "pass822ok", 72, "2x9.mp3"}, {"index83", "pass83ok", 0, "3x9.mp3"},
        {"index832", "pass832ok", 73, "3x9.mp3"}, {"index84", "pass84ok", 0, "4x9.mp3"},
        {"index842", "pass842ok", 74, "4x9.mp3"}, {"index85", "pass85ok", 0, "5x9.mp3"},
        {"index852", "pass852ok", 75, "5x9.mp3"},
    };
    for (const WinCase& w : kWins) {
        if (w.record) clearRecord(w.record);
        auto b = enter(w.scene);
        ASSERT_TRUE(b) << w.scene;
        solve(*b);
        // solve() returns 2200 ms after its last tap and the find comes about 200 ms after that
        // tap, so some 2000 ms have gone by and the win at 3000 ms is still ahead.
        const auto ninth = lastPlayed(w.lastVoice);
        // lastPlayed() gives -1 for a voice that never sounded. The times built on it would then
        // lie in the past, where advanceTo() does nothing.
        ASSERT_GE(ninth, 0) << w.scene;
        EXPECT_EQ(b->pairsCleared(), 9) << w.scene;
        // Frames fall every 33 or 34 ms, so 2966 ms is the last frame before the one at 3000 ms.
        // Checking both pins the win to a single frame.
        advanceTo(ninth + 2966);
        EXPECT_FALSE(frame.passFlag(w.flag)) << w.scene;
        EXPECT_FALSE(b->passBubble().visible()) << w.scene;
        advanceTo(ninth + 3000);
        EXPECT_TRUE(frame.passFlag(w.flag)) << w.scene;
        EXPECT_TRUE(b->passBubble().visible()) << w.scene;
        EXPECT_EQ(lastPlayed("pass1.mp3"), ninth + 3000) << w.scene;
        if (w.record) {
            EXPECT_TRUE(frame.record(w.record).passed()) << w.scene;
            EXPECT_EQ(recordFile(w.record), "1") << w.scene;
        }
        for (int i = 1; i <= 18; ++i) EXPECT_FALSE(b->cardGroup(i).visible()) << w.scene << " card " << i;
        frame.clearPassFlag(w.flag);
        // Out to a scene that releases it, so that the next entry builds afresh.
        e().scenes.enter("index0", engine::kNoTransition);
        e().advance(100);
    }
}

TEST_F(Success, GamesWithoutARecordWriteNoFile) {
    clearRecord(31);
    clearRecord(71);
    // These boards share their tables with "index713" and "index812", which write records 31 and
    // 71, so a record written for the wrong game would show in those files.
    for (const char* scene : {"index71", "index712", "index81"}) {
        auto b = enter(scene);
        solve(*b);
        // With the 2000 ms or so already spent in solve(), this reaches about 5500 ms after the
        // ninth find, well past the win.
        e().advance(3500);
        e().scenes.enter("index0", engine::kNoTransition);
        e().advance(100);
    }
    EXPECT_EQ(recordFile(31), "0");
    EXPECT_EQ(recordFile(71), "0");
}

TEST_F(Success, ReviewsCheerWithTheBubble) {
    struct ReviewCase {
        const char* scene;
        const char* flag;
        const char* lastVoice;
    };
    const ReviewCase kReviews[] = {
        {"index713end", "pass713endok", "5x5.mp3"},
        {"index723end", "pass723endok", "2x3.mp3"},
    };
    for (const ReviewCase& r : kReviews) {
        auto b = enter(r.scene);
        ASSERT_TRUE(b) << r.scene;
        // The count carries over from the review before, so the check for an early cheer compares
        // with this value and not with zero.
        const int cheers = played("oo.mp3");
        solve(*b);
        const auto ninth = lastPlayed(r.lastVoice);
        advanceTo(ninth + 2966);
        EXPECT_FALSE(b->cheerPicture()) << r.scene;
        EXPECT_EQ(played("oo.mp3"), cheers) << r.scene;
        advanceTo(ninth + 3000);
        EXPECT_EQ(lastPlayed("oo.mp3"), ninth + 3000) << r.scene;
        EXPECT_EQ(lastPlayed("pass1.mp3"), ninth + 3000) << r.scene;
        EXPECT_TRUE(frame.passFlag(r.flag)) << r.scene;
        engine::Node cheer = b->cheerPicture();
        // The cheer node is empty until the win, so its picture, place and size are read only once
        // it is known to exist.
        ASSERT_TRUE(cheer) << r.scene;
        EXPECT_EQ(cheer.file(), "oo.png");
        EXPECT_EQ(cheer.x(), 800);
        EXPECT_EQ(cheer.y(), 400);
        EXPECT_EQ(cheer.width(), 750);
        EXPECT_TRUE(cheer.visible());
        // In the view, in front of the bubble.
        EXPECT_TRUE(cheer.parent() == e().scenes.viewOf(r.scene)) << r.scene;
        // Each named item of the scene overwrites the name, so the last one visited remains. The
        // check relies on the display walking from back to front.
        std::string front;
        e().display.forEach([&](const engine::DrawItem& item) {
            if (item.owner && *item.owner == r.scene && item.name) front = *item.name;
        });
        EXPECT_EQ(front, "reviewCheer") << r.scene;
        e().scenes.enter("index0", engine::kNoTransition);
        e().advance(100);
    }
}

TEST_F(Success, ReviewsSpeakTheirMixedFacts) {
    auto b = enter("index713end");
    tap(*b, 3);  // 6 × 3
    e().advance(150);
    tap(*b, 4);  // 18
    e().advance(300);
    EXPECT_EQ(played("6x3.mp3"), 1);
    // An expression card with the product of another fact is turned back.
    e().advance(2000);
    // Cards 2k-1 and 2k are partners, so card 1 belongs with card 2 (24) and card 6 with card 5.
    // About 2100 ms have passed since pair 2 was found, so its lock, which would swallow these
    // taps, is over.
    tap(*b, 1);  // 8 × 3
    e().advance(150);
    tap(*b, 6);  // 21
    // The check comes 200 ms after the second tap and the reset 400 ms later, so 700 ms covers
    // both with a few frames to spare.
    e().advance(700);
    EXPECT_FALSE(b->cardSelected(1));
    EXPECT_FALSE(b->cardSelected(6));
    EXPECT_EQ(b->pairsCleared(), 1);
}

// The level board leads away 1 s after a find, and later within 3000 ms of the ninth:
// the board is released, yet its flash, "bomb.mp3", reaction and pass flag still come.
TEST_F(Success, StepsDueAfterLeavingStillActOutsideTheBoard) {
    auto b = enter("index71");
    // Eight pairs are waited out in full, so that only the ninth has steps pending when the board
    // is left.
    for (int k = 1; k <= 8; ++k) {
        tap(*b, 2 * k - 1);
        e().advance(150);
        tap(*b, 2 * k);
        e().advance(2200);
    }
    tap(*b, 17);
    e().advance(150);
    tap(*b, 18);
    // About 1000 ms after the find: the flash (by 1850 ms), the removal (1900 ms) and the win
    // (3000 ms) are all still due.
    e().advance(1200);
    const auto ninth = lastPlayed("1x9.mp3");
    e().scenes.enter("index0", {engine::TransitionKind::Fade, 500});
    // Outlasts the 500 ms fade, so the board is released, yet ends near 1700 ms after the find,
    // before the flash is checked.
    e().advance(700);
    ASSERT_FALSE(b->alive());
    // Counted after eight removals, so one more can only be the ninth pair's.
    const int bombs = played("bomb.mp3");
    advanceTo(ninth + 1850);
    EXPECT_TRUE(b->bombFlash().visible());
    advanceTo(ninth + 1900);
    EXPECT_EQ(played("bomb.mp3"), bombs + 1);
    EXPECT_EQ(shownReactions(), 1);
    EXPECT_FALSE(frame.passFlag("pass71ok"));
    advanceTo(ninth + 3000);
    EXPECT_TRUE(frame.passFlag("pass71ok"));
    EXPECT_EQ(lastPlayed("pass1.mp3"), ninth + 3000);
    EXPECT_EQ(shownReactions(), 0);
    // The late win sets its flag but must not pull the child back from the scene entered
    // meanwhile.
    EXPECT_EQ(e().scenes.current(), "index0");
}

TEST_F(Success, LoadingAGameStopsSoundOnlyWhereItsRowSaysSo) {
    struct StopCase {
        const char* scene;
        bool stops;
    };
    // clang-format off
    const StopCase kStops[] = {
        {"index71", true},      {"index712", false}, {"index713", false}, {"index713end", false},
        {"index723end", false}, {"index81", true},   {"index812", true},  {"index89", true},
        {"index892", true},
        // Unit 3, tables 2 to 9: game A always stops; games B and C from table 5 on.
        {"index72", true},      {"index722", false}, {"index723", false}, {"index73", true},
        {"index732", false},    {"index733", false}, {"index74", true},   {"index742", false},
        {"index743", false},    {"index75", true},   {"index752", true},  {"index753", true},
        {"index76", true},      {"index763", true},  {"index772", true},  {"index783", true},
        {"index79", true},      {"index792", true},  {"index793", true},  {"index733end", false},
        {"index743end", false},
        // Special unit, tables 2 to 5, and the cut-down boards, which let the sound play on.
        {"index82", true},      {"index822", true},  {"index85", true},   {"index852", true},
        {"index212", false},    {"index222", false},
    };
    // clang-format on
    for (const StopCase& s : kStops) {
        e().scenes.enter("index0", engine::kNoTransition);
        e().advance(100);
        // Taken once the home page has settled, so stops caused by leaving the previous game are
        // not counted against the one about to load.
        const int before = host.audio.stops();
        enter(s.scene);
        // Only whether the count rose matters; several stops during one load pass as well as a
        // single one.
        EXPECT_EQ(host.audio.stops() > before, s.stops) << s.scene;
    }
}

}  // namespace
}  // namespace pairs_test
