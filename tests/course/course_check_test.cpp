// The course check: every registered scene agrees with the frame's tables, scene by
// scene, and the scenes not built yet are exactly the ones listed here.
#include <set>

#include "course_app.hpp"
#include "frame/release_lists.hpp"

namespace course {
namespace {

// The scenes of the course that are not built yet: none, every scene is registered.
const std::set<std::string> kNotBuiltYet;

// The scenes whose load lets a sound still playing play on; every other scene stops it.
const std::set<std::string> kKeepsSoundOnLoad = {
    // the frame's title and home page, and the bounce scenes of unit 1's replay
    "index", "index0", "changepage", "changepage2", "changepage3", "changepage4", "changepage5", "changepage6",
    "changepage7", "changepage8", "changepage9",
    // unit 3: games B and C of tables 1 to 4, and the first three mixed reviews
    "index712", "index713", "index722", "index723", "index732", "index733", "index742", "index743",
    "index713end", "index723end", "index733end", "index743end",
    // the two boards no scene enters
    "index212", "index222",
    // unit 4, level 8, game B
    "index482",
};

bool expectedSoundStop(const std::string& scene) { return !kKeepsSoundOnLoad.contains(scene); }

bool isGameOrReview(const std::string& scene) {
    for (const auto* set : {&frame::gameSet(), &frame::reviewSet()})
        if (std::find(set->begin(), set->end(), scene) != set->end()) return true;
    return false;
}

std::vector<std::string> courseScenes() {
    std::vector<std::string> names;
    for (const auto& [name, list] : frame::releaseLists()) names.push_back(name);
    return names;
}

TEST(CourseCheck, TheScenesNotBuiltYetAreExactlyTheListedOnes) {
    CourseApp app;
    std::set<std::string> missing;
    for (const std::string& scene : courseScenes())
        if (!app.registered(scene)) missing.insert(scene);
    EXPECT_EQ(missing, kNotBuiltYet);
}

TEST(CourseCheck, EveryRegisteredSceneAgreesWithTheFramesTables) {
    CourseApp app;
    const auto& flags = frame::passFlagNames();
    for (const std::string& scene : courseScenes()) {
        if (!app.registered(scene)) continue;
        SCOPED_TRACE(scene);
        EXPECT_FALSE(app.frame.releaseList(scene).empty());
        EXPECT_EQ(app.engine.scenes.stopsSoundOnLoad(scene), expectedSoundStop(scene));
        if (!isGameOrReview(scene)) continue;

        // Its win arms a flag the chain follows, and the chain leads on to a scene that
        // is built or listed as not built yet.
        const std::string flag = frame::passFlagOf(scene);
        EXPECT_NE(std::find(flags.begin(), flags.end(), flag), flags.end()) << flag;
        for (const frame::SwipeEntry& e : frame::swipeChain()) {
            if (e.scene != scene) continue;
            EXPECT_TRUE(app.registered(e.successor) || kNotBuiltYet.count(e.successor)) << e.successor;
        }

        // It belongs to a level whose button opens it, and it saves that button's record
        // or none.
        const std::string level = frame::levelOf(scene);
        ASSERT_FALSE(level.empty());
        const int record = frame::recordOf(scene);
        if (record != 0) {
            EXPECT_EQ(record, frame::levelButtonOf(level)->record);
        }
    }
}

// Each level button's record is saved by exactly one scene of its level: the last.
TEST(CourseCheck, EveryLevelSavesItsButtonsRecordOnce) {
    std::map<std::string, int> savers;
    for (const auto* set : {&frame::gameSet(), &frame::reviewSet()})
        for (const std::string& scene : *set)
            if (frame::recordOf(scene) != 0) ++savers[frame::levelOf(scene)];
    for (const frame::LevelButtonRow& button : frame::levelButtonRows()) {
        EXPECT_EQ(savers[button.scene], 1) << button.scene;
        EXPECT_TRUE(frame::isRecordNumber(button.record)) << button.scene;
    }
    EXPECT_EQ(savers.size(), frame::levelButtonRows().size());
}

// The derivations on the forms the course uses.
TEST(CourseCheck, FlagsLevelsAndRecordsFollowFromTheNames) {
    struct Case {
        const char* scene;
        const char* flag;
        const char* level;
        int record;
    };
    const Case kCases[] = {
        {"index11", "pass11ok", "index11", 1},          {"index31", "pass31ok", "index31", 21},
        {"index71", "pass71ok", "index71", 0},          {"index713", "pass713ok", "index71", 31},
        {"index793", "pass793ok", "index79", 39},       {"index462", "pass462ok", "index46", 46},
        {"index592", "pass592ok", "index59", 59},       {"index812", "pass812ok", "index81", 71},
        {"index11end", "pass11endok", "index11end", 0}, {"index19end", "pass19endok", "index11end", 10},
        {"index31end", "pass31endok", "index31end", 30}, {"index743end", "pass743endok", "index713end", 40},
        {"index212", "pass212ok", "", 0},               {"index100", "pass100ok", "", 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(frame::passFlagOf(c.scene), c.flag);
        EXPECT_EQ(frame::levelOf(c.scene), c.level) << c.scene;
        EXPECT_EQ(frame::recordOf(c.scene), c.record) << c.scene;
    }
}

// Entering a scene while a sound plays stops it exactly where its module asks, and
// each level button enters its scene.
TEST(CourseCheck, EveryButtonEntersItsSceneAndStopsSoundAsItsModuleAsks) {
    for (const frame::LevelButtonRow& button : frame::levelButtonRows()) {
        CourseApp app;
        if (!app.registered(button.scene)) continue;
        SCOPED_TRACE(button.scene);
        const int stops = app.host.audio.stops();
        ASSERT_TRUE(app.enterAsAChild(button.scene));
        EXPECT_EQ(app.host.audio.stops() > stops, expectedSoundStop(button.scene));
    }
}

}  // namespace
}  // namespace course
