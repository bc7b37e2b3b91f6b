// Plays every script under scenarios/ through the scenario runner; a script fails the
// test when the runner exits non-zero (a failed `expect`, a bad line, a crash).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/runner_process.hpp"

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

    // The shots a script takes land in the build's shots folder.
    const int status = runner_process::runRunner({"--documents", documents.string(), "--script", (root / relative).string()},
                                                 {.errorLog = log.string(), .workingFolder = shots.string()});
    std::ifstream in(log);
    errors.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove_all(documents);
    return status;
}

// The lines of a script that expect a record the title's reset already set: an
// `expect /records/passaN` made after the first touch, with no `record N` line before it,
// holds whether or not the play wrote the record. (Before any touch it checks the reset.)
std::vector<std::string> expectsTheResetSatisfies(const std::string& relative) {
    std::ifstream in(fs::path(GT_SOURCE_DIR) / "scenarios" / relative);
    std::vector<std::string> found;
    std::set<std::string> set;
    bool touched = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word, first;
        words >> word >> first;
        if (word == "record") set.insert("/records/passa" + first);
        if (word == "down" || word == "tap" || word == "swipe" || word == "monkey" || word == "enter") touched = true;
        if (word == "expect" && first.rfind("/records/", 0) == 0 && touched && !set.count(first)) found.push_back(line);
    }
    return found;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, PlaysToTheEnd) {
    EXPECT_EQ(expectsTheResetSatisfies(GetParam()), std::vector<std::string>{}) << GetParam();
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
