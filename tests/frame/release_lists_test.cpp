#include "frame/release_lists.hpp"

#include <algorithm>
#include <set>

#include "tests/frame/fixture.hpp"

namespace frame::testing {
namespace {

bool has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// One expected list. The names in holds and lacks are samples, so size is what notices an extra or
// missing name elsewhere. An empty lacks checks no absence.
struct ListCase {
    const char* scene;
    std::size_t size;
    std::vector<std::string> holds;
    std::vector<std::string> lacks;
};

// One row per kind of scene, with the names that tell the kinds apart.
const ListCase kLists[] = {
    {"index", 116, {"index0", "index100", "changepage10", "index11end", "index892"}, {"changepage"}},
    {"index100", 116, {"index", "index0", "changepage10", "index743end"}, {}},
    {"index0", 115, {"index", "index100", "index31end"}, {"changepage10"}},
    {"index11", 114, {"index", "index0", "index12", "index19end"}, {"index100", "changepage"}},
    {"index31end", 114, {"index31", "index11end"}, {}},
    {"index412", 100, {"index", "index0", "index41"}, {"index11end", "index100"}},
    {"index592", 101, {"index100", "index59"}, {"index713end"}},
    {"index713", 100, {"index71"}, {"index713end"}},
    {"index713end", 113, {"index11end", "index723end"}, {"index713"}},
    {"index743end", 100, {"index712"}, {"index713", "index713end"}},
    {"index11end", 114, {"changepage", "index12end"}, {"index11"}},
    {"index15end", 102, {"changepage", "changepage5", "index12"}, {"index11", "changepage4", "index11end"}},
    {"changepage", 110, {"index11end", "index19end", "index", "index100"}, {"index0", "index31end", "changepage2"}},
    {"changepage9", 111, {"index0", "index19end"}, {"changepage10", "index212"}},
    {"index212", 2, {"index", "index2121"}, {"index0"}},
    {"index222", 2, {"index", "index2221"}, {}},
};

TEST(ReleaseLists, EveryKindOfSceneReleasesItsOwnList) {
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.scene);
        const auto& list = releaseLists().at(c.scene);
        EXPECT_EQ(list.size(), c.size);
        for (const auto& n : c.holds) EXPECT_TRUE(has(list, n)) << n;
        for (const auto& n : c.lacks) EXPECT_FALSE(has(list, n)) << n;
    }
}

TEST(ReleaseLists, CoverTheWholeCourseAndNeverNameTheirOwnScene) {
    EXPECT_EQ(gameSet().size(), 99u);
    EXPECT_EQ(reviewSet().size(), 14u);
    EXPECT_EQ(releaseLists().size(), 127u);
    for (const auto& [scene, list] : releaseLists()) {
        EXPECT_FALSE(has(list, scene)) << scene;
        // The set drops duplicates, so the two sizes agree only when no name occurs twice.
        EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size()) << scene << " repeats a name";
    }
    // A review's replay bounce always finds its review in its list, and the review
    // releases its bounce afterwards.
    for (const auto& bounce : bounceScenes()) {
        const std::string review = reviewOfBounce(bounce);
        EXPECT_TRUE(has(releaseLists().at(bounce), review)) << bounce;
        EXPECT_TRUE(has(releaseLists().at(review), bounce)) << review;
    }
}

using SceneFrame = FrameFixture;

TEST_F(SceneFrame, ShowAndHideInstallTheListenerAndReleaseTheList) {
    addStandIn("index11");
    addStandIn("index12");
    addStandIn("index212");
    start();
    frame.setPassFlag("pass11ok");
    engine.scenes.enter("index11", engine::kNoTransition);
    engine.advance(100);
    EXPECT_EQ(engine.scenes.state("index"), engine::SceneState::NotLoaded);  // released by the first scene after it
    EXPECT_TRUE(engine.input.hasStageListener());

    // The hide step of "index11" releases "index12", the scene it leaves for: the entry stays whole.
    swipe(900, 300, 600, 300);
    // Checked before the advance below: the old listener must go when the change starts, not when
    // it ends.
    EXPECT_FALSE(engine.input.hasStageListener());
    engine.advance(600);
    EXPECT_EQ(onScreen(), "index12");
    // A second build would mean that the release had thrown away the scene being entered.
    EXPECT_EQ(builds["index12"], 1);
    EXPECT_EQ(engine.scenes.state("index11"), engine::SceneState::NotLoaded);
    EXPECT_TRUE(engine.input.hasStageListener());

    // The unreachable boards install no listener: no gesture acts there.
    engine.scenes.enter("index212", engine::kNoTransition);
    engine.advance(100);
    EXPECT_EQ(onScreen(), "index212");
    EXPECT_FALSE(engine.input.hasStageListener());
    // A swipe that leaves a won scene clears its flag. Finding the flag still set at the end shows
    // that no handler took the swipe, which the unchanged scene alone would not prove.
    frame.setPassFlag("pass12ok");
    swipe(900, 300, 600, 300);
    engine.advance(600);
    EXPECT_EQ(onScreen(), "index212");
    EXPECT_TRUE(frame.passFlag("pass12ok"));
}

TEST_F(SceneFrame, ReleasingNamesWithNoSceneDoesNothing) {
    start();
    // Some of these names do stand in release lists: "index" holds "changepage10" and "index212"
    // holds "index2121". Showing such a scene therefore releases a name that has no scene, and
    // that must be harmless.
    for (const char* name : {"changepage10", "index2121", "index2221", "index55", "nothing"}) {
        frame.standardShow(name);
        engine.scenes.release(name);
    }
    EXPECT_EQ(onScreen(), "index");
    EXPECT_TRUE(frame.releaseList("changepage10").empty());
}

}  // namespace
}  // namespace frame::testing
