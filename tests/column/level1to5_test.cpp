// Units 4 and 5, levels 1 to 5: the slot tables and orders the rows' numbers give, as
// the levels' own tables write them, and each level played through on its real row:
// rule lines, carries, boxes brought forward or hidden, answer texts and records.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/course.hpp"
#include "tests/column/column_fixture.hpp"

namespace column {
namespace {

// The slot groups in opening order, "digit@x,y" ones digit first, groups split by "|".
std::string groupsOf(const BoardLayout& b) {
    std::string out;
    for (const SlotGroup& g : b.groups) {
        if (!out.empty()) out += " | ";
        for (std::size_t i = 0; i < g.slots.size(); ++i) {
            const BoardSlot& s = b.slots[static_cast<std::size_t>(g.slots[i])];
            out += (i ? " " : "") + std::to_string(s.digit) + "@" + std::to_string(static_cast<int>(s.point.x)) + "," +
                   std::to_string(static_cast<int>(s.point.y));
        }
    }
    return out;
}

struct SlotTable {
    std::vector<std::string> scenes;
    const char* groups;
    double timesSignX, secondRuleLineY;
    int carryColumn;  // the answer column whose total reaches 10, -1 for none
};

// clang-format off
const SlotTable kSlotTables[] = {
    {{"index41", "index412"}, "4@1300,279 | 2@1200,379 | 4@1300,482 | 2@1200,482", 1100, 430, -1},
    {{"index42", "index422"}, "1@1300,279 2@1200,279 | 6@1200,379 | 1@1300,482 | 8@1200,482", 1100, 430, -1},
    {{"index43", "index432"},
     "3@1300,279 6@1200,279 | 6@1200,379 5@1100,379 | 3@1300,482 | 2@1200,482 | 6@1100,482", 1100, 430, 1},
    {{"index44", "index442"}, "8@1300,279 | 6@1200,379 | 2@1100,482 | 8@1300,582 | 6@1200,582 | 2@1100,582", 1000, 532,
     -1},
    {{"index45", "index452"},
     "0@1300,279 3@1200,279 | 0@1200,379 2@1100,379 | 0@1100,482 1@1000,482 | 0@1300,582 | 3@1200,582 | "
     "2@1100,582 | 1@1000,582",
     1000, 532, -1},
    {{"index51"}, "1@1300,75 1@1200,75 | 3@1300,175 | 3@1300,279 | 3@1200,379 | 3@1300,482 | 3@1200,482", 1100, 430, -1},
    {{"index512"}, "1@1300,75 1@1200,75 | 4@1300,175 | 4@1300,279 | 4@1200,379 | 4@1300,482 | 4@1200,482", 1100, 430,
     -1},
    {{"index52"}, "2@1300,75 1@1200,75 | 7@1300,175 | 4@1300,279 1@1200,279 | 7@1200,379 | 4@1300,482 | 8@1200,482",
     1100, 430, -1},
    {{"index522"}, "2@1300,75 1@1200,75 | 8@1300,175 | 6@1300,279 1@1200,279 | 8@1200,379 | 6@1300,482 | 9@1200,482",
     1100, 430, -1},
    {{"index53"},
     "8@1300,75 6@1200,75 | 7@1300,175 | 6@1300,279 5@1200,279 | 2@1200,379 4@1100,379 | 6@1300,482 | 7@1200,482 | "
     "4@1100,482",
     1100, 430, -1},
    {{"index532"},
     "8@1300,75 6@1200,75 | 8@1300,175 | 4@1300,279 6@1200,279 | 8@1200,379 4@1100,379 | 4@1300,482 | 4@1200,482 | "
     "5@1100,482",
     1100, 430, 1},
    {{"index54"},
     "0@1300,75 3@1200,75 2@1100,75 | 2@1300,175 | 0@1300,279 | 6@1200,379 | 4@1100,482 | 0@1300,582 | 6@1200,582 | "
     "4@1100,582",
     1000, 532, -1},
    {{"index542"},
     "0@1300,75 3@1200,75 2@1100,75 | 3@1300,175 | 0@1300,279 | 9@1200,379 | 6@1100,482 | 0@1300,582 | 9@1200,582 | "
     "6@1100,582",
     1000, 532, -1},
    {{"index55"},
     "4@1300,75 6@1200,75 5@1100,75 | 5@1300,175 | 0@1300,279 2@1200,279 | 0@1200,379 3@1100,379 | 5@1100,482 "
     "2@1000,482 | 0@1300,582 | 2@1200,582 | 8@1100,582 | 2@1000,582",
     1000, 532, -1},
    {{"index552"},
     "4@1300,75 6@1200,75 5@1100,75 | 6@1300,175 | 4@1300,279 2@1200,279 | 6@1200,379 3@1100,379 | 0@1100,482 "
     "3@1000,482 | 4@1300,582 | 8@1200,582 | 3@1100,582 | 3@1000,582",
     1000, 532, -1},
};
// clang-format on

TEST(LevelOneToFive, SlotTablesAndOrdersFollowTheNumbers) {
    int rows = 0;
    for (const SlotTable& t : kSlotTables) {
        for (const std::string& scene : t.scenes) {
            SCOPED_TRACE(scene);
            const ColumnProblem* row = findColumnProblem(scene);
            ASSERT_NE(row, nullptr);
            ++rows;
            const BoardLayout b = layOut(row->multiplicand, row->multiplier, row->kind);
            EXPECT_EQ(groupsOf(b), t.groups);
            EXPECT_EQ(b.timesSign.x, t.timesSignX);
            EXPECT_EQ(b.secondRuleLineY, t.secondRuleLineY);
            int carry = -1;
            for (std::size_t c = 0; c < b.columnTotals.size(); ++c)
                if (b.columnTotals[c] >= 10) carry = static_cast<int>(c);
            EXPECT_EQ(carry, t.carryColumn);
            // A carry mark only where an equation carries; word problems show none.
            EXPECT_EQ(row->carryMarkY.has_value(), row->kind == PuzzleKind::Equation && carry >= 0);
        }
    }
    EXPECT_EQ(rows, 20);
}

struct RowFacts {
    const char* scene;
    const char* badge;
    PictureAt levelBadge;
    const char* picture;  // equation picture, or the word problem's picture
    const char* answer;   // word problems: the answer text
    double answerSize;
    int record;
};

const RowFacts kRowFacts[] = {
    {"index41", "bigunit41.png", {240, 140, {125, 70}}, "12x2.png", "", 0, 0},
    {"index412", "bigunit41.png", {240, 140, {125, 70}}, "12x2.png", "", 0, 41},
    {"index42", "bigunit42.png", {240, 140, {125, 70}}, "27x3.png", "", 0, 0},
    {"index422", "bigunit42.png", {240, 140, {125, 70}}, "27x3.png", "", 0, 42},
    {"index43", "bigunit43.png", {240, 140, {125, 70}}, "89x7.png", "", 0, 0},
    {"index432", "bigunit43.png", {240, 140, {125, 70}}, "89x7.png", "", 0, 43},
    {"index44", "bigunit44.png", {220, 140, {115, 70}}, "134x2.png", "", 0, 0},
    {"index442", "bigunit44.png", {220, 140, {115, 70}}, "134x2.png", "", 0, 44},
    {"index45", "bigunit45.png", {180, 170, {90, 80}}, "246x5.png", "", 0, 0},
    {"index452", "bigunit45.png", {180, 170, {90, 80}}, "246x5.png", "", 0, 45},
    {"index51", "bigunit51.png", {240, 140, {125, 70}}, "talk51.png", "總共33隻", 100, 0},
    {"index512", "bigunit51.png", {240, 140, {125, 70}}, "talk512.png", "總共44隻", 100, 51},
    {"index52", "bigunit52.png", {240, 140, {125, 70}}, "talk52.png", "總共84顆", 100, 0},
    {"index522", "bigunit52.png", {240, 140, {125, 70}}, "talk522.png", "總共96顆", 100, 52},
    {"index53", "bigunit53.png", {240, 140, {125, 70}}, "talk53.png", "總共476個", 100, 0},
    {"index532", "bigunit53.png", {240, 140, {125, 70}}, "talk532.png", "總共544個", 100, 53},
    {"index54", "bigunit54.png", {240, 140, {125, 70}}, "talk54.png", "總共460元", 100, 0},
    {"index542", "bigunit54.png", {240, 140, {125, 70}}, "talk542.png", "總共690元", 100, 54},
    {"index55", "bigunit55.png", {240, 140, {125, 70}}, "talk55.png", "總共2820元", 90, 0},
    {"index552", "bigunit55.png", {240, 140, {125, 70}}, "talk552.png", "總共3384元", 90, 55},
};

// Each row's badge, picture, answer text and record, and at the win: the answer text
// shown at once, the pass flag and, in game B, the record file at 3000 ms.
TEST(LevelOneToFive, EachRowWinsWithItsAnswerAndRecord) {
    for (const RowFacts& f : kRowFacts) {
        SCOPED_TRACE(f.scene);
        const ColumnProblem& row = *findColumnProblem(f.scene);
        EXPECT_EQ(levelBadgeFile(row), f.badge);
        EXPECT_EQ(row.levelBadge.width, f.levelBadge.width);
        EXPECT_EQ(row.levelBadge.height, f.levelBadge.height);
        EXPECT_TRUE(samePoint(row.levelBadge.centre, f.levelBadge.centre));
        EXPECT_EQ(frame::recordOf(f.scene), f.record);
        EXPECT_EQ(row.mode, f.record ? Mode::Unguided : Mode::Guided);
        EXPECT_TRUE(row.stopsSoundOnLoad);

        ColumnRig rig;
        // Game A releases the reviews too, game B only the games.
        EXPECT_EQ(rig.frame.releaseList(f.scene).size(), f.record ? 100u : 114u);
        rig.enter(f.scene);
        const std::string flag = frame::passFlagOf(f.scene);
        const ColumnPuzzle* p = nullptr;
        Node answer;
        if (row.kind == PuzzleKind::Equation) {
            EXPECT_EQ(equationPictureFile(row), f.picture);
            auto e = rig.puzzle<EquationPuzzle>(f.scene);
            rig.openTray();
            for (std::size_t s = 0; s < e->layout().slots.size(); ++s)
                rig.dragTileToSlot(e->tray(), e->layout(), static_cast<int>(s));
            EXPECT_FALSE(e->questionMark().visible());
            p = e.get();
        } else {
            EXPECT_EQ(wordProblemPictureFile(row), f.picture);
            EXPECT_EQ(answerText(row), f.answer);
            EXPECT_EQ(row.word.answerFontSize, f.answerSize);
            auto w = rig.puzzle<WordProblemPuzzle>(f.scene);
            rig.tap(850, 650);
            for (std::size_t s = 0; s < w->layout().slots.size(); ++s)
                rig.dragTileToSlot(w->tray(), w->layout(), static_cast<int>(s));
            answer = w->answerTextNode();
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer.text(), f.answer);
            EXPECT_EQ(answer.fontSize(), f.answerSize);
            p = w.get();
        }
        EXPECT_EQ(p->order().placementCounter(), static_cast<int>(p->layout().slots.size()));
        EXPECT_FALSE(p->tray().tile(0).visible());
        rig.host.engine.advance(2850);
        EXPECT_FALSE(rig.frame.passFlag(flag));
        rig.host.engine.advance(150);
        EXPECT_TRUE(rig.frame.passFlag(flag));
        const std::string file = "passa" + std::to_string(f.record) + ".data";
        if (f.record) {
            EXPECT_EQ(rig.fileText(file), "1");
        }
    }
}

// One equation level played in a given order: ones digit of a two-digit product first,
// or tens first.
struct EquationWalk {
    const char* scene;
    bool tensFirst;
    int ruleLineAt;               // the placement that shows the second rule line
    std::optional<int> raisedAt;  // the placement after which box 1 stands in front of the board's digits
    bool boxAboveRuleLine;        // box 1 is drawn over the second rule line at the win
    int box2PlainFrom;            // guided: the placement from which box 2 has lost its tint, 0 for never
    int carryAt;                  // the placement that shows the carry mark, 0 for none
    bool boxesHiddenAtWin;
};

const EquationWalk kEquationWalks[] = {
    {"index41", false, 2, 1, true, 0, 0, false},
    {"index412", false, 2, 3, true, 0, 0, false},
    {"index42", false, 3, 2, true, 2, 0, false},
    {"index42", true, 3, 2, true, 1, 0, false},
    {"index422", true, 3, 2, true, 0, 0, false},
    {"index43", false, 4, 4, true, 0, 6, true},
    // The 6 of 56 placed last: box 1 stays under the new rule line.
    {"index43", true, 4, std::nullopt, false, 0, 6, true},
    {"index432", false, 4, 4, true, 0, 6, true},
    {"index432", true, 4, std::nullopt, false, 0, 6, true},
    {"index44", false, 3, std::nullopt, false, 0, 0, false},
    {"index442", false, 3, std::nullopt, false, 0, 0, false},
    {"index45", false, 6, std::nullopt, false, 0, 0, false},
    {"index452", true, 6, std::nullopt, false, 0, 0, false},
};

TEST(LevelOneToFive, EquationLevelsBringBoxesForwardHideThemAndCarryAsTheirRowsSay) {
    for (const EquationWalk& w : kEquationWalks) {
        SCOPED_TRACE(std::string(w.scene) + (w.tensFirst ? " tens first" : " ones first"));
        ColumnRig rig;
        rig.enter(w.scene);
        auto p = rig.puzzle<EquationPuzzle>(w.scene);
        engine::Engine& e = rig.host.engine;
        const BoardLayout& b = p->layout();
        rig.openTray();
        std::vector<int> order;
        for (const SlotGroup& g : b.groups) {
            std::vector<int> slots = g.slots;
            if (w.tensFirst) std::reverse(slots.begin(), slots.end());
            order.insert(order.end(), slots.begin(), slots.end());
        }
        std::optional<int> raisedAt;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const int placement = static_cast<int>(k) + 1;
            SCOPED_TRACE("placement " + std::to_string(placement));
            rig.dragTileToSlot(p->tray(), b, order[k]);
            ASSERT_EQ(p->order().placementCounter(), placement);
            EXPECT_EQ(p->board().secondRuleLine().visible(), placement >= w.ruleLineAt);
            const bool carryShown = p->carryMark() && p->carryMark().visible();
            EXPECT_EQ(carryShown, w.carryAt && placement >= w.carryAt && placement < static_cast<int>(order.size()));
            if (w.carryAt && placement == w.carryAt) {
                EXPECT_TRUE(ColumnRig::at(p->carryMark(), columnX(b.groups.back().resultColumn), 430));
                EXPECT_EQ(p->carryMark().xScale(), 0.3);
            }
            if (w.box2PlainFrom) {
                EXPECT_EQ(ColumnRig::untinted(p->hints().box2()), placement >= w.box2PlainFrom);
            }
            // A placed digit always shows over a box that stands on its slot.
            for (int s : order) {
                if (!p->order().filled(s)) continue;
                for (Node box : {p->hints().box1(), p->hints().box2()})
                    if (box && samePoint({box.x(), box.y()}, b.slots[static_cast<std::size_t>(s)].point)) {
                        EXPECT_GT(drawIndex(e, p->board().slotPicture(s)), drawIndex(e, box)) << "slot " << s;
                    }
            }
            if (placement == static_cast<int>(order.size())) break;
            // Box 1 brought forward stands over every digit still to be placed.
            int topEmpty = -1;
            for (int s : order)
                if (!p->order().filled(s)) topEmpty = std::max(topEmpty, drawIndex(e, p->board().slotPicture(s)));
            if (!raisedAt && drawIndex(e, p->hints().box1()) > topEmpty) raisedAt = placement;
        }
        EXPECT_EQ(raisedAt, w.raisedAt);
        EXPECT_EQ(drawIndex(e, p->hints().box1()) > drawIndex(e, p->board().secondRuleLine()), w.boxAboveRuleLine);
        EXPECT_EQ(p->hints().box1().visible(), !w.boxesHiddenAtWin);
        // After the win box 1 rests on the answer's last digit.
        if (!w.boxesHiddenAtWin) {
            EXPECT_TRUE(samePoint({p->hints().box1().x(), p->hints().box1().y()}, b.slots.back().point));
        }
    }
}

