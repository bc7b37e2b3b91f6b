// Slot layouts, card places and card faces.
#include <set>

#include "tests/pairs/pairs_fixture.hpp"

namespace pairs_test {
namespace {

using pairs::kSlotLayouts;

// A layout has 18 cells, six rows of three. Eighteen distinct numbers with 1 as the least and 18
// as the greatest can only be 1 to 18, each used once; a repeated card would shrink the set.
TEST(SlotLayouts, EachLayoutPutsEveryCardInOneCell) {
    for (std::size_t n = 0; n < kSlotLayouts.size(); ++n) {
        std::set<int> cards;
        for (const auto& row : kSlotLayouts[n])
            for (int card : row) cards.insert(card);
        EXPECT_EQ(cards.size(), 18u) << "layout " << n;
        EXPECT_EQ(*cards.begin(), 1) << "layout " << n;
        EXPECT_EQ(*cards.rbegin(), 18) << "layout " << n;
    }
}

TEST(SlotLayouts, WritingALayoutPlacesEachCardOnItsCell) {
    for (int n = 0; n < 4; ++n) {
        const pairs::CardSlots slots = pairs::slotLayout(n);
        EXPECT_EQ(slots.layout, n);
        std::set<std::pair<double, double>> cells;
        // lx and ly are indexed by card number, from 1. Two cards on the same cell would collapse
        // into one entry and leave fewer than 18.
        for (int i = 1; i <= 18; ++i) cells.insert({slots.lx[i], slots.ly[i]});
        EXPECT_EQ(cells.size(), 18u) << "layout " << n;
    }
    // Layout 0 stacks each pair in one column, the odd card on top.
    const pairs::CardSlots fixed = pairs::slotLayout(0);
    // Pair k is cards 2k-1 and 2k. For k = 1, cards 1 and 2 share x 420 and stand at y 80 and 200,
    // one row step of 120 apart.
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(fixed.lx[2 * k - 1], fixed.lx[2 * k]) << "pair " << k;
        EXPECT_EQ(fixed.ly[2 * k - 1] + 120, fixed.ly[2 * k]) << "pair " << k;
    }
    // Spot checks against the shuffled tables: (column, row) of a card.
    struct Spot {
        int layout, card;
        double x, y;
    };
    // Rows start at y 80 and step by 120, and x 420 and 1160 are the outer columns. So {1, 1,
    // 1160, 320} puts card 1 of layout 1 in the right column, third row: 80 + 2 * 120 = 320.
    const Spot kSpots[] = {
        {1, 11, 420, 80}, {1, 1, 1160, 320}, {2, 10, 420, 80}, {2, 15, 1160, 680}, {3, 16, 1160, 80}, {3, 9, 1160, 680},
    };
    for (const Spot& s : kSpots) {
        const pairs::CardSlots slots = pairs::slotLayout(s.layout);
        EXPECT_EQ(slots.lx[s.card], s.x) << "layout " << s.layout << " card " << s.card;
        EXPECT_EQ(slots.ly[s.card], s.y) << "layout " << s.layout << " card " << s.card;
    }
}

class BoardLayout : public PairsFixture {};

TEST_F(BoardLayout, FixedBoardIsLaidOutTheSameAtEveryBuild) {
    // The second visit comes at a later clock time, so a fixed board that drew its layout from the
    // clock could show different places. Cards 1 and 18 are opposite corners of the grid.
    for (int visit = 0; visit < 2; ++visit) {
        auto b = enter("index71");
        ASSERT_TRUE(b);
        EXPECT_EQ(b->layoutNumber(), 0);
        EXPECT_EQ(centreOf(*b, 1).x, 420);
        EXPECT_EQ(centreOf(*b, 1).y, 80);
        EXPECT_EQ(centreOf(*b, 18).x, 1160);
        EXPECT_EQ(centreOf(*b, 18).y, 680);
        // Leave and come back after the clock has moved on.
        e().scenes.enter("index712", engine::kNoTransition);
        e().advance(5000);
    }
}

TEST_F(BoardLayout, ShuffledBoardsDrawByTheClocksWholeSecond) {
    pairs::PairsBoardRow row = looseRow(pairs::FoundPairRule::StopCheck);
    row.layoutMode = pairs::LayoutMode::Shuffled;
    std::set<int> drawn;
    for (int second = 0; second < 12; ++second) {
        // Two boards are built without moving the clock between them, so both fall in the same
        // second and must draw the same layout. The advance of 1000 ms at the end of each turn
        // moves on to the next second.
        const int first = buildLoose(row)->layoutNumber();
        auto b = buildLoose(row);
        EXPECT_EQ(b->layoutNumber(), first);
        // Layout 0 is the fixed one, so a shuffled board must draw from 1 to 3.
        EXPECT_GE(first, 1);
        EXPECT_LE(first, 3);
        drawn.insert(first);
        // Every card stands on the cell its layout gives it.
        const auto& layout = kSlotLayouts[static_cast<std::size_t>(first)];
        for (std::size_t r = 0; r < 6; ++r)
            for (std::size_t c = 0; c < 3; ++c) {
                // The table goes from cell to card and centreOf from card to point, so this
                // comparison checks that the two directions agree.
                const auto p = centreOf(*b, layout[r][c]);
                EXPECT_EQ(p.x, pairs::kGridColumns[c]);
                EXPECT_EQ(p.y, pairs::kGridRows[r]);
            }
        e().advance(1000);
    }
    // All three shuffled layouts must turn up within the twelve seconds; a draw stuck on one
    // number would pass the checks in the loop.
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(BoardLayout, CardsShowTheFacesOfTheirRow) {
    struct FaceCase {
        const char* scene;
        int card;
        const char* first;   // selected copy, or the face of a flip card
        const char* second;  // normal copy, or the common back
    };
    // In some scenes both cards of a pair show the same picture, as cards 5 and 6 of "index71" do.
    // In others they differ: cards 1 and 2 of "index713end" show 8x3a.png and 24a.png, a product
    // and its result.
    const FaceCase kFaces[] = {
        {"index71", 5, "1x3.png", "1x3.png"},       {"index71", 6, "1x3.png", "1x3.png"},
        {"index713", 5, "1x3a.png", "1x3a.png"},    {"index713", 6, "3a.png", "3a.png"},
        {"index713end", 1, "8x3a.png", "8x3a.png"}, {"index713end", 2, "24a.png", "24a.png"},
        {"index723end", 4, "15a.png", "15a.png"},   {"index81", 17, "1x9.png", "patter.png"},
        {"index812", 10, "5a.png", "patter.png"},   {"index892", 17, "9x9a.png", "patter.png"},
    };
    for (const FaceCase& f : kFaces) {
        auto b = enter(f.scene);
        ASSERT_TRUE(b) << f.scene;
        EXPECT_EQ(b->firstPicture(f.card).file(), f.first) << f.scene << " card " << f.card;
        EXPECT_EQ(b->secondPicture(f.card).file(), f.second) << f.scene << " card " << f.card;
        // No card has been tapped yet, so the second picture is the one on show, for highlight and
        // flip cards alike.
        EXPECT_FALSE(b->firstPicture(f.card).visible());
        EXPECT_TRUE(b->secondPicture(f.card).visible());
        EXPECT_EQ(b->firstPicture(f.card).width(), 350);
        EXPECT_EQ(b->firstPicture(f.card).height(), 100);
    }
}

TEST_F(BoardLayout, BadgeAndBubbleLieAboveTheCards) {
    auto b = enter("index713end");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->levelBadge().file(), "bigunit713end.png");
    EXPECT_EQ(b->levelBadge().x(), 125);
    EXPECT_EQ(b->levelBadge().y(), 70);
    EXPECT_FALSE(b->passBubble().visible());
    // Drawing order in the view: cards 1 to 18, the badge, the bubble.
    std::vector<std::string> order;
    // Items of other scenes and items without a name are skipped. rfind with position 0 matches
    // only at the start of the name, so it acts as a prefix test for "card".
    e().display.forEach([&](const engine::DrawItem& item) {
        if (item.owner && *item.owner == "index713end" && item.name &&
            (item.name->rfind("card", 0) == 0 || *item.name == "levelBadge" || *item.name == "passBubble"))
            order.push_back(*item.name);
    });
    // Eighteen cards, the badge and the bubble make 20. This has to stop the test on failure,
    // because the lines below index up to 19.
    ASSERT_EQ(order.size(), 20u);
    EXPECT_EQ(order.front(), "card1");
    EXPECT_EQ(order[17], "card18");
    EXPECT_EQ(order[18], "levelBadge");
    EXPECT_EQ(order[19], "passBubble");
    // The flash is made outside the view, hidden.
    EXPECT_FALSE(b->bombFlash().visible());
    EXPECT_FALSE(b->bombFlash().parent() == e().scenes.viewOf("index713end"));
}

}  // namespace
}  // namespace pairs_test
