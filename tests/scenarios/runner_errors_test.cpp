// The scenario runner refuses what it cannot read: a bad argument or script line, a
// script that is a folder, a dump or shot it cannot write. Each ends the run with status
// 2 and names the line, so a script with a typo never passes while testing nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/runner_process.hpp"

namespace fs = std::filesystem;

namespace {

struct RunnerExit {
    int status = -1;
    std::string errors;
};

// Runs the runner with `args` in a fresh folder holding "documents" and "script.txt".
RunnerExit runRunner(const fs::path& folder, const std::vector<std::string>& args) {
    const fs::path log = folder / "errors.log";
    RunnerExit run;
    run.status = runner_process::runRunner(args, {.errorLog = log.string()});
    std::ifstream in(log);
    run.errors.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

struct BadRun {
    std::vector<std::string> args;  // after --documents; "@" stands for the test's folder
    std::string line;               // the script's second line, when there is a script
};

TEST(ScenarioRunner, RefusesWhatItCannotRead) {
    const BadRun cases[] = {
        {{"--monkey", "1e9"}, ""},
        {{"--monkey", "12abc"}, ""},
        {{"--monkey", "-5"}, ""},
        {{"--monkey", "86400001"}, ""},
        {{"--seed", "-5"}, ""},
        {{"--seed", "4294967296"}, ""},
        {{"--clock-seconds", "1.5"}, ""},
        {{"--seed"}, ""},
        {{"--script", "@"}, ""},  // a folder
        {{"--script", "@/none.txt"}, ""},
        {{}, "wait 1e300"},
        {{}, "wait -5"},
        {{}, "wait 12abc"},
        {{}, "wait 100 100"},
        {{}, "wait 86400001"},
        {{}, "down -1 10 10"},
        {{}, "move 1 10"},
        {{}, "tap 10 1e2"},
        {{}, "tap nan 10"},
        {{}, "tap 200000 10"},
        {{}, "swipe 1 2 3 4 0x10"},
        {{}, "cancel 1.5"},
        {{}, "monkey 1e9"},
        {{}, "monkey 100 forever"},
        {{}, "expect title \"index\""},
        {{}, "expect /scene"},
        {{}, "dump @/none/state.json"},
        {{}, "dump @"},
        {{}, "shot @/none/shot.png"},
        {{}, "enter"},
        {{}, "enter index11 index12"},
        {{}, "enter nowhere"},
        {{}, "finish now"},
        {{}, "finish"},  // the title has no board
        {{}, "record"},
        {{}, "record 1"},
        {{}, "record 1 0 0"},
        {{}, "record 0 0"},
        {{}, "record 11 0"},  // no record has this number
        {{}, "record 80 1"},
        {{}, "record x 1"},
        {{}, "record 1 yes"},
        {{}, "record 1 1e0"},
        {{}, "jump 1 2"},
    };
    const fs::path folder = fs::temp_directory_path() / ("giraffe-runner-errors-" + std::to_string(::getpid()));
    for (const BadRun& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto expand = [&](std::string s) {
            for (std::size_t at; (at = s.find('@')) != std::string::npos;) s.replace(at, 1, folder.string());
            return s;
        };
        std::vector<std::string> args = {"--documents", (folder / "documents").string()};
        for (const std::string& a : c.args) args.push_back(expand(a));
        if (!c.line.empty()) {
            std::ofstream(folder / "script.txt") << "wait 10\n" << expand(c.line) << "\nwait 10\n";
            args.insert(args.end(), {"--script", (folder / "script.txt").string()});
        }
        const std::string what = c.line.empty() ? (c.args.empty() ? "" : c.args.front() + " " + c.args.back()) : c.line;
        const RunnerExit run = runRunner(folder, args);
        EXPECT_EQ(run.status, 2) << what << "\n" << run.errors;
        if (!c.line.empty()) {
            EXPECT_NE(run.errors.find("line 2: "), std::string::npos) << what << "\n" << run.errors;
        }
    }
    // The same script with good lines plays to the end, its record written as the app
    // writes it (past a folder with content at the record's temporary path); a record
    // whose file cannot be written, and a documents folder that cannot be made, are
    // refused too.
    fs::remove_all(folder);
    fs::create_directories(folder / "documents" / ".passa41.data.tmp");
    std::ofstream(folder / "documents" / ".passa41.data.tmp" / "inside") << "x";
    std::ofstream(folder / "script.txt") << "wait 10\ntap 683.5 -20\nswipe 1 2 3 4 100\ndump "
                                         << (folder / "d.json").string()
                                         << "\nexpect /scene \"index\"\nrecord 41 0\nexpect /records/passa41 0\n";
    EXPECT_EQ(runRunner(folder, {"--documents", (folder / "documents").string(), "--seed", "7", "--script",
                                 (folder / "script.txt").string()})
                  .status,
              0);
    {
        std::ifstream in(folder / "documents" / "passa41.data");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "0");
    }
    fs::remove(folder / "documents" / "passa1.data");
    fs::create_directory(folder / "documents" / "passa1.data");
    std::ofstream(folder / "script.txt") << "wait 10\nrecord 1 0\n";
    const RunnerExit unwritable = runRunner(
        folder, {"--documents", (folder / "documents").string(), "--script", (folder / "script.txt").string()});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.errors.find("line 2: "), std::string::npos) << unwritable.errors;
    EXPECT_EQ(
        runRunner(folder, {"--documents", (folder / "script.txt" / "documents").string(), "--monkey", "10"}).status, 2);
    fs::remove_all(folder);
}

