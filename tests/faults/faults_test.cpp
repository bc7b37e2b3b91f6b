// The records under fire: files broken while the game runs, a full disk, and the process
// killed at random moments while it saves. Afterwards every record file holds "0" or "1"
// or is absent, never a torn or empty file, and the next start plays.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/all_scenes.hpp"
#include "engine/headless/gestures.hpp"
#include "engine/headless/headless.hpp"
#include "frame/frame.hpp"
#include "tests/support/runner_process.hpp"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A fresh folder of its own for each case.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "gt-faults-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
};

// What a record file may hold after anything at all happened to the app.
bool soundRecordFile(const fs::path& folder, int k, std::string* why) {
    const fs::path p = folder / frame::recordFileName(k);
    std::error_code ec;
    if (!fs::exists(p, ec)) return true;
    if (!fs::is_regular_file(p, ec)) {
        *why = p.filename().string() + " is not a file";
        return false;
    }
    const std::string text = readAll(p);
    if (text == "0" || text == "1") return true;
    *why = p.filename().string() + " holds \"" + text + "\"";
    return false;
}

// Every entry of the folder that is not a record file (a leftover temporary file).
std::vector<std::string> strayFiles(const fs::path& folder) {
    std::vector<std::string> stray;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        bool record = false;
        for (int k : frame::recordNumbers()) record = record || name == frame::recordFileName(k);
        if (!record) stray.push_back(name);
    }
    return stray;
}

// Starts the scenario runner on `folder` with `script`, quiet; returns its pid.
pid_t startRunner(const fs::path& folder, const fs::path& script) {
    return runner_process::startRunner({"--documents", folder.string(), "--script", script.string()}, {.quiet = true});
}

int waitExit(pid_t pid) { return runner_process::waitRunner(pid); }

// One start of the app on `folder` that plays its title scene for a while.
int playTitle(const fs::path& folder, const fs::path& scratch) {
    const fs::path script = scratch / "title.txt";
    writeAll(script, "wait 1000\nexpect /scene \"index\"\n");
    return waitExit(startRunner(folder, script));
}

// Killed at random moments while the title's reset saves the 57 records: every file
// stays whole, and the next start plays and saves them all.
TEST(Faults, KilledAtRandomMomentsWhileSaving) {
    TempFolder scratch;
    const fs::path folder = scratch.path / "documents";
    const fs::path script = scratch.path / "title.txt";
    writeAll(script, "wait 1000\nexpect /scene \"index\"\n");

    // How long one start takes to save everything: the kills land anywhere in that span.
    fs::create_directories(folder);
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(waitExit(startRunner(folder, script)), 0);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);

    std::mt19937 random(20261227);
    int kills = 0, torn = 0, midSave = 0;
    for (int round = 0; round < 120; ++round) {
        // Records of every kind: "0" (rewritten by the reset), "1", absent.
        for (int k : frame::recordNumbers()) {
            const fs::path p = folder / frame::recordFileName(k);
            switch ((k + round) % 3) {
            case 0:
                writeAll(p, "0");
                break;
            case 1:
                writeAll(p, "1");
                break;
            default:
                fs::remove(p);
                break;
            }
        }
        const pid_t pid = startRunner(folder, script);
        ASSERT_GT(pid, 0);
        std::uniform_int_distribution<long long> delay(0, span.count());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        if (kill(pid, SIGKILL) == 0) ++kills;
        waitExit(pid);

        int ones = 0;
        for (int k : frame::recordNumbers()) {
            std::string why;
            if (!soundRecordFile(folder, k, &why)) {
                ++torn;
                ADD_FAILURE() << "round " << round << ": " << why;
            }
            ones += readAll(folder / frame::recordFileName(k)) == "1";
        }
        if (ones > 19 && ones < 57) ++midSave;  // killed with the reset half done

        // The next start plays and leaves the folder whole and tidy (checked every third
        // round: each start syncs 57 files, and the other rounds' kills are starts too).
        if (round % 3 != 2) continue;
        ASSERT_EQ(playTitle(folder, scratch.path), 0) << "round " << round;
        for (int k : frame::recordNumbers()) EXPECT_EQ(readAll(folder / frame::recordFileName(k)), "1");
        EXPECT_EQ(strayFiles(folder), std::vector<std::string>{}) << "round " << round;
    }
    EXPECT_EQ(torn, 0);
    std::cout << "[ figures  ] " << kills << " kills over a start of " << span.count() / 1000.0 << " ms, " << midSave
              << " in the middle of the reset's saves\n";
}

