// Found pairs, mismatches and the rule each board follows for a pair found already.
#include "tests/pairs/pairs_fixture.hpp"

namespace pairs_test {
namespace {

using pairs::FoundPairRule;

class PairChecking : public PairsFixture {};

TEST_F(PairChecking, AFoundPairIsSpokenLockedFlashedAndRemoved) {
    auto b = enter("index71");
    engine::Node mascot = frame.stage().giraffeAnimation;
    tap(*b, 1);
    e().advance(150);
    const auto second = e().now();
    tap(*b, 2);
    e().advance(250);
    ASSERT_TRUE(b->pairFound(1));
    // Found by the second tap's later check.
    const auto t = lastPlayed("1x1.mp3");
    EXPECT_EQ(t, second + 200);
    EXPECT_EQ(b->pairsCleared(), 1);

    // Locked from 10 ms after the find: a tap plays nothing and changes nothing.
    advanceTo(t + 40);
    const int taps = played("PutDown.mp3");
    tap(*b, 5);
    e().advance(300);
    EXPECT_EQ(played("PutDown.mp3"), taps);
    EXPECT_FALSE(b->cardSelected(5));

    // Unlocked 1800 ms after the lock, with the flash for 900 ms.
    advanceTo(t + 1800);
    EXPECT_FALSE(b->bombFlash().visible());
    EXPECT_FALSE(b->cardGroup(5).hasListener());
    advanceTo(t + 1850);
    EXPECT_TRUE(b->bombFlash().visible());
    EXPECT_TRUE(b->cardGroup(5).hasListener());
    EXPECT_TRUE(b->cardGroup(1).visible());

    // Removed at 1900 ms with "bomb.mp3"; the reaction takes the mascot's place.
    advanceTo(t + 1900);
    EXPECT_EQ(lastPlayed("bomb.mp3"), t + 1900);
    EXPECT_FALSE(b->cardGroup(1).visible());
    EXPECT_FALSE(b->cardGroup(2).visible());
    EXPECT_FALSE(b->cardSelected(1));
    EXPECT_FALSE(mascot.visible());
    EXPECT_EQ(shownReactions(), 1);
    engine::Node reaction = frame.stage().giraffebomb;
    EXPECT_EQ(reaction.x(), 130);
    EXPECT_EQ(reaction.y(), 500);
    EXPECT_DOUBLE_EQ(reaction.yScale(), 0.9);
    EXPECT_EQ(reaction.file().rfind("giraffebomb", 0), 0u);

    advanceTo(t + 2800);
    EXPECT_FALSE(b->bombFlash().visible());
    EXPECT_EQ(shownReactions(), 1);
    advanceTo(t + 3000);
    EXPECT_EQ(shownReactions(), 0);
    EXPECT_TRUE(mascot.visible());
    EXPECT_EQ(played("1x1.mp3"), 1);
    EXPECT_EQ(played("bomb.mp3"), 1);
}

TEST_F(PairChecking, AMismatchIsTurnedBack400msAfterTheCheckThatFoundIt) {
    auto b = enter("index71");
    tap(*b, 3);
    e().advance(150);
    const auto third = e().now();
    tap(*b, 1);
    // The check 200 ms after the tap finds card 1 with card 3; the reset follows 400 ms later.
    advanceTo(third + 566);
    EXPECT_TRUE(b->cardSelected(1));
    EXPECT_TRUE(b->cardSelected(3));
    advanceTo(third + 633);
    EXPECT_FALSE(b->cardSelected(1));
    EXPECT_FALSE(b->cardSelected(3));
    EXPECT_TRUE(b->secondPicture(1).visible());
    EXPECT_FALSE(b->firstPicture(3).visible());
    EXPECT_EQ(b->pairsCleared(), 0);
}

// Cards 1, 2, 5 and 7 tapped together: the first check finds pair 1, and the checks
// that follow meet the found pair while its cards still wait for their removal.
TEST_F(PairChecking, EachRuleTreatsAFoundPairItsOwnWay) {
    struct RuleCase {
        FoundPairRule rule;
        bool card1, card2, card5, card7;  // selected 700 ms later
    };
    const RuleCase kCases[] = {
        // Skipped: its cards still count, card 1 makes a mismatch and spares card 2.
        {FoundPairRule::SkipPair, false, true, false, false},
        // Stops every check: 5 and 7 are never turned back.
        {FoundPairRule::StopCheck, true, true, true, true},
        // Not counted: 5 and 7 are a mismatch of their own, which resets the others too.
        {FoundPairRule::IgnoreCards, false, false, false, false},
    };
    for (const RuleCase& c : kCases) {
        const pairs::PairsBoardRow row = looseRow(c.rule);
        auto b = buildLoose(row);
        for (int card : {1, 2, 5, 7}) tap(*b, card);
        e().advance(700);
        const auto rule = static_cast<int>(c.rule);
        EXPECT_EQ(b->pairsCleared(), 1) << "rule " << rule;
        EXPECT_EQ(b->cardSelected(1), c.card1) << "rule " << rule;
        EXPECT_EQ(b->cardSelected(2), c.card2) << "rule " << rule;
        EXPECT_EQ(b->cardSelected(5), c.card5) << "rule " << rule;
        EXPECT_EQ(b->cardSelected(7), c.card7) << "rule " << rule;
        e().advance(3000);
        EXPECT_EQ(b->pairsCleared(), 1) << "rule " << rule;
    }
}

TEST_F(PairChecking, ATapOnAFoundPairNeverFindsItAgain) {
    const pairs::PairsBoardRow row = looseRow(FoundPairRule::SkipPair);
    auto b = buildLoose(row);
    // Partners 50 ms apart: two later checks see the pair.
    tap(*b, 3);
    e().advance(33);
    tap(*b, 4);
    e().advance(1000);
    // After the unlock and before the removal the found cards take taps again.
    while (!b->cardGroup(3).hasListener()) e().advance(33);
    tap(*b, 3);
    e().advance(1500);
    EXPECT_EQ(played("2x2.mp3"), 1);
    EXPECT_EQ(played("bomb.mp3"), 1);
    EXPECT_EQ(b->pairsCleared(), 1);
    EXPECT_EQ(shownReactions(), 0);
}

// A tap on a found card in the last moments before its removal selects a hidden card;
// such a card must not stop later pairs from being found.
TEST_F(PairChecking, HiddenSelectedCardsNeverBlockTheBoard) {
    const pairs::PairsBoardRow row = looseRow(FoundPairRule::StopCheck);
    auto b = buildLoose(row);
    tap(*b, 5);
    e().advance(150);
    tap(*b, 7);
    e().advance(250);  // the check after card 7 has started a reset of everything but card 6
    tap(*b, 1);
    tap(*b, 2);
    e().advance(250);
    ASSERT_TRUE(b->pairFound(1));
    e().advance(300);
    ASSERT_FALSE(b->cardSelected(1));
    ASSERT_FALSE(b->cardSelected(2));
    while (!b->cardGroup(1).hasListener()) e().advance(33);
    tap(*b, 1);
    tap(*b, 2);
    e().advance(300);
    ASSERT_TRUE(b->pairRemoved(1));
    ASSERT_TRUE(b->cardSelected(1));
    ASSERT_TRUE(b->cardSelected(2));

    tap(*b, 3);
    e().advance(150);
    tap(*b, 4);
    e().advance(300);
    EXPECT_TRUE(b->pairFound(2));
    EXPECT_EQ(played("2x2.mp3"), 1);
}

TEST_F(PairChecking, EachReactionHidesItsOwnPicture) {
    const pairs::PairsBoardRow row = looseRow(FoundPairRule::IgnoreCards);
    auto b = buildLoose(row);
    for (int card : {1, 2, 3, 4}) tap(*b, card);
    e().advance(300);
    ASSERT_EQ(b->pairsCleared(), 2);
    e().advance(1800);
    EXPECT_EQ(shownReactions(), 2);
    EXPECT_FALSE(frame.stage().giraffeAnimation.visible());
    e().advance(1200);
    EXPECT_EQ(shownReactions(), 0);
    EXPECT_TRUE(frame.stage().giraffeAnimation.visible());
}

TEST_F(PairChecking, FindsWithinOneSecondShowTheSameReaction) {
    const pairs::PairsBoardRow row = looseRow(FoundPairRule::IgnoreCards);
    auto b = buildLoose(row);
    for (int card : {1, 2, 3, 4}) tap(*b, card);
    e().advance(2200);
    std::vector<std::string> files;
    e().display.forEach([&](const engine::DrawItem& item) {
        if (item.shown && item.name && *item.name == "giraffebomb") files.push_back(*item.file);
    });
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], files[1]);
}

}  // namespace
}  // namespace pairs_test
