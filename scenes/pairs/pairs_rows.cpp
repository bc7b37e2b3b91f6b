// The row of every pairs-board scene.
#include <algorithm>

#include "pairs_board_row.hpp"

namespace pairs {

FactList tableFacts(int n) {
    FactList facts{};
    for (int k = 1; k <= 9; ++k) facts.at(static_cast<std::size_t>(k - 1)) = Fact{n, k};
    return facts;
}

namespace {

// Review facts: nine facts of several tables, their products pairwise distinct, so each
// product card belongs to one expression card.
const FactList kReview1{{{8, 3}, {6, 3}, {7, 3}, {5, 3}, {7, 4}, {6, 5}, {8, 4}, {7, 5}, {5, 5}}};
const FactList kReview2{{{1, 3}, {3, 5}, {2, 5}, {4, 3}, {2, 4}, {2, 1}, {2, 2}, {3, 3}, {2, 3}}};

// Badge of the special unit's table n: "bigunit3" and 9 + n (tables 6 to 9 included).
std::string specialBadge(int n) { return "bigunit3" + std::to_string(9 + n) + ".png"; }

// The two face-down memory games of special-unit table n: identical cards, then the
// expression and product cards. Both stop the sound of the scene before.
void addSpecialTable(std::vector<PairsBoardRow>& rows, int n) {
    const std::string t = std::to_string(n);
    rows.push_back({.scene = "index8" + t,
                    .facts = tableFacts(n),
                    .layoutMode = LayoutMode::Shuffled,
                    .cardKind = CardKind::Flip,
                    .faceRule = FaceRule::Twin,
                    .levelBadge = specialBadge(n),
                    .foundPairRule = FoundPairRule::IgnoreCards});
    rows.push_back({.scene = "index8" + t + "2",
                    .facts = tableFacts(n),
                    .layoutMode = LayoutMode::Shuffled,
                    .cardKind = CardKind::Flip,
                    .faceRule = FaceRule::Split,
                    .levelBadge = specialBadge(n),
                    .foundPairRule = FoundPairRule::IgnoreCards});
}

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
        {.scene = "index713end",
         .facts = kReview1,
         .layoutMode = LayoutMode::Shuffled,
         .cardKind = CardKind::Highlight,
         .faceRule = FaceRule::Split,
         .levelBadge = "bigunit713end.png",
         .reviewCheer = true,
         .stopsSoundOnLoad = false,
         .foundPairRule = FoundPairRule::StopCheck},
        {.scene = "index723end",
         .facts = kReview2,
         .layoutMode = LayoutMode::Shuffled,
         .cardKind = CardKind::Highlight,
         .faceRule = FaceRule::Split,
         .levelBadge = "bigunit713end.png",
         .reviewCheer = true,
         .stopsSoundOnLoad = false,
         .foundPairRule = FoundPairRule::StopCheck},
    };
    addSpecialTable(rows, 1);
    for (int n = 6; n <= 9; ++n) addSpecialTable(rows, n);
    return rows;
}

}  // namespace

const std::vector<PairsBoardRow>& pairsBoardRows() {
    static const std::vector<PairsBoardRow> rows = makeRows();
    return rows;
}

const PairsBoardRow* findPairsBoardRow(const std::string& scene) {
    const auto& rows = pairsBoardRows();
    auto it = std::find_if(rows.begin(), rows.end(), [&](const PairsBoardRow& r) { return r.scene == scene; });
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace pairs
