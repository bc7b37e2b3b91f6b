// Random taps at random moments never leave a board that cannot be finished.
#include <random>

#include "tests/pairs/pairs_fixture.hpp"

namespace pairs_test {
namespace {

using pairs::CardKind;
using pairs::FoundPairRule;

class RandomPlay : public PairsFixture {};

TEST_F(RandomPlay, EveryBoardCanStillBeFinishedAfterwards) {
    struct PlayCase {
        FoundPairRule rule;
        CardKind kind;
    };
    const PlayCase kCases[] = {
        {FoundPairRule::SkipPair, CardKind::Highlight},    {FoundPairRule::StopCheck, CardKind::Highlight},
        {FoundPairRule::IgnoreCards, CardKind::Highlight}, {FoundPairRule::StopCheck, CardKind::Flip},
        {FoundPairRule::IgnoreCards, CardKind::Flip},      {FoundPairRule::SkipPair, CardKind::Flip},
    };
    std::mt19937 random(7);
    for (const PlayCase& c : kCases) {
        const pairs::PairsBoardRow row = looseRow(c.rule, c.kind);
        for (int game = 0; game < 40; ++game) {
            auto b = buildLoose(row);
            // Bursts of taps, often on partners and on cards about to vanish.
            for (int n = 0; n < 400; ++n) {
                std::uniform_int_distribution<int> card(1, 18), pause(0, 6);
                const int first = card(random);
                tap(*b, first);
                if (pause(random) < 3) tap(*b, pairs::partnerOf(first));
                e().advance(33 * pause(random));
            }
            e().advance(2500);
            ASSERT_LE(b->pairsCleared(), 9);
            // Finish by hand: each pair not yet removed, tapped until it goes.
            for (int k = 1; k <= 9; ++k) {
                for (int attempt = 0; attempt < 4 && !b->pairRemoved(k); ++attempt) {
                    // Start from a board with nothing selected that counts.
                    for (int i = 1; i <= 18; ++i)
                        if (b->cardSelected(i) && b->cardGroup(i).visible()) {
                            tap(*b, i);
                            e().advance(300);
                        }
                    tap(*b, 2 * k - 1);
                    e().advance(150);
                    tap(*b, 2 * k);
                    e().advance(2200);
                }
                ASSERT_TRUE(b->pairRemoved(k)) << "rule " << static_cast<int>(c.rule) << " kind "
                                               << static_cast<int>(c.kind) << " game " << game << " pair " << k;
            }
            EXPECT_EQ(b->pairsCleared(), 9);
            e().advance(3100);
        }
    }
}

}  // namespace
}  // namespace pairs_test
