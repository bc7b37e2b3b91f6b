// The row of every pairs-board scene.
#include <algorithm>

#include "scenes/pairs/pairs_board_row.hpp"

namespace pairs {

// The second factor doubles as the pair number: tableFacts(3) stores 3 × 4 at index 3, so it is
// pair 4, with cards 7 and 8 and product 12.
FactList tableFacts(int n) {
    FactList facts{};
    for (int k = 1; k <= 9; ++k) facts.at(static_cast<std::size_t>(k - 1)) = Fact{n, k};
    return facts;
}

// Fields left out here keep the row's defaults: selected cards are tinted, there is no exit scene,
// and the released board does not play on.
PairsBoardRow reviewRow(const std::string& scene, const FactList& facts, bool releasedBoardSilent) {
    return {.scene = scene,
            .facts = facts,
            .layoutMode = LayoutMode::Shuffled,
            .cardKind = CardKind::Highlight,
            .faceRule = FaceRule::Split,
            .levelBadge = "bigunit713end.png",
            .reviewCheer = true,
            .stopsSoundOnLoad = false,
            .foundPairRule = FoundPairRule::StopCheck,
            .releasedBoardSilent = releasedBoardSilent};
}

namespace {

// Review facts: nine facts of several tables, their products pairwise distinct, so each
// product card belongs to one expression card.
const FactList kReview1{{{8, 3}, {6, 3}, {7, 3}, {5, 3}, {7, 4}, {6, 5}, {8, 4}, {7, 5}, {5, 5}}};
// A fact's position decides its cards: {4, 3} stands fourth, so card 7 shows the expression and
// card 8 the product 12.
const FactList kReview2{{{1, 3}, {3, 5}, {2, 5}, {4, 3}, {2, 4}, {2, 1}, {2, 2}, {3, 3}, {2, 3}}};

// The first row leaves out stopsSoundOnLoad and so takes its default, true; the other four set it
// to false.
std::vector<PairsBoardRow> makeRows() {
    // Unit 3, table 1 and reviews 1 and 2. The later games let the sound of the game
    // before play on.
    std::vector<PairsBoardRow> rows = {
        {.scene = "index71",
         .facts = tableFacts(1),
         .layoutMode = LayoutMode::Fixed,
         .cardKind = CardKind::Highlight,
         .faceRule = FaceRule::Twin,
         .levelBadge = "bigunit31.png",
         .foundPairRule = FoundPairRule::SkipPair},
        {.scene = "index712",
         .facts = tableFacts(1),
         .layoutMode = LayoutMode::Shuffled,
         .cardKind = CardKind::Highlight,
         .faceRule = FaceRule::Twin,
         .levelBadge = "bigunit31.png",
         .stopsSoundOnLoad = false,
         .foundPairRule = FoundPairRule::StopCheck},
        {.scene = "index713",
         .facts = tableFacts(1),
         .layoutMode = LayoutMode::Shuffled,
         .cardKind = CardKind::Highlight,
         .faceRule = FaceRule::Split,
         .levelBadge = "bigunit31.png",
         .stopsSoundOnLoad = false,
         .foundPairRule = FoundPairRule::StopCheck},
        reviewRow("index713end", kReview1, false),
        reviewRow("index723end", kReview2, false),
    };
    // Both calls append, so the registration order is table 1, reviews 1 and 2, the rest of unit
    // 3, then the special unit.
    addUnit3TableRows(rows);
    addSpecialUnitRows(rows);
    return rows;
}

}  // namespace

const std::vector<PairsBoardRow>& pairsBoardRows() {
    // Built once, at the first call, and never changed afterwards. Scenes and boards keep
    // references to single rows, which a rebuilt or growing vector would invalidate.
    static const std::vector<PairsBoardRow> rows = makeRows();
    return rows;
}

const PairsBoardRow* findPairsBoardRow(const std::string& scene) {
    // Must stay a reference: the returned pointer leads into this list, and into a local copy it
    // would dangle. If two rows had the same name, the first would be found.
    const auto& rows = pairsBoardRows();
    auto it = std::find_if(rows.begin(), rows.end(), [&](const PairsBoardRow& r) { return r.scene == scene; });
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace pairs
