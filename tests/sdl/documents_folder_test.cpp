// Where the app keeps its progress: the private folder of the user's data, made if need
// be; where none can be made, no folder at all, never one beside the app.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/sdl_host.hpp"

namespace fs = std::filesystem;

namespace {

// Sets XDG_DATA_HOME for one test and puts the old value back.
struct DataHome {
    std::optional<std::string> old;
    explicit DataHome(const fs::path& to) {
        if (const char* v = std::getenv("XDG_DATA_HOME")) old = v;
        ::setenv("XDG_DATA_HOME", to.c_str(), 1);
    }
    ~DataHome() {
        if (old)
            ::setenv("XDG_DATA_HOME", old->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
};

std::vector<fs::path> besideTheBinary() {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(fs::read_symlink("/proc/self/exe").parent_path()))
        found.push_back(e.path());
    return found;
}

TEST(AppDocumentsFolder, IsThePrivateFolderOrNoneButNeverBesideTheApp) {
    const fs::path base = fs::temp_directory_path() / ("giraffe-data-home-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    {
        DataHome home(base);
        const std::string folder = engine::appDocumentsFolder();
        EXPECT_EQ(fs::path(folder), base / "GiraffeTables" / "giraffe-tables");
        EXPECT_TRUE(fs::is_directory(folder));
    }
    { std::ofstream(base / "file") << "x"; }
    {
        DataHome home(base / "file");
        const std::vector<fs::path> before = besideTheBinary();
        ::testing::internal::CaptureStderr();
        const std::string folder = engine::appDocumentsFolder();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(folder, "");
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("cannot make the documents folder"), std::string::npos) << said;
        EXPECT_EQ(besideTheBinary(), before);
        // The documents of no folder keep nothing, and say nothing more.
        ::testing::internal::CaptureStderr();
        engine::FolderDocuments documents(folder);
        EXPECT_FALSE(documents.write("passa1.data", "1"));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(besideTheBinary(), before);
    }
    fs::remove_all(base);
}

}  // namespace
