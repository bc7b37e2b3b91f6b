// Unit 3, tables 2 to 9 and reviews 3 and 4: where their boards behave otherwise than
// table 1's, and the course through all of them.
#include "tests/pairs/pairs_fixture.hpp"

namespace pairs_test {
namespace {

class Unit3Tables : public PairsFixture {
protected:
    std::string voiceOf(const pairs::PairsBoard& b, int k) {
        return pairs::voiceFile(b.row().facts.at(static_cast<std::size_t>(k - 1)));
    }

    // Finds pairs 1 to `pairs`, in order, waiting out each pair's lock and removal.
    void solveFirst(const pairs::PairsBoard& b, int pairs) {
        for (int k = 1; k <= pairs; ++k) {
            tap(b, 2 * k - 1);
            e().advance(150);
            tap(b, 2 * k);
            e().advance(2200);
        }
    }

    // Leaves for the home page, whose show step releases every game and review.
    void leaveForHome() {
        e().scenes.enter("index0", engine::kNoTransition);
        e().advance(1);
    }

    void clearRecord(int k) {
        host.documents.write(frame::recordFileName(k), "0");
        frame.setRecordValue(k, frame::RecordValue{0.0});
    }
    std::string recordFile(int k) { return host.documents.read(frame::recordFileName(k)).text; }