// A shot that cannot be written whole is a bad line, and leaves nothing of itself: not
// over a folder or into a pipe, not when the disk fills up in the middle of the picture
// (a file size limit below the picture's size stands in for a full disk). A shot that
// was there before stays whole.
TEST(ScenarioRunner, AShotThatCannotBeWrittenWholeIsABadLine) {
    const fs::path folder = fs::temp_directory_path() / ("giraffe-runner-shots-" + std::to_string(::getpid()));
    auto run = [&](const std::string& target, rlim_t fileLimit) {
        std::ofstream(folder / "script.txt") << "wait 10\nshot " << target << "\nwait 10\n";
        const std::vector<std::string> args = {"--documents", (folder / "documents").string(), "--script",
                                               (folder / "script.txt").string()};
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        if (fileLimit != RLIM_INFINITY) {
            const rlimit small{fileLimit, before.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        const pid_t pid = runner_process::startRunner(args, {.errorLog = (folder / "errors.log").string()});
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, oldHandler);
        RunnerExit exit;
        exit.status = runner_process::waitRunner(pid);
        std::ifstream in(folder / "errors.log");
        exit.errors.assign(std::istreambuf_iterator<char>(in), {});
        return exit;
    };
    auto shotsFolder = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder / "shots")) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    auto fresh = [&] {
        fs::remove_all(folder);
        fs::create_directories(folder / "shots");
    };

    // The whole picture, to know how large it is.
    fresh();
    ASSERT_EQ(run((folder / "shots" / "whole.png").string(), RLIM_INFINITY).status, 0);
    const auto wholeSize = fs::file_size(folder / "shots" / "whole.png");
    ASSERT_GT(wholeSize, 4096u);
    EXPECT_EQ(shotsFolder(), std::vector<std::string>{"whole.png"});

    struct Case {
        const char* what;
        std::function<void(const fs::path& target)> plant;
        rlim_t fileLimit;
        std::vector<std::string> left;
    };
    const Case kCases[] = {
        {"a folder", [](const fs::path& t) { fs::create_directory(t); }, RLIM_INFINITY, {"shot.png"}},
        {"a pipe", [](const fs::path& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }, RLIM_INFINITY, {"shot.png"}},
        {"a disk full in the middle of the picture", [](const fs::path&) {}, 4096, {}},
        {"a disk full over an older shot", [](const fs::path& t) { std::ofstream(t) << "older"; }, 4096, {"shot.png"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        fresh();
        const fs::path target = folder / "shots" / "shot.png";
        c.plant(target);
        const RunnerExit exit = run(target.string(), c.fileLimit);
        EXPECT_EQ(exit.status, 2) << exit.errors;
        EXPECT_NE(exit.errors.find("line 2: "), std::string::npos) << exit.errors;
        EXPECT_EQ(shotsFolder(), c.left);
        if (fs::is_regular_file(target)) {
            std::ifstream in(target);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "older");
        }
    }
    fs::remove_all(folder);
}

}  // namespace