// A full disk: the saves fail, the app plays on, nothing is torn, and once there is room
// again the next start saves everything.
TEST(Faults, FullDisk) {
    TempFolder scratch;
    const fs::path folder = scratch.path / "small";
    fs::create_directories(folder);
    if (geteuid() != 0 || mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "no small file system can be made here";
    struct Unmount {
        fs::path p;
        ~Unmount() { umount(p.c_str()); }
    } unmount{folder};

    for (int k : frame::recordNumbers()) writeAll(folder / frame::recordFileName(k), "0");
    {
        // Fill what is left to the last byte.
        std::ofstream filler(folder / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    EXPECT_EQ(playTitle(folder, scratch.path), 0);
    for (int k : frame::recordNumbers()) {
        std::string why;
        EXPECT_TRUE(soundRecordFile(folder, k, &why)) << why;
    }
    fs::remove(folder / "filler");
    EXPECT_EQ(playTitle(folder, scratch.path), 0);
    for (int k : frame::recordNumbers()) EXPECT_EQ(readAll(folder / frame::recordFileName(k)), "1");
    EXPECT_EQ(strayFiles(folder), std::vector<std::string>{});
}

// Record files broken in every way while the game runs: the level board still opens, each
// broken file reads as not passed, what can be written is written, and nothing crashes.
TEST(Faults, RecordsBrokenWhileRunning) {
    engine::HeadlessHost host;
    frame::Frame game(host.engine);
    frame::registerAllScenes(game);
    game.startUp();
    host.engine.advance(500);
    const fs::path folder = host.documentsFolder;
    auto file = [&](int k) { return folder / frame::recordFileName(k); };

    writeAll(file(1), "garbage");
    fs::remove(file(2));
    fs::remove(file(3));
    fs::create_directory(file(3));                // a folder where the file was
    writeAll(file(4), std::string(200000, '1'));  // too big to be a record
    writeAll(file(5), "");
    writeAll(file(6), "1");
    fs::permissions(file(6), fs::perms::owner_read);  // read-only

    engine::Gestures gestures(host.engine);
    auto raise = [&] {
        gestures.swipe({683, 760}, {683, 500});
        host.engine.advance(400);
    };
    auto lower = [&] {
        gestures.swipe({683, 200}, {683, 400});
        host.engine.advance(400);
    };
    raise();
    EXPECT_TRUE(game.uppage());
    EXPECT_FALSE(game.record(1).passed());
    EXPECT_EQ(readAll(file(2)), "0");  // created by the board
    EXPECT_FALSE(game.record(3).passed());
    EXPECT_TRUE(fs::is_directory(file(3)));  // left as it is
    EXPECT_FALSE(game.record(4).passed());
    EXPECT_TRUE(game.record(6).passed());
    lower();

    // Winning saves over garbage and over a read-only file; a folder stays a folder.
    for (int k : {1, 3, 6}) game.saveRecord(frame::recordFileName(k), "1");
    EXPECT_EQ(readAll(file(1)), "1");
    EXPECT_TRUE(fs::is_directory(file(3)));
    EXPECT_EQ(readAll(file(6)), "1");

    // The whole folder removed under the running game: the board opens, reads "0".
    fs::remove_all(folder);
    raise();
    EXPECT_TRUE(game.uppage());
    EXPECT_FALSE(game.record(1).passed());
    lower();
    fs::create_directories(folder);
    game.saveRecord(frame::recordFileName(9), "1");
    EXPECT_EQ(readAll(file(9)), "1");
    host.engine.advance(1000);
}

}  // namespace