    void swipeLeft() { gestures.swipe({900, 740}, {600, 740}); }
};

// Pairs 4 and 5 selected together: the check that finds pair 4 comes first; the next
// check, while pair 4 waits for its removal, finds pair 5 on tables 2 to 5 (a found pair's
// cards take part in no test), and on tables 6 to 9 and the reviews ends at pair 4, so that
// pair 5 waits for the first check after pair 4's removal.
TEST_F(Unit3Tables, APairSelectedBesideAFoundPairIsFoundAtOnceOnlyOnTables2To5) {
    std::vector<std::pair<std::string, bool>> cases;
    for (int n = 2; n <= 9; ++n)
        for (const char* game : {"", "2", "3"}) cases.emplace_back("index7" + std::to_string(n) + game, n <= 5);
    cases.emplace_back("index733end", false);
    cases.emplace_back("index743end", false);

    for (const auto& [scene, atOnce] : cases) {
        leaveForHome();
        auto b = enter(scene);
        ASSERT_TRUE(b) << scene;
        // Voices of earlier scenes of the same table have played already.
        const int fourth = played(voiceOf(*b, 4)), fifth = played(voiceOf(*b, 5));
        for (int card : {7, 8, 9, 10}) tap(*b, card);
        e().advance(400);
        EXPECT_EQ(played(voiceOf(*b, 4)) - fourth, 1) << scene;
        EXPECT_EQ(played(voiceOf(*b, 5)) - fifth, atOnce ? 1 : 0) << scene;
        EXPECT_EQ(b->pairsCleared(), atOnce ? 2 : 1) << scene;
        // Past pair 4's removal, the next tap's check finds pair 5; nothing is stuck.
        e().advance(2000);
        tap(*b, 1);
        e().advance(2300);
        EXPECT_TRUE(b->pairFound(5)) << scene;
        EXPECT_EQ(played(voiceOf(*b, 5)) - fifth, 1) << scene;
    }
}

// The ninth pair completed by taps made just before the child leaves, its check coming
// due after the board's release: tables 5 and 9 still find it, speak it, and pass the
// scene with its record; the other tables leave the released board alone.
TEST_F(Unit3Tables, ALateCheckOnAReleasedBoardStillWinsOnTables5And9) {
    struct LateCase {
        const char* scene;
        const char* flag;
        int record;
        bool wins;
    };
    const LateCase kCases[] = {
        {"index753", "pass753ok", 35, true},  {"index793", "pass793ok", 39, true},  {"index75", "pass75ok", 0, true},
        {"index743", "pass743ok", 34, false}, {"index783", "pass783ok", 38, false}, {"index72", "pass72ok", 0, false},
    };
    for (const LateCase& c : kCases) {
        if (c.record) clearRecord(c.record);
        leaveForHome();
        auto b = enter(c.scene);
        ASSERT_TRUE(b) << c.scene;
        solveFirst(*b, 8);
        const std::string ninthVoice = voiceOf(*b, 9);
        const int voicesBefore = played(ninthVoice);
        tap(*b, 17);
        tap(*b, 18);
        e().advance(120);
        ASSERT_TRUE(b->cardSelected(18)) << c.scene;
        leaveForHome();
        ASSERT_FALSE(b->alive()) << c.scene;
        e().advance(3300);
        EXPECT_EQ(played(ninthVoice) - voicesBefore, c.wins ? 1 : 0) << c.scene;
        EXPECT_EQ(b->pairsCleared(), c.wins ? 9 : 8) << c.scene;
        EXPECT_EQ(frame.passFlag(c.flag), c.wins) << c.scene;
        if (c.record) {
            EXPECT_EQ(recordFile(c.record), c.wins ? "1" : "0") << c.scene;
        }
        frame.clearPassFlag(c.flag);
    }
}

// Reviews 3 and 4 left right after their ninth pair: the mascot's reaction, the pass flag
// and record 40 still come, but the released board sounds nothing and shows no flash over
// the next scene, where review 2 still plays its bang, bubble sound and cheer.
TEST_F(Unit3Tables, ReleasedReviews3And4GoQuiet) {
    struct QuietCase {
        const char* scene;
        const char* flag;
        int record;
        bool quiet;
    };
    const QuietCase kCases[] = {
        {"index743end", "pass743endok", 40, true},
        {"index733end", "pass733endok", 0, true},
        {"index723end", "pass723endok", 0, false},
    };
    for (const QuietCase& c : kCases) {
        if (c.record) clearRecord(c.record);
        leaveForHome();
        auto b = enter(c.scene);
        ASSERT_TRUE(b) << c.scene;
        solveFirst(*b, 8);
        tap(*b, 17);
        e().advance(150);
        tap(*b, 18);
        e().advance(250);
        const auto found = lastPlayed(voiceOf(*b, 9));
        ASSERT_GE(found, 0) << c.scene;
        leaveForHome();
        const int bombs = played("bomb.mp3"), passes = played("pass1.mp3"), cheers = played("oo.mp3");
        advanceTo(found + 1850);
        EXPECT_EQ(b->bombFlash().visible(), !c.quiet) << c.scene;
        advanceTo(found + 1950);
        EXPECT_EQ(shownReactions(), 1) << c.scene;
        advanceTo(found + 3100);
        EXPECT_EQ(played("bomb.mp3") - bombs, c.quiet ? 0 : 1) << c.scene;
        EXPECT_EQ(played("pass1.mp3") - passes, c.quiet ? 0 : 1) << c.scene;
        EXPECT_EQ(played("oo.mp3") - cheers, c.quiet ? 0 : 1) << c.scene;
        EXPECT_TRUE(frame.passFlag(c.flag)) << c.scene;
        if (c.record) {
            EXPECT_EQ(recordFile(c.record), "1") << c.scene;
        }
        frame.clearPassFlag(c.flag);
    }
}

// The raised level board's panel takes no touches: a tap between its button rows reaches
// the table-9 card beneath it, and the board stays up.
TEST_F(Unit3Tables, TapsReachTheCardsThroughTheRaisedLevelBoard) {
    auto b = enter("index79");
    frame.totalup();
    e().advance(400);
    ASSERT_TRUE(frame.uppage());
    // Card 10 of the fixed layout lies at (790, 440); y 450 falls between the button rows
    // at 400 and 500.
    e().touch(1, engine::Phase::Began, 790, 450);
    e().touch(1, engine::Phase::Ended, 790, 450);
    e().advance(150);
    EXPECT_TRUE(b->cardSelected(10));
    EXPECT_TRUE(frame.uppage());
}

// The course through unit 3: every table's three games and the four reviews, each won
// and left by a left swipe, from "index71" to "index41", writing records 32 to 40.
TEST_F(Unit3Tables, TheCourseRunsFromTable1ThroughTheReviewsIntoUnit4) {
    std::vector<std::string> order;
    for (int n = 1; n <= 9; ++n)
        for (const char* game : {"", "2", "3"}) order.push_back("index7" + std::to_string(n) + game);
    for (const char* review : {"index713end", "index723end", "index733end", "index743end"}) order.push_back(review);
    for (int k = 32; k <= 40; ++k) clearRecord(k);

    enter(order.front());
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_EQ(e().scenes.current(), order[i]);
        auto b = boardOf(order[i]);
        ASSERT_TRUE(b) << order[i];
        solve(*b);
        e().advance(3100);
        swipeLeft();
        e().advance(700);
    }
    // The last swipe took the fourth review's flag towards unit 4's first level (a scene of
    // the column board, not registered in this fixture).
    EXPECT_FALSE(frame.passFlag("pass743endok"));
    if (e().scenes.has("index41")) {
        EXPECT_EQ(e().scenes.current(), "index41");
    }
    for (int k = 32; k <= 40; ++k) {
        EXPECT_TRUE(frame.record(k).passed()) << k;
        EXPECT_EQ(recordFile(k), "1") << k;
    }
}

}  // namespace
}  // namespace pairs_test
