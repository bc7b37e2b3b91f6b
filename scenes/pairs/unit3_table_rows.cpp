// Unit 3, tables 2 to 9 and reviews 3 and 4: the rows of the pairs board.
//
// Every table plays the three games of table 1: A (twin cards, fixed layout), B (twin
// cards, shuffled) and C (expression and product cards, shuffled), which saves the table's
// record. The tables differ from one another, and from table 1, only in the columns of
// kTables. Pass flags and records follow from the scene names (frame/course.hpp).
#include "scenes/pairs/pairs_board_row.hpp"

namespace pairs {

namespace {

struct Unit3Table {
    int n;
    // Game A stops every sound still playing when it loads; do games B and C too?
    bool laterGamesStopSound;
    FoundPairRule foundPairRule;
    bool releasedBoardPlaysOn;
};

constexpr auto IgnoreCards = FoundPairRule::IgnoreCards;
constexpr auto StopCheck = FoundPairRule::StopCheck;

// table | B and C stop sound | found pair not yet removed | released board plays on
constexpr Unit3Table kTables[] = {
    {2, false, IgnoreCards, false}, {3, false, IgnoreCards, false}, {4, false, IgnoreCards, false},
    {5, true, IgnoreCards, true},   {6, true, StopCheck, false},    {7, true, StopCheck, false},
    {8, true, StopCheck, false},    {9, true, StopCheck, true},
};

// Reviews 3 and 4: nine facts of several tables, their products pairwise distinct.
const FactList kReview3{{{4, 7}, {3, 9}, {3, 6}, {2, 7}, {4, 5}, {2, 8}, {2, 6}, {3, 7}, {4, 6}}};
const FactList kReview4{{{8, 7}, {6, 8}, {7, 7}, {9, 6}, {7, 9}, {6, 7}, {5, 9}, {8, 9}, {8, 8}}};

PairsBoardRow game(const Unit3Table& t, const std::string& suffix, LayoutMode layout, FaceRule faces, bool stopsSound) {
    const std::string n = std::to_string(t.n);
    return {.scene = "index7" + n + suffix,
            .facts = tableFacts(t.n),
            .layoutMode = layout,
            .faceRule = faces,
            .levelBadge = "bigunit3" + n + ".png",
            .stopsSoundOnLoad = stopsSound,
            .foundPairRule = t.foundPairRule,
            .releasedBoardPlaysOn = t.releasedBoardPlaysOn};
}

}  // namespace

void addUnit3TableRows(std::vector<PairsBoardRow>& rows) {
    for (const Unit3Table& t : kTables) {
        rows.push_back(game(t, "", LayoutMode::Fixed, FaceRule::Twin, true));
        rows.push_back(game(t, "2", LayoutMode::Shuffled, FaceRule::Twin, t.laterGamesStopSound));
        rows.push_back(game(t, "3", LayoutMode::Shuffled, FaceRule::Split, t.laterGamesStopSound));
    }
    // Reviews 3 and 4 go quiet once released: their late steps still give the mascot's
    // reaction and set the flag and the record (review 4's), but sound nothing over the
    // next scene.
    rows.push_back(reviewRow("index733end", kReview3, true));
    rows.push_back(reviewRow("index743end", kReview4, true));
}

}  // namespace pairs
