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

constexpr auto Fixed = LayoutMode::Fixed;
constexpr auto Shuffled = LayoutMode::Shuffled;
constexpr auto Highlight = CardKind::Highlight;
constexpr auto Flip = CardKind::Flip;
constexpr auto Twin = FaceRule::Twin;
constexpr auto Split = FaceRule::Split;
constexpr auto SkipPair = FoundPairRule::SkipPair;
constexpr auto StopCheck = FoundPairRule::StopCheck;
constexpr auto IgnoreCards = FoundPairRule::IgnoreCards;

// Review facts: nine facts of several tables, their products pairwise distinct, so each
// product card belongs to one expression card.
const FactList kReview1{{{8, 3}, {6, 3}, {7, 3}, {5, 3}, {7, 4}, {6, 5}, {8, 4}, {7, 5}, {5, 5}}};
const FactList kReview2{{{1, 3}, {3, 5}, {2, 5}, {4, 3}, {2, 4}, {2, 1}, {2, 2}, {3, 3}, {2, 3}}};

// Badge of the special unit's table n: "bigunit3" and 9 + n (tables 6 to 9 included).
std::string specialBadge(int n) { return "bigunit3" + std::to_string(9 + n) + ".png"; }

// The two face-down memory games of special-unit table n: identical cards, then the
// expression and product cards, which write the table's record 70 + n. Both stop the
// sound of the scene before.
void addSpecialTable(std::vector<PairsBoardRow>& rows, int n) {
    const std::string t = std::to_string(n);
    rows.push_back({"index8" + t, tableFacts(n), Shuffled, Flip, Twin, specialBadge(n), "pass8" + t + "ok", 0, false, "",
                    true, IgnoreCards});
    rows.push_back({"index8" + t + "2", tableFacts(n), Shuffled, Flip, Split, specialBadge(n), "pass8" + t + "2ok",
                    70 + n, false, "", true, IgnoreCards});
}

std::vector<PairsBoardRow> makeRows() {
    std::vector<PairsBoardRow> rows = {
        // Unit 3, table 1 and reviews 1 and 2.
        // scene  facts  layout  cards  faces  badge  passFlag  record  reviewCheer  exitScene
        //   stopsSoundOnLoad  foundPairRule
        {"index71", tableFacts(1), Fixed, Highlight, Twin, "bigunit31.png", "pass71ok", 0, false, "", true, SkipPair},
        {"index712", tableFacts(1), Shuffled, Highlight, Twin, "bigunit31.png", "pass712ok", 0, false, "", false, StopCheck},
        {"index713", tableFacts(1), Shuffled, Highlight, Split, "bigunit31.png", "pass713ok", 31, false, "", false,
         StopCheck},
        {"index713end", kReview1, Shuffled, Highlight, Split, "bigunit713end.png", "pass713endok", 0, true, "", false,
         StopCheck},
        {"index723end", kReview2, Shuffled, Highlight, Split, "bigunit713end.png", "pass723endok", 0, true, "", false,
         StopCheck},
    };
    addUnit3TableRows(rows);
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