// Word problems: the first rule line comes with the multiplier, the second with the first
// digit of the last product row (in "index552" only with the 3 of its 30); game A marks
// every slot above the answer with a hint.
TEST(LevelOneToFive, WordProblemsShowTheirRuleLinesAndHints) {
    struct Walk {
        const char* scene;
        bool tensFirst;
        int secondLineAt;
        int hints;
    };
    const Walk walks[] = {
        {"index51", false, 5, 5},  {"index512", false, 5, 0}, {"index52", false, 6, 6},   {"index522", true, 6, 0},
        {"index53", false, 6, 7},  {"index532", true, 6, 0},  {"index54", false, 7, 7},   {"index542", false, 7, 0},
        {"index55", false, 9, 10}, {"index55", true, 9, 10},  {"index552", false, 10, 0}, {"index552", true, 9, 0},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(std::string(w.scene) + (w.tensFirst ? " tens first" : " ones first"));
        ColumnRig rig;
        rig.enter(w.scene);
        auto p = rig.puzzle<WordProblemPuzzle>(w.scene);
        const BoardLayout& b = p->layout();
        int hints = 0;
        for (std::size_t s = 0; s < b.slots.size(); ++s)
            if (p->slotHint(static_cast<int>(s))) ++hints;
        EXPECT_EQ(hints, w.hints);
        rig.tap(850, 650);
        std::vector<int> order;
        for (const SlotGroup& g : b.groups) {
            std::vector<int> slots = g.slots;
            if (w.tensFirst && g.kind == GroupKind::Product) std::reverse(slots.begin(), slots.end());
            order.insert(order.end(), slots.begin(), slots.end());
        }
        const int multiplierAt = b.m + 1;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const int placement = static_cast<int>(k) + 1;
            SCOPED_TRACE("placement " + std::to_string(placement));
            rig.dragTileToSlot(p->tray(), b, order[k]);
            ASSERT_EQ(p->order().placementCounter(), placement);
            EXPECT_EQ(p->board().firstRuleLine().visible(), placement >= multiplierAt);
            EXPECT_EQ(p->board().secondRuleLine().visible(), placement >= w.secondLineAt);
        }
    }
}

}  // namespace
}  // namespace column
