// The rows of the special unit's face-down memory games, tables 1 to 9, and of the two
// cut-down table-2 boards that no scene enters.
#include "scenes/pairs/pairs_board_row.hpp"

namespace pairs {

namespace {

constexpr auto SkipPair = FoundPairRule::SkipPair;
constexpr auto StopCheck = FoundPairRule::StopCheck;
constexpr auto IgnoreCards = FoundPairRule::IgnoreCards;

// Badge of the special unit's table n: "bigunit3" and 9 + n ("bigunit311.png" for table 2).
std::string specialBadge(int n) { return "bigunit3" + std::to_string(9 + n) + ".png"; }

// What a check does with a found pair whose two cards are still face up differs from
// game to game.
struct SpecialTable {
    int table;
    FoundPairRule gameA;  // "index8N": identical cards
    FoundPairRule gameB;  // "index8N2": expression and product cards
};

constexpr SpecialTable kSpecialTables[] = {
    {.table = 1, .gameA = IgnoreCards, .gameB = IgnoreCards},
    {.table = 2, .gameA = StopCheck, .gameB = StopCheck},
    {.table = 3, .gameA = StopCheck, .gameB = StopCheck},
    {.table = 4, .gameA = StopCheck, .gameB = StopCheck},
    // Game B of table 5 tests the pairs after a found one and then the mismatches, with
    // the found pair's cards still counting as face up.
    {.table = 5, .gameA = StopCheck, .gameB = SkipPair},
    {.table = 6, .gameA = IgnoreCards, .gameB = IgnoreCards},
    {.table = 7, .gameA = IgnoreCards, .gameB = IgnoreCards},
    {.table = 8, .gameA = IgnoreCards, .gameB = IgnoreCards},
    {.table = 9, .gameA = IgnoreCards, .gameB = IgnoreCards},
};

// Game A ("index8N", identical cards) and game B ("index8N2", expression and product
// cards; its win saves the table's record 70 + N, frame/course.hpp) of one table:
// shuffled face-down cards under the table's badge. Both stop the sound of the scene
// before when they load.
void addSpecialTable(std::vector<PairsBoardRow>& rows, const SpecialTable& t) {
    const std::string n = std::to_string(t.table);
    rows.push_back({.scene = "index8" + n,
                    .facts = tableFacts(t.table),
                    .layoutMode = LayoutMode::Shuffled,
                    .cardKind = CardKind::Flip,
                    .faceRule = FaceRule::Twin,
                    .levelBadge = specialBadge(t.table),
                    .stopsSoundOnLoad = true,
                    .foundPairRule = t.gameA});
    rows.push_back({.scene = "index8" + n + "2",
                    .facts = tableFacts(t.table),
                    .layoutMode = LayoutMode::Shuffled,
                    .cardKind = CardKind::Flip,
                    .faceRule = FaceRule::Split,
                    .levelBadge = specialBadge(t.table),
                    .stopsSoundOnLoad = true,
                    .foundPairRule = t.gameB});
}

}  // namespace

void addSpecialUnitRows(std::vector<PairsBoardRow>& rows) {
    for (const SpecialTable& t : kSpecialTables) addSpecialTable(rows, t);

    // The two cut-down boards of table 2: identical cards on the fixed layout, no badge,
    // bubble, reaction, flag or record; 3000 ms after the ninth pair they slide into a
    // scene of their own name, which does not exist, so they stay on screen. Loading
    // them lets the sound of the scene before play on.
    rows.push_back({.scene = "index212",
                    .facts = tableFacts(2),
                    .layoutMode = LayoutMode::Fixed,
                    .cardKind = CardKind::Highlight,
                    .faceRule = FaceRule::Twin,
                    .exitScene = "index2121",
                    .stopsSoundOnLoad = false,
                    .foundPairRule = SkipPair,
                    // A selected card shows its picture enlarged in its own colours.
                    .tintSelected = false});
    rows.push_back({.scene = "index222",
                    .facts = tableFacts(2),
                    .layoutMode = LayoutMode::Fixed,
                    .cardKind = CardKind::Flip,
                    .faceRule = FaceRule::Twin,
                    .exitScene = "index2221",
                    .stopsSoundOnLoad = false,
                    .foundPairRule = SkipPair});
}

}  // namespace pairs
