// Endurance: every scene of the course, each in a run of its own, played in turns by
// the seeded monkey: inside the scene, then free to leave it, then on the raised level
// board. Each turn has its own seed. After every turn the app must still offer a way
// out (the level board rises and a button leaves; the title's start button), and the
// display must not grow: at the home page the scenes' objects stay as many as after
// the first turn, and the stage holds, apart from the pictures kept for the whole run
// (the flash picture each pairs board and court review adds, and the reactions a pairs
// board puts in the mascot's place), one mascot and level board set per load of the
// title module.
#include "frame/release_lists.hpp"
#include "tests/course/course_app.hpp"

namespace course {
namespace {

inline constexpr std::uint32_t kTurnSeeds[] = {11, 22, 33};
inline constexpr engine::TimeMs kInsideMs = 25 * 1000;
inline constexpr engine::TimeMs kLeaveMs = 8 * 1000;
inline constexpr engine::TimeMs kBoardMs = 8 * 1000;
// What a scene does by itself once left alone (a bounce, the end page's return to the
// title) ends within this.
inline constexpr engine::TimeMs kSettleMs = 5000;

bool keptForTheRun(const engine::DrawItem& item) {
    if (!item.owner || *item.owner != "stage" || !item.file) return false;
    return *item.file == "bomb.png" || item.file->rfind("giraffebomb", 0) == 0;
}

struct Objects {
    std::size_t ofScenes = 0, ofStage = 0, boards = 0;
};

Objects objectsBesidesTheKept(const CourseApp& app) {
    Objects n;
    app.engine.display.forEach([&](const engine::DrawItem& item) {
        if (keptForTheRun(item)) return;
        if (item.owner && *item.owner == "stage")
            ++n.ofStage;
        else
            ++n.ofScenes;
        if (item.name && *item.name == "billboard") ++n.boards;
    });
    return n;
}

std::vector<std::string> registeredScenes() {
    CourseApp app;
    std::vector<std::string> names;
    const auto& bounces = frame::bounceScenes();
    // Left out: the bounce scenes, which only re-enter a review (each review's replay
    // reaches them), and the two boards no child reaches, which by design offer no
    // gesture.
    for (const auto& [name, list] : frame::releaseLists())
        if (app.registered(name) && !frame::installsNoListener(name) &&
            std::find(bounces.begin(), bounces.end(), name) == bounces.end())
            names.push_back(name);
    return names;
}

class Endurance : public ::testing::TestWithParam<std::string> {
protected:
    // Leaves wherever the turn ended for the home page, as a child would.
    void leaveForTheHomePage() {
        app.advance(kSettleMs);
        ASSERT_FALSE(app.engine.scenes.changing()) << "stuck in a change";
        if (app.onScreen() == "index") {
            app.tap(app.shownObject("Buttonstart"));
            app.advance(2000);
            ASSERT_EQ(app.onScreen(), "index11") << "the start button does not leave the title";
        }
        if (!app.frame.uppage()) app.raiseBoard();
        ASSERT_TRUE(app.frame.uppage()) << "the level board does not rise on " << app.onScreen();
        // Its dialog, if the monkey opened it, closes with a tap on the board.
        app.tap(app.frame.levelBoardObject("Button01"));
        app.advance(kChangeMs);
        if (app.onScreen() != "index0") {
            app.tap(app.frame.levelBoardObject("Button01"));
            app.advance(kChangeMs);
        }
        ASSERT_EQ(app.onScreen(), "index0") << "the home page button does not leave";
        if (app.frame.uppage()) {
            app.swipe({683, 200}, {683, 600});
            app.advance(400);
        }
    }

    CourseApp app;
};

TEST_P(Endurance, TurnsInsideLeavingAndOnTheBoard) {
    const std::string& scene = GetParam();
    // The stage as the title module's first load makes it.
    const Objects startUp = objectsBesidesTheKept(app);
    ASSERT_EQ(startUp.boards, 1u);
    std::vector<std::size_t> ofScenes;
    for (std::uint32_t seed : kTurnSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(app.enterAsAChild(scene)) << "on screen: " << app.onScreen();
        engine::Monkey monkey(app.engine, seed, frame::monkeyStrips());
        std::ostringstream report;
        for (auto [roam, ms] : {std::pair{engine::Roam::Stay, kInsideMs}, std::pair{engine::Roam::Free, kLeaveMs},
                                std::pair{engine::Roam::Overlay, kBoardMs}})
            ASSERT_EQ(monkey.run(ms, roam, report), 0) << report.str();
        ASSERT_NO_FATAL_FAILURE(leaveForTheHomePage());
        const Objects now = objectsBesidesTheKept(app);
        EXPECT_LE(now.ofStage, now.boards * startUp.ofStage);
        ofScenes.push_back(now.ofScenes);
    }
    for (std::size_t n : ofScenes)
        EXPECT_LE(n, ofScenes.front()) << "after each turn: " << testing::PrintToString(ofScenes);
}

std::string nameOf(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(EveryScene, Endurance, ::testing::ValuesIn(registeredScenes()), nameOf);

}  // namespace
}  // namespace course
