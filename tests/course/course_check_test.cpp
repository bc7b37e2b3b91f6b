// The course check: every registered scene agrees with the frame's tables, scene by
// scene, and the scenes not built yet are exactly the ones listed here.
#include <map>
#include <set>

#include "frame/release_lists.hpp"
#include "tests/course/course_app.hpp"

namespace course {
namespace {

// The scenes of the course that are not built yet: none, every scene is registered.
const std::set<std::string> kNotBuiltYet;

// The scenes whose load lets a sound still playing play on; every other scene stops it.
// clang-format off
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
// clang-format on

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

// Every release list, name by name in its order, spelled out here apart from the frame's
// tables. The rows' words: "games" the 99 game scenes (unit 1, unit 2, unit 4 A and B,
// unit 5 A and B, unit 3 A, B and C, special unit A and B, each by its digit); "reviews"
// the 14 reviews as the frame's scenes name them, "index31end" after "index19end";
// "reviews, 31end last" as the game and review scenes name them; "unit-1 reviews"
// "index11end" to "index19end"; "own bounce" the unit-1 review's replay bounce. A list
// never names its own scene, and a row may leave out one more name.
TEST(CourseCheck, EveryReleaseListNamesItsScenesInTheirOrder) {
    auto nine = [](const std::string& prefix, const std::string& suffix) {
        std::vector<std::string> out;
        for (int d = 1; d <= 9; ++d) out.push_back(prefix + std::to_string(d) + suffix);
        return out;
    };
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const std::vector<std::string> games =
        join({nine("index1", ""), nine("index3", ""), nine("index4", ""), nine("index4", "2"), nine("index5", ""),
              nine("index5", "2"), nine("index7", ""), nine("index7", "2"), nine("index7", "3"), nine("index8", ""),
              nine("index8", "2")});
    const std::vector<std::string> unit3Reviews = {"index713end", "index723end", "index733end", "index743end"};
    const std::vector<std::string> unit1Reviews = nine("index1", "end");
    const std::map<std::string, std::vector<std::string>> words = {
        {"games", games},
        {"reviews", join({unit1Reviews, {"index31end"}, unit3Reviews})},
        {"reviews, 31end last", join({unit1Reviews, unit3Reviews, {"index31end"}})},
        {"unit-1 reviews", unit1Reviews},
    };
    struct OrderRow {
        std::vector<std::string> scenes;
        std::vector<std::string> order;
        std::string leftOut;
    };
    // clang-format off
    const OrderRow kOrders[] = {
        {{"index"}, {"index0", "games", "reviews", "index100", "changepage10"}, ""},
        {{"index100"}, {"index", "index0", "games", "reviews", "changepage10"}, ""},
        {{"index0"}, {"index", "games", "reviews", "index100"}, ""},
        {join({nine("index1", ""), nine("index3", ""), nine("index4", ""), nine("index5", ""), nine("index7", ""),
               nine("index8", ""), {"index31end"}}),
         {"index0", "index", "games", "reviews, 31end last"},
         ""},
        {join({nine("index4", "2"), {"index512", "index522", "index532", "index542", "index552", "index562", "index572",
                                     "index582"},
               nine("index7", "2"), nine("index7", "3"), nine("index8", "2")}),
         {"index0", "index", "games"},
         ""},
        {{"index592"}, {"index0", "index", "games", "index100"}, ""},
        {{"index713end"}, {"index0", "index", "games", "reviews, 31end last"}, "index713"},
        {{"index723end", "index733end", "index743end"}, {"index0", "index", "games"}, "index713"},
        {{"index11end"}, {"index0", "index", "changepage", "games", "reviews, 31end last"}, "index11"},
        {{"index12end", "index13end", "index14end", "index15end", "index16end", "index17end", "index18end", "index19end"},
         {"index0", "index", "changepage", "own bounce", "games"},
         "index11"},
        {{"changepage", "changepage2", "changepage3", "changepage4", "changepage5", "changepage6", "changepage7",
          "changepage8"},
         {"unit-1 reviews", "index", "games", "index100"}, ""},
        {{"changepage9"}, {"unit-1 reviews", "index0", "index", "games", "index100"}, ""},
        {{"index212"}, {"index", "index2121"}, ""},
        {{"index222"}, {"index", "index2221"}, ""},
    };
    // clang-format on
    std::set<std::string> covered;
    for (const OrderRow& row : kOrders) {
        for (const std::string& scene : row.scenes) {
            std::vector<std::string> expected;
            for (const std::string& word : row.order) {
                std::vector<std::string> names = {word};
                if (const auto it = words.find(word); it != words.end()) names = it->second;
                if (word == "own bounce") names = {"changepage" + scene.substr(6, 1)};
                for (const std::string& n : names)
                    if (n != scene && n != row.leftOut) expected.push_back(n);
            }
            EXPECT_EQ(frame::releaseLists().at(scene), expected) << scene;
            EXPECT_TRUE(covered.insert(scene).second) << scene << " stands in two rows";
        }
    }
    EXPECT_EQ(covered.size(), frame::releaseLists().size());
}

// The derivations on the forms the course uses.
TEST(CourseCheck, FlagsLevelsAndRecordsFollowFromTheNames) {
    struct Case {
        const char* scene;
        const char* flag;
        const char* level;
        int record;
    };
    // clang-format off
    const Case kCases[] = {
        {"index11", "pass11ok", "index11", 1},          {"index31", "pass31ok", "index31", 21},
        {"index71", "pass71ok", "index71", 0},          {"index713", "pass713ok", "index71", 31},
        {"index793", "pass793ok", "index79", 39},       {"index462", "pass462ok", "index46", 46},
        {"index592", "pass592ok", "index59", 59},       {"index812", "pass812ok", "index81", 71},
        {"index11end", "pass11endok", "index11end", 0}, {"index19end", "pass19endok", "index11end", 10},
        {"index31end", "pass31endok", "index31end", 30}, {"index743end", "pass743endok", "index713end", 40},
        {"index212", "pass212ok", "", 0},               {"index100", "pass100ok", "", 0},
    };
    // clang-format on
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
