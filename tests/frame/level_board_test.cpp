/*
 * Exercises the level board through its life: made lowered with the title scene, marked from the
 * record files when raised, slid away when lowered or when a level button is used. The raise
 * starts the slides and, one millisecond later, shows unlocked buttons in place of their twins.
 * Marks and unlocks are added and not taken back while a board lives, so a test that needs a clean
 * one has the title built again. Touches aim at the raised places; a lowered button lies below the
 * 768-high screen.
 */
#include "frame/level_board.hpp"

#include <filesystem>

#include "frame/release_lists.hpp"
#include "tests/frame/fixture.hpp"

namespace frame::testing {
namespace {

bool gold(Node n) {
    const engine::Color c = n.tint();
    return c.r == engine::kGoldTint.r && c.g == engine::kGoldTint.g && c.b == engine::kGoldTint.b;
}

struct LevelBoardTest : FrameFixture {
    void SetUp() override {
        FrameFixture::SetUp();
        for (const auto& [name, list] : releaseLists())
            if (!engine.scenes.has(name)) addStandIn(name);
        start();
    }
    Node board(const std::string& name) const { return frame.levelBoardObject(name); }
    std::vector<std::string> rowButtons(int digit) const {
        std::vector<std::string> names;
        for (int c = 1; c <= 9; ++c) names.push_back("Button" + std::to_string(digit) + std::to_string(c));
        return names;
    }
};

TEST_F(LevelBoardTest, IsMadeLoweredWithTheLockedRowsBehindTheirTwins) {
    for (const auto& row : levelButtonRows()) {
        Node b = board(row.name);
        ASSERT_TRUE(b.alive()) << row.name;
        // Coordinates grow downwards and `y` is the button's middle, so this is its top edge; at
        // 768 or more it is off the screen.
        EXPECT_GE(b.y() - b.height() * b.yScale() / 2, 768) << row.name << " shows while lowered";
        EXPECT_EQ(b.visible(), row.shownAtStart) << row.name;
        // A row without a twin has nothing to lock it; for the others the twin stands in until the
        // unlock rule holds.
        if (!row.twin.empty()) {
            EXPECT_TRUE(board(row.twin).visible()) << row.twin;
        }
    }
    EXPECT_EQ(levelButtonRows().size(), 57u);
    EXPECT_FALSE(board("billboard1").visible());
    EXPECT_FALSE(frame.uppage());
}

// The records files as the board finds them on its first raise after the title reset.
struct MarksCase {
    const char* what;
    std::map<std::string, std::optional<std::string>> files;  // nullopt: removed
    std::vector<std::string> plain;                           // buttons left untinted
    std::vector<std::string> locked;                          // twins still shown
    std::vector<std::string> open;                            // buttons shown
};

// clang-format off
const MarksCase kMarks[] = {
    {"every record 1", {}, {}, {}, {"Button11end", "Button31end", "Button713end", "Button49", "Button59", "Button79"}},
    {"lesson 5 at 0", {{"passa5.data", "0"}}, {"Button15"}, {"Button11b"}, {"Button31end", "Button713end"}},
    {"lesson 5 garbage", {{"passa5.data", "five"}}, {"Button15"}, {"Button11b"}, {"Button31end"}},
    {"lesson 5 missing", {{"passa5.data", std::nullopt}}, {"Button15"}, {"Button11b"}, {"Button31end"}},
    {"unit-1 review at 0", {{"passa10.data", "0"}}, {"Button11end"}, {"Button31b"}, {"Button11end", "Button713end"}},
    {"fourth unit-3 review at 0", {{"passa40.data", "0"}}, {"Button713end"}, {"Button41b", "Button45b", "Button49b"},
     {"Button713end", "Button51", "Button71"}},
    {"unit-5 level 1 at 0", {{"passa51.data", "0"}}, {"Button51"}, {"Button71b", "Button79b"}, {"Button51", "Button41"}},
    {"special table 2 at 0", {{"passa72.data", "0"}}, {"Button72"}, {}, {"Button72"}},
};
// clang-format on

TEST_F(LevelBoardTest, GoldMarksAndUnlockRulesFollowTheRecordFiles) {
    for (const MarksCase& c : kMarks) {
        SCOPED_TRACE(c.what);
        // A fresh title build: every file "1", a new board.
        engine.scenes.enter("index11", engine::kNoTransition);
        engine.advance(100);
        // pass100ok leads a left swipe to the title, which is then built again: gold from the row
        // before goes with the old board.
        frame.setPassFlag("pass100ok");
        swipe(900, 300, 600, 300);
        engine.advance(700);
        ASSERT_EQ(onScreen(), "index");
        // Files are changed only now: the title build writes 1 to each of them, and the raise
        // below is what reads them.
        for (const auto& [file, text] : c.files) {
            if (text)
                writeFile(file, *text);
            else
                std::filesystem::remove(path(file));
        }
        raiseBoard();
        for (const auto& row : levelButtonRows()) {
            // A button stays plain when its own record is not 1; garbage and a missing file count
            // like 0.
            const bool plain = std::find(c.plain.begin(), c.plain.end(), row.name) != c.plain.end();
            EXPECT_EQ(gold(board(row.name)), !plain) << row.name;
        }
        for (const auto& t : c.locked) EXPECT_TRUE(board(t).visible()) << t;
        for (const auto& b : c.open) EXPECT_TRUE(board(b).visible()) << b;
        // Reading does not repair a file: "five" stays as it is. Only the missing one is created,
        // as 0.
        for (const auto& [file, text] : c.files) EXPECT_EQ(readFile(file), text ? *text : "0") << file;
        frame.totaldown();
        engine.advance(400);
    }
}

TEST_F(LevelBoardTest, SwapsLandOneMillisecondAfterTheRaise) {
    swipe(683, 760, 683, 500);
    // The swipe has raised the board, yet the locks still show; the swap is a timer of its own and
    // lands in the next frame.
    EXPECT_FALSE(board("Button11end").visible());
    EXPECT_TRUE(board("Button11b").visible());
    engine.advanceFrame();
    EXPECT_TRUE(board("Button11end").visible());
    EXPECT_FALSE(board("Button11b").visible());
    for (const auto& n : rowButtons(4)) EXPECT_TRUE(board(n).visible()) << n;
    for (const auto& n : rowButtons(7)) EXPECT_FALSE(board(n + "b").visible()) << n;
}

TEST_F(LevelBoardTest, GoldAndUnlocksOnlyAccumulate) {
    raiseBoard();
    frame.totaldown();
    engine.advance(400);
    // The second raise finds no file, so it writes 0 and sets the value to not passed; the tint
    // and the open review stay from the first raise.
    std::filesystem::remove(path("passa1.data"));
    raiseBoard();
    EXPECT_EQ(readFile("passa1.data"), "0");
    EXPECT_FALSE(frame.record(1).passed());
    EXPECT_TRUE(gold(board("Button11")));
    EXPECT_TRUE(board("Button11end").visible());
    EXPECT_FALSE(board("Button11b").visible());
}

struct SlideCase {
    const char* what;
    std::vector<std::pair<bool, int>> calls;  // (raise?, ms to wait after)
    bool endsUp;
};

// The slides take 300 ms, so waits of 100 and 150 ms call again in mid-slide. The later call must
// win: a leftover slide would carry an object back to the wrong place.
const SlideCase kSlides[] = {
    {"raise", {{true, 400}}, true},
    {"raise then lower within 300 ms", {{true, 100}, {false, 400}}, false},
    {"lower then raise within 300 ms", {{true, 400}, {false, 150}, {true, 400}}, true},
    {"raise twice", {{true, 50}, {true, 400}}, true},
    {"lower while lowered", {{false, 400}}, false},
};

TEST_F(LevelBoardTest, EachObjectRestsWhereTheLatestCallSentIt) {
    // Each place lists the lowered point, then the raised one: Button11 rises from y 950 to 200
    // and keeps x 300.
    const std::vector<std::pair<std::string, BoardPlace>> probes = {
        {"billboard", {{690, 1200}, {690, 450}}},   {"unitsp", {{150, 1250}, {150, 705}}},
        {"Button11", {{300, 950}, {300, 200}}},     {"Button59", {{1180, 1475}, {1180, 600}}},
        {"Button79b", {{1180, 1265}, {1180, 705}}}, {"Button713end", {{1290, 1160}, {1290, 400}}},
        {"Button01", {{1290, 1400}, {1290, 550}}},  {"Button02", {{1290, 1480}, {1290, 650}}},
    };
    for (const SlideCase& c : kSlides) {
        SCOPED_TRACE(c.what);
        for (const auto& [up, ms] : c.calls) {
            if (up)
                frame.totalup();
            else
                frame.totaldown();
            engine.advance(ms);
        }
        EXPECT_EQ(frame.uppage(), c.endsUp);
        for (const auto& [name, place] : probes) {
            const engine::Point at = c.endsUp ? place.up : place.down;
            EXPECT_EQ(board(name).x(), at.x) << name;
            EXPECT_EQ(board(name).y(), at.y) << name;
        }
        EXPECT_EQ(board("billboard1").y(), 350);  // the dialog never moves
        frame.totaldown();
        engine.advance(400);
    }
}

TEST_F(LevelBoardTest, ALevelButtonFadesItsSceneInAndWalksTheMascot) {
    raiseBoard();
    const int putDowns = played("PutDown.mp3");
    engine.touch(1, engine::Phase::Began, 410, 300);  // Button22: the court of table 2
    EXPECT_EQ(played("PutDown.mp3"), putDowns + 1);
    engine.advance(50);
    engine.touch(1, engine::Phase::Ended, 410, 300);
    // The board goes down at the release, but the mascot's walk takes 1200 ms; 1300 ms take both
    // it and the fade past their end.
    EXPECT_FALSE(frame.uppage());
    engine.advance(1300);
    EXPECT_EQ(onScreen(), "index32");
    Node g = frame.stage().giraffeAnimation;
    EXPECT_EQ(g.x(), 130);
    EXPECT_EQ(g.y(), 500);
    EXPECT_EQ(g.xScale(), 1);
    EXPECT_DOUBLE_EQ(g.yScale(), 0.9);
    EXPECT_EQ(board("Button22").y(), 1055);
}

TEST_F(LevelBoardTest, APressThatEndsOffTheButtonDoesNothing) {
    raiseBoard();
    engine.touch(1, engine::Phase::Began, 300, 200);
    // The finger slips 60 down, off Button11. That is short of the 150 a lowering swipe needs, so
    // the board stays up as well.
    engine.touch(1, engine::Phase::Moved, 300, 260);
    engine.touch(1, engine::Phase::Ended, 300, 260);
    engine.advance(700);
    EXPECT_EQ(onScreen(), "index");
    EXPECT_TRUE(frame.uppage());
}

TEST_F(LevelBoardTest, LockedButtonsTakeNoTouches) {
    // Record 40 guards row 4 but not row 5. It has to be written before the raise, which reads it.
    writeFile("passa40.data", "0");
    raiseBoard();
    tap(300, 500);  // row 4, column 1: only its twin stands there
    engine.advance(700);
    EXPECT_EQ(onScreen(), "index");
    tap(300, 600);  // row 5 is open
    engine.advance(700);
    EXPECT_EQ(onScreen(), "index51");
}

TEST_F(LevelBoardTest, HomeButtonPutsTheMascotInTitlePoseAtOnce) {
    raiseBoard();
    tap(300, 200);  // Button11, then home before the 1200 ms walk ends
    engine.advance(600);
    // A flick within one step raises the board in time.
    gestures.swipe({683, 760}, {683, 500}, 0);
    engine.advance(400);
    // About 1000 ms (600 + 400) after the first tap, so the walk to the lesson pose is still
    // running when home sets scale 2.
    tap(1290, 550);
    EXPECT_EQ(frame.stage().giraffeAnimation.xScale(), 2);
    engine.advance(1500);
    EXPECT_EQ(onScreen(), "index0");
    // The earlier walk is not cancelled: the mascot ends in the lesson pose.
    EXPECT_EQ(frame.stage().giraffeAnimation.x(), 130);
    EXPECT_EQ(frame.stage().giraffeAnimation.xScale(), 1);
}

TEST_F(LevelBoardTest, ExitDialogOpensClosesAndQuits) {
    raiseBoard();
    // True only while the panel and both its buttons show.
    auto dialogShown = [&] {
        return board("billboard1").visible() && board("Buttonyes").visible() && board("Buttonno").visible();
    };
    tap(1290, 650);
    EXPECT_TRUE(dialogShown());
    tap(840, 400);  // no: drawn over Button36 beneath it
    EXPECT_FALSE(board("billboard1").visible());
    EXPECT_EQ(onScreen(), "index");

    tap(1290, 650);
    swipe(683, 300, 683, 600);  // a swipe down lowers the board and the dialog goes at once
    EXPECT_FALSE(frame.uppage());
    EXPECT_FALSE(dialogShown());

    raiseBoard();
    tap(1290, 650);
    // Button12 at its raised place; its scene opens as usual although the dialog was up.
    tap(410, 200);  // a level button beside the dialog
    EXPECT_FALSE(dialogShown());
    engine.advance(700);
    EXPECT_EQ(onScreen(), "index12");

    raiseBoard();
    tap(1290, 650);
    // The check before the tap shows that opening the dialog does not quit by itself.
    EXPECT_FALSE(host.platform.quitCalled);
    tap(560, 400);
    EXPECT_TRUE(host.platform.quitCalled);
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace frame::testing
