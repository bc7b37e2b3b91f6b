// The special unit's memory games where their rows differ, the swipe chain through the
// whole unit, and the two cut-down table-2 boards that no scene enters.
#include <map>
#include <vector>

#include "tests/pairs/pairs_fixture.hpp"

namespace pairs_test {
namespace {

class SpecialUnit : public PairsFixture {
protected:
    void leave() {
        e().scenes.enter("index0", engine::kNoTransition);
        e().advance(100);
    }
};

// Cards 1, 2, 5 and 7 tapped together: the turn-end checks find pair 1 and then meet it
// again while its cards still wait for their removal.
TEST_F(SpecialUnit, EachGameTreatsAFoundPairByItsRow) {
    struct RuleCase {
        const char* scene;
        bool card1, card2, card5, card7;  // face up (selected) 700 ms later
    };
    constexpr bool kStopCheck[] = {true, true, true, true};
    constexpr bool kSkipPair[] = {false, true, false, false};
    constexpr bool kIgnoreCards[] = {false, false, false, false};
    auto make = [](const char* scene, const bool(&s)[4]) { return RuleCase{scene, s[0], s[1], s[2], s[3]}; };
    // clang-format off
    const RuleCase kCases[] = {
        // The found pair stops the check: 5 and 7 stay face up.
        make("index82", kStopCheck), make("index822", kStopCheck), make("index83", kStopCheck),
        make("index832", kStopCheck), make("index84", kStopCheck), make("index842", kStopCheck),
        make("index85", kStopCheck),
        // Its cards still count: card 1 makes a mismatch that spares only its partner.
        make("index852", kSkipPair), make("index212", kSkipPair), make("index222", kSkipPair),
        // Its cards no longer count: 5 and 7 are a mismatch of their own.
        make("index81", kIgnoreCards), make("index862", kIgnoreCards),
    };
    // clang-format on
    for (const RuleCase& c : kCases) {
        auto b = enter(c.scene);
        ASSERT_TRUE(b) << c.scene;
        for (int card : {1, 2, 5, 7}) tap(*b, card);
        e().advance(700);
        EXPECT_EQ(b->pairsCleared(), 1) << c.scene;
        EXPECT_EQ(b->cardSelected(1), c.card1) << c.scene;
        EXPECT_EQ(b->cardSelected(2), c.card2) << c.scene;
        EXPECT_EQ(b->cardSelected(5), c.card5) << c.scene;
        EXPECT_EQ(b->cardSelected(7), c.card7) << c.scene;
        leave();
    }
}

TEST_F(SpecialUnit, TheCutDownHighlightBoardShowsSelectedCardsInTheirOwnColours) {
    auto b = enter("index212");
    tap(*b, 1);
    e().advance(150);
    ASSERT_TRUE(b->cardSelected(1));
    engine::Node selected = b->firstPicture(1);
    EXPECT_TRUE(selected.visible());
    EXPECT_DOUBLE_EQ(selected.xScale(), 1.12);
    EXPECT_DOUBLE_EQ(selected.yScale(), 1.5);
    EXPECT_DOUBLE_EQ(selected.tint().r, 1);
    EXPECT_DOUBLE_EQ(selected.tint().g, 1);
    EXPECT_DOUBLE_EQ(selected.tint().b, 1);

    // A mismatch turned back leaves no enlarged copy on screen: the turn-back hides the
    // selected copy, which lies beneath the normal one in every card.
    tap(*b, 3);
    e().advance(700);
    ASSERT_FALSE(b->cardSelected(1));
    ASSERT_FALSE(b->cardSelected(3));
    std::map<std::string, std::vector<std::string>> order;  // card group name -> its pictures
    e().display.forEach([&](const engine::DrawItem& item) {
        if (!item.owner || *item.owner != "index212" || item.kind != engine::NodeKind::Image) return;
        if (item.shown) {
            EXPECT_DOUBLE_EQ(item.xScale, 1) << *item.file;
        }
        order[item.node.parent().name()].push_back(item.name ? *item.name : "");
    });
    ASSERT_EQ(order.size(), 18u);
    for (const auto& [card, pictures] : order)
        EXPECT_EQ(pictures, (std::vector<std::string>{"selectedPicture", "normalPicture"})) << card;
}

// Played to the ninth pair: the boards give no reaction, bubble, pass sound, flag or
// record, and their exit into a scene that does not exist leaves them on screen.
TEST_F(SpecialUnit, TheCutDownBoardsEndOnScreenWithoutAWin) {
    for (const char* scene : {"index212", "index222"}) {
        const auto flags = frame.passFlags();
        // Every record 0, in memory and on file, so that a record the board wrote shows.
        for (int k : frame::recordNumbers()) {
            host.documents.write(frame::recordFileName(k), "0");
            frame.setRecordValue(k, frame::RecordValue{0.0});
        }
        const int passSounds = played("pass1.mp3");

        auto b = enter(scene);
        ASSERT_TRUE(b) << scene;
        EXPECT_FALSE(e().input.hasStageListener()) << scene;
        EXPECT_FALSE(b->levelBadge()) << scene;
        EXPECT_FALSE(b->passBubble()) << scene;
        // The fixed layout: each pair stacked in one column, pair 1 at the top left.
        EXPECT_EQ(b->layoutNumber(), 0) << scene;
        EXPECT_EQ(centreOf(*b, 1).x, 420);
        EXPECT_EQ(centreOf(*b, 2).y, 200);
        EXPECT_EQ(centreOf(*b, 18).x, 1160);
        EXPECT_EQ(centreOf(*b, 18).y, 680);

        for (int k = 1; k <= pairs::kPairs; ++k) {
            tap(*b, 2 * k - 1);
            e().advance(150);
            tap(*b, 2 * k);
            e().advance(2200);  // past the lock and the removal
            EXPECT_EQ(shownReactions(), 0) << scene << " pair " << k;
            EXPECT_TRUE(frame.stage().giraffeAnimation.visible()) << scene << " pair " << k;
        }
        EXPECT_EQ(b->pairsCleared(), 9) << scene;
        const auto ninth = lastPlayed("2x9.mp3");
        advanceTo(ninth + 3000);
        advanceTo(ninth + 4500);
        EXPECT_EQ(e().scenes.onScreen(), scene);
        EXPECT_TRUE(b->alive()) << scene;
        EXPECT_EQ(played("pass1.mp3"), passSounds) << scene;
        EXPECT_EQ(frame.passFlags(), flags) << scene;
        for (int k : frame::recordNumbers()) {
            EXPECT_EQ(frame.record(k).number, 0.0) << scene << " record " << k;
            EXPECT_EQ(host.documents.read(frame::recordFileName(k)).text, "0") << scene << " record " << k;
        }
        EXPECT_FALSE(e().input.hasStageListener()) << scene;
    }
}

// A left swipe on each won game of the special unit leads to the next one, from table 1
// to table 9; the last swipe leads out to the first unit-1 lesson, which this test app
// does not hold (the walk-through scripts go there).
TEST_F(SpecialUnit, TheSwipeChainRunsThroughTheWholeUnit) {
    std::vector<std::string> order;
    for (int t = 1; t <= 9; ++t) {
        order.push_back("index8" + std::to_string(t));
        order.push_back("index8" + std::to_string(t) + "2");
    }
    enter(order.front());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string& scene = order[i];
        if (i > 0) {
            ASSERT_EQ(e().scenes.onScreen(), scene) << "after " << order[i - 1];
        }
        ASSERT_TRUE(boardOf(scene)) << scene;
        frame.setPassFlag("pass" + scene.substr(5) + "ok");
        gestures.swipe({1000, 740}, {600, 740});
        e().advance(700);
    }
    EXPECT_FALSE(frame.passFlag("pass892ok"));
}

}  // namespace
}  // namespace pairs_test
