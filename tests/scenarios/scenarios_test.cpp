// Plays every script under scenarios/ through the scenario runner; a script fails the
// test when the runner exits non-zero (a failed `expect`, a bad line, a crash).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::vector<std::string> scripts() {
    std::vector<std::string> found;
    const fs::path root = fs::path(GT_SOURCE_DIR) / "scenarios";
    if (!fs::exists(root)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") found.push_back(fs::relative(entry.path(), root).string());
    std::sort(found.begin(), found.end());
    return found;
}

int runScript(const std::string& relative, std::string& errors) {
    const fs::path root = fs::path(GT_SOURCE_DIR) / "scenarios";
    const fs::path shots = fs::path(GT_BINARY_DIR) / "shots";
    fs::create_directories(shots);
    std::string stem = relative;
    std::replace(stem.begin(), stem.end(), '/', '-');
    const fs::path documents = fs::temp_directory_path() / ("giraffe-scenario-" + stem + "-" + std::to_string(::getpid()));
    fs::remove_all(documents);
    fs::create_directories(documents);
    const fs::path log = shots / (stem + ".log");

    const std::string runner = (fs::path(GT_BINARY_DIR) / "tools" / "scenario-runner").string();
    const std::string script = (root / relative).string();
    std::vector<std::string> args = {runner, "--documents", documents.string(), "--script", script};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string cwd = shots.string();
    // The shots a script takes land in the build's shots folder.
    const fs::path before = fs::current_path();
    fs::current_path(cwd);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, runner.c_str(), &actions, nullptr, argv.data(), environ);
    fs::current_path(before);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(log);
    errors.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove_all(documents);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, PlaysToTheEnd) {
    std::string errors;
    EXPECT_EQ(runScript(GetParam(), errors), 0) << GetParam() << "\n" << errors;
}

std::string testName(const ::testing::TestParamInfo<std::string>& p) {
    std::string name;
    for (char c : p.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, ::testing::ValuesIn(scripts()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenario);

}  // namespace
