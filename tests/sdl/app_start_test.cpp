// The app binary itself, started where no window can be opened.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/sdl/test_pictures.hpp"

namespace {

TEST(AppStart, WithoutADisplaySaysSoInOneLineAndStopsAtOnce) {
    const std::string app = std::string(GT_BINARY_DIR) + "/giraffe-tables";
    ASSERT_TRUE(std::filesystem::exists(app)) << app;
    sdltest::TempFolder home;
    // No display, no Wayland, no runtime folder, no driver chosen: a bare console.
    const std::string command = "env -i HOME=" + home.path + " PATH=/usr/bin:/bin timeout 20 " + app + " 2>&1";
    const auto start = std::chrono::steady_clock::now();
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string said;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) said += buffer;
    const int status = ::pclose(out);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    ASSERT_TRUE(WIFEXITED(status)) << said;
    EXPECT_EQ(WEXITSTATUS(status), 1) << said;
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(said.rfind("cannot open a window: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // Nothing was saved anywhere.
    EXPECT_TRUE(std::filesystem::is_empty(home.path));
}

}  // namespace
