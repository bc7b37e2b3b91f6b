// Plays every script under scenarios/ through the scenario runner; a script fails the
// test when the runner exits non-zero (a failed `expect`, a bad line, a crash).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/runner_process.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> scripts() {
    std::vector<std::string> found;
    const fs::path root = fs::path(GT_SOURCE_DIR) / "scenarios";
    if (!fs::exists(root)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            found.push_back(fs::relative(entry.path(), root).string());
    std::sort(found.begin(), found.end());
    return found;
}

int runScriptFile(const fs::path& script, const std::string& relative, std::string& errors) {
    const fs::path shots = fs::path(GT_BINARY_DIR) / "shots";
    fs::create_directories(shots);
    std::string stem = relative;
    std::replace(stem.begin(), stem.end(), '/', '-');
    const fs::path documents =
        fs::temp_directory_path() / ("giraffe-scenario-" + stem + "-" + std::to_string(::getpid()));
    fs::remove_all(documents);
    fs::create_directories(documents);
    const fs::path log = shots / (stem + ".log");

    // The shots a script takes land in the build's shots folder.
    const int status = runner_process::runRunner({"--documents", documents.string(), "--script", script.string()},
                                                 {.errorLog = log.string(), .workingFolder = shots.string()});
    std::ifstream in(log);
    errors.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove_all(documents);
    return status;
}

int runScript(const std::string& relative, std::string& errors) {
    return runScriptFile(fs::path(GT_SOURCE_DIR) / "scenarios" / relative, relative, errors);
}

std::vector<std::string> linesOf(const std::string& relative) {
    std::ifstream in(fs::path(GT_SOURCE_DIR) / "scenarios" / relative);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first two words of a script line, its comment left out.
std::pair<std::string, std::string> wordsOf(const std::string& line) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string word, first;
    words >> word >> first;
    return {word, first};
}

// The lines of a script that expect a record the title's reset already set: an
// `expect /records/passaN` made after the first touch, with no `record N` line before it,
// holds whether or not the play wrote the record. (Before any touch it checks the reset.)
std::vector<std::string> expectsTheResetSatisfies(const std::string& relative) {
    std::vector<std::string> found;
    std::set<std::string> set;
    bool touched = false;
    for (const std::string& line : linesOf(relative)) {
        const auto [word, first] = wordsOf(line);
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

// Each record a script expects after its `record N 0` line, checked with the play between
// the two cut out: the runner must then fail the expect, so the script's check holds only
// because its play saved the record.
TEST_P(Scenario, RecordExpectsFailWithoutThePlay) {
    const std::vector<std::string> lines = linesOf(GetParam());
    std::map<std::string, size_t> setAt;  // record pointer -> index of its `record N 0` line
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto [word, first] = wordsOf(lines[i]);
        if (word == "record") setAt["/records/passa" + first] = i;
        if (word != "expect" || !setAt.count(first)) continue;
        const fs::path cut = fs::temp_directory_path() /
                             ("giraffe-cut-" + std::to_string(::getpid()) + "-" + std::to_string(i) + ".txt");
        {
            std::ofstream out(cut);
            for (size_t k = 0; k <= setAt[first]; ++k) out << lines[k] << "\n";
            out << lines[i] << "\n";
        }
        std::string errors;
        EXPECT_EQ(runScriptFile(cut, GetParam() + "-cut", errors), 1)
            << GetParam() << ": \"" << lines[i] << "\" holds without the play";
        fs::remove(cut);
    }
}

std::string testName(const ::testing::TestParamInfo<std::string>& p) {
    std::string name;
    for (char c : p.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, ::testing::ValuesIn(scripts()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenario);

}  // namespace
