// The whole course played by touch from a fresh documents folder, as a child plays it:
// the title, start, every scene along the swipe chain finished by the board solver,
// the level board raised between units, the home page, the chain's end back at
// "index11", and then the boards that no swipe or button reaches, entered directly.
// The walk is recorded as a scenario script, with a shot of every scene and an
// `expect` for each scene's win (its record cleared before it is played), and the real
// scenario runner replays it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "frame/release_lists.hpp"
#include "scenes/pairs/pairs_board_row.hpp"
#include "tests/course/course_app.hpp"
#include "tests/support/runner_process.hpp"

namespace course {
namespace {

namespace fs = std::filesystem;

// The unit a scene belongs to: the digit after "index" (1, 3, 7, 4, 5 or 8).
char unitOf(const std::string& scene) { return scene.size() > 5 ? scene[5] : '\0'; }

// Where a left swipe from `scene`, just won, leads: the first chain entry its flag arms
// whose records hold (every record holds 1 from the start).
std::string successorOf(const CourseApp& app, const std::string& scene) {
    for (const frame::SwipeEntry& e : frame::swipeChain()) {
        if (e.scene != scene) continue;
        bool holds = true;
        for (int k : e.records) holds = holds && app.frame.record(k).passed();
        if (holds) return e.successor;
    }
    return "";
}

class Walk {
public:
    explicit Walk(const fs::path& shots) : shots_(shots) {
        // The app's start-up wait, made before recording began.
        script_ << "wait 600\n";
        app.script = &script_;
    }

    CourseApp app;

    void shot(const std::string& what) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d-", ++shots_taken);
        app.note("shot " + (shots_ / (name + what + ".png")).string());
    }
    void expectOnScreen(const std::string& scene) {
        ASSERT_EQ(app.onScreen(), scene);
        app.note("expect /scene \"" + scene + "\"");
    }
    // Finishes the scene on screen and expects its win, as the runner's state shows it.
    // Its record is set to 0 first, here and in the script, so that the expect of it
    // holds only if the win writes it again.
    void play(const std::string& scene) {
        ASSERT_NO_FATAL_FAILURE(expectOnScreen(scene));
        shot(scene);
        if (const int k = app.clearRecordOf(scene)) app.note("record " + std::to_string(k) + " 0");
        ASSERT_EQ(app.finish(scene), "") << scene;
        played.insert(scene);
        const pairs::PairsBoardRow* row = pairs::findPairsBoardRow(scene);
        if (row && !row->exitScene.empty()) return;  // it leaves by itself and passes nothing
        const std::string flag = frame::passFlagOf(scene);
        ASSERT_TRUE(app.frame.passFlag(flag)) << scene;
        app.note("expect /flags/" + flag + " true");
        if (const int k = frame::recordOf(scene)) {
            ASSERT_TRUE(app.frame.record(k).passed()) << scene;
            app.note("expect /records/passa" + std::to_string(k) + " 1");
        }
    }
    void lowerBoard() {
        app.swipe({683, 200}, {683, 600});
        app.advance(400);
    }
    std::string script() const { return script_.str(); }

    std::set<std::string> played;
    int shots_taken = 0;

private:
    fs::path shots_;
    std::ostringstream script_;
};

TEST(PlayThrough, TheWholeCourseByTouchReplaysInTheScenarioRunner) {
    const fs::path out = fs::path(GT_BINARY_DIR) / "play-through";
    fs::remove_all(out);
    fs::create_directories(out / "shots");
    Walk walk(out / "shots");
    CourseApp& app = walk.app;

    ASSERT_NO_FATAL_FAILURE(walk.expectOnScreen("index"));
    walk.shot("index");
    app.tap(app.shownObject("Buttonstart"));
    app.advance(2000);

    // Along the chain, from the first lesson until it comes back to it.
    std::string scene = "index11";
    for (int scenes = 0; scenes < 200; ++scenes) {
        ASSERT_NO_FATAL_FAILURE(walk.play(scene));
        std::string next = successorOf(app, scene);
        ASSERT_FALSE(next.empty()) << "no way on from " << scene;
        if (unitOf(next) != unitOf(scene)) {
            app.raiseBoard();
            ASSERT_TRUE(app.frame.uppage());
            walk.shot("board-after-" + scene);
            walk.lowerBoard();
            ASSERT_FALSE(app.frame.uppage());
        }
        app.swipe({900, 400}, {600, 400});
        app.advance(kChangeMs);
        // A scene not built yet is passed over to the next built one along the chain.
        if (!app.registered(next)) {
            for (int skipped = 0; !app.registered(next) && skipped < 200; ++skipped) next = successorOf(app, next);
            app.enter(next);
            app.advance(kChangeMs);
        }
        if (next == "index11") break;
        scene = next;
    }
    ASSERT_NO_FATAL_FAILURE(walk.expectOnScreen("index11"));
    walk.shot("index11-again");

    // The home page, by the level board's first button.
    app.raiseBoard();
    app.tap(app.frame.levelBoardObject("Button01"));
    app.advance(kChangeMs);
    ASSERT_NO_FATAL_FAILURE(walk.expectOnScreen("index0"));
    walk.shot("index0");

    // The boards no swipe or button reaches.
    const auto& bounces = frame::bounceScenes();
    for (const auto& [name, list] : frame::releaseLists()) {
        if (walk.played.count(name) || !app.registered(name) || name == "index" || name == "index0" ||
            std::find(bounces.begin(), bounces.end(), name) != bounces.end())
            continue;
        app.enter(name);
        app.advance(kChangeMs);
        if (solver::boardOf(app.engine, name) == solver::Board::None) {
            ASSERT_NO_FATAL_FAILURE(walk.expectOnScreen(name));
            walk.shot(name);
            // What such a scene does by itself (the end page goes back to the title) ends
            // before the next board comes in.
            app.advance(5000);
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(walk.play(name));
    }
    std::cerr << "play-through: " << walk.played.size() << " scenes played, " << walk.shots_taken << " shots, "
              << app.engine.now() / 1000 << " s of virtual time\n";

    const fs::path script = out / "course.txt";
    {
        std::ofstream file(script);
        file << "# The whole course by touch, recorded by tests/course/play_through_test.cpp.\n" << walk.script();
    }
    // The runner replays it from a fresh folder with the same wall clock.
    const fs::path documents = out / "documents";
    const fs::path log = out / "runner.log";
    const int status = runner_process::runRunner(
        {"--documents", documents.string(), "--clock-seconds", "0", "--script", script.string()},
        {.errorLog = log.string()});
    std::ifstream in(log);
    const std::string errors{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(status, 0) << errors;
}

}  // namespace
}  // namespace course
