#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>

#include "engine/headless/headless.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(Documents, ReadTellsAbsentFromUnreadable) {
    HeadlessHost host;
    FolderDocuments& docs = host.documents;
    EXPECT_EQ(docs.read("none.data").status, ReadStatus::Absent);
    fs::create_directory(fs::path(host.documentsFolder) / "dir.data");
    EXPECT_EQ(docs.read("dir.data").status, ReadStatus::Unreadable);
    EXPECT_EQ(docs.read("../escape").status, ReadStatus::Unreadable);
    ASSERT_TRUE(docs.write("a.data", "1"));
    const ReadResult r = docs.read("a.data");
    EXPECT_EQ(r.status, ReadStatus::Ok);
    EXPECT_EQ(r.text, "1");
    { std::ofstream big(fs::path(host.documentsFolder) / "big.data"); big << std::string(5000, 'x'); }
    EXPECT_EQ(docs.read("big.data", 4096).status, ReadStatus::Unreadable);
}

// Each failing step of the replace leaves the old content whole and no temporary file.
struct FailCase {
    const char* step;
};
class AtomicReplace : public ::testing::TestWithParam<FailCase> {};

TEST_P(AtomicReplace, AFailedWriteLeavesTheOldFileWhole) {
    HeadlessHost host;
    const std::string step = GetParam().step;
    FileOps ops = FileOps::system();
    if (step == "open") ops.open = [](const char*, int, int) { return -1; };
    if (step == "write") ops.write = [](int, const void*, std::size_t) { return -1L; };
    if (step == "short") ops.write = [](int fd, const void* p, std::size_t) { return static_cast<long>(::write(fd, p, 1)) * 0; };
    if (step == "fsync") ops.fsync = [](int) { return -1; };
    if (step == "close") ops.close = [](int fd) { ::close(fd); return -1; };
    if (step == "rename") ops.rename = [](const char*, const char*) { return -1; };
    ASSERT_TRUE(host.documents.write("passa1.data", "1"));
    FolderDocuments failing(host.documentsFolder, ops);
    EXPECT_FALSE(failing.write("passa1.data", "0"));
    EXPECT_EQ(slurp(fs::path(host.documentsFolder) / "passa1.data"), "1");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(host.documentsFolder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, AtomicReplace,
                         ::testing::Values(FailCase{"open"}, FailCase{"write"}, FailCase{"short"}, FailCase{"fsync"},
                                           FailCase{"close"}, FailCase{"rename"}),
                         [](const auto& p) { return std::string(p.param.step); });

TEST(Documents, AFolderInPlaceOfTheFileIsNeverReplaced) {
    HeadlessHost host;
    fs::create_directory(fs::path(host.documentsFolder) / "passa2.data");
    EXPECT_FALSE(host.documents.write("passa2.data", "1"));
    EXPECT_TRUE(fs::is_directory(fs::path(host.documentsFolder) / "passa2.data"));
}

TEST(Assets, PngSizeFromTheHeaderAndAPlaceholderForAMissingPicture) {
    const fs::path dir = fs::temp_directory_path() / "giraffe-png-test";
    fs::create_directories(dir);
    // A minimal PNG header: signature, IHDR length and type, 300 x 70.
    const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 1, 44, 0, 0, 0, 70};
    {
        std::ofstream out(dir / "pic.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    AssetFolders folders({(dir / "none").string(), dir.string()});
    PngSizes sizes(folders);
    EXPECT_DOUBLE_EQ(sizes.sizeOf("pic.png").x, 300);
    EXPECT_DOUBLE_EQ(sizes.sizeOf("pic.png").y, 70);
    EXPECT_DOUBLE_EQ(sizes.sizeOf("missing.png").x, 64);
    EXPECT_EQ(folders.resolve("../pic.png"), "");
    fs::remove_all(dir);
}
