/*
 * Checks what start() leaves behind: the title on screen, records reading "1" on file and passed
 * in memory, and the mascot's looping animation. Record files written before start() act as the
 * saves it finds, so a test must prepare them first and inspect them afterwards.
 */
#include <sys/stat.h>

#include <set>

#include "tests/frame/fixture.hpp"

namespace frame::testing {
namespace {

using FrameStartUp = FrameFixture;

TEST_F(FrameStartUp, OpensOnTheTitleWithEveryRecordSavedAsOne) {
    start();
    EXPECT_EQ(onScreen(), "index");
    EXPECT_GE(host.platform.statusBarHides, 1);
    EXPECT_TRUE(engine.input.hasStageListener());
    for (int k : recordNumbers()) {
        EXPECT_EQ(readFile(recordFileName(k)), "1") << k;
        EXPECT_TRUE(frame.record(k).passed()) << k;
    }
    // The loop above would pass on an empty list, so the count is pinned too.
    EXPECT_EQ(recordNumbers().size(), 57u);
}

TEST_F(FrameStartUp, LeavesRecordsAlreadyHoldingOneUnwritten) {
    // An atomic save replaces the file, so an untouched file keeps its inode.
    const struct {
        const char* held;
        // The whole text decides: "1\n" and "11" begin with a one but are still rewritten.
        bool rewritten;
    } cases[] = {{"1", false}, {"0", true}, {"1\n", true}, {"11", true}};
    for (std::size_t i = 0; i < std::size(cases); ++i) writeFile(recordFileName(recordNumbers()[i]), cases[i].held);
    auto inode = [this](int k) {
        struct stat st {};
        return ::stat(path(recordFileName(k)).c_str(), &st) == 0 ? st.st_ino : 0;
    };
    // These must be taken before start(), which may replace the files.
    std::vector<ino_t> before;
    for (std::size_t i = 0; i < std::size(cases); ++i) before.push_back(inode(recordNumbers()[i]));
    start();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int k = recordNumbers()[i];
        EXPECT_EQ(readFile(recordFileName(k)), "1") << cases[i].held;
        EXPECT_EQ(inode(k) != before[i], cases[i].rewritten) << cases[i].held;
    }
}

TEST_F(FrameStartUp, MascotStandsInTitlePoseBehindTheScenesAndLoops) {
    start();
    Node g = frame.stage().giraffeAnimation;
    ASSERT_TRUE(g.alive());
    EXPECT_EQ(g.x(), 250);
    EXPECT_EQ(g.y(), 600);
    EXPECT_EQ(g.xScale(), 2);
    EXPECT_TRUE(g.visible());
    // Two strides then seven standing frames: frames 1..11 repeat.
    std::set<int> frames;
    // Forty engine frames are enough to meet all eleven animation frames, and the set counts each
    // once however often the loop repeats.
    for (int i = 0; i < 40; ++i) {
        frames.insert(g.frame());
        // The comparisons bind before the conditional: frames 2 and 4 expect giraffe2.png, the
        // others giraffe1.png.
        EXPECT_EQ(g.file(), g.frame() == 2 || g.frame() == 4 ? "giraffe2.png" : "giraffe1.png") << g.frame();
        engine.advanceFrame();
    }
    EXPECT_EQ(frames.size(), 11u);
    for (Node r : {frame.stage().giraffebomb, frame.stage().giraffe11end, frame.stage().giraffefailure,
                   frame.stage().giraffeAnimation2})
        EXPECT_FALSE(r.visible());
}

}  // namespace
}  // namespace frame::testing
