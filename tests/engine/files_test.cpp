#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "engine/headless/headless.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Reads past the store under test. A file that cannot be opened gives an empty string, so
// comparing with the expected content also catches a missing file.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(Documents, ReadTellsAbsentFromUnreadable) {
    HeadlessHost host;
    FolderDocuments& docs = host.documents;
    EXPECT_EQ(docs.read("none.data").status, ReadStatus::Absent);
    // Something stands under this name but cannot be read as a document, and that must not look
    // the same as having no document.
    fs::create_directory(fs::path(host.documentsFolder) / "dir.data");
    EXPECT_EQ(docs.read("dir.data").status, ReadStatus::Unreadable);
    // A name that climbs out of the folder is refused as Unreadable, whether or not anything
    // exists there.
    EXPECT_EQ(docs.read("../escape").status, ReadStatus::Unreadable);
    ASSERT_TRUE(docs.write("a.data", "1"));
    const ReadResult r = docs.read("a.data");
    EXPECT_EQ(r.status, ReadStatus::Ok);
    EXPECT_EQ(r.text, "1");
    {
        // The inner block closes the stream, so all 5000 bytes are in the file before the read.
        std::ofstream big(fs::path(host.documentsFolder) / "big.data");
        big << std::string(5000, 'x');
    }
    // The second argument caps the size. 5000 bytes exceed 4096, and the read fails as a whole
    // instead of returning the first part.
    EXPECT_EQ(docs.read("big.data", 4096).status, ReadStatus::Unreadable);
}

// Each failing step of the replace leaves the old content whole and no temporary file.
struct FailCase {
    // Selects the stub in the test body and also becomes the test's name, so it must be unique and
    // hold only letters, digits or underscores.
    const char* step;
};
class AtomicReplace : public ::testing::TestWithParam<FailCase> {};

TEST_P(AtomicReplace, AFailedWriteLeavesTheOldFileWhole) {
    HeadlessHost host;
    const std::string step = GetParam().step;
    // Starts from the real calls and replaces just one, so the steps before the failing one really
    // happen and leave something to clean up.
    FileOps ops = FileOps::system();
    if (step == "open") ops.open = [](const char*, int, int) { return -1; };
    if (step == "write") ops.write = [](int, const void*, std::size_t) { return -1L; };
    // Writes one real byte but reports 0. A write that makes no progress has to count as a
    // failure; a loop that simply tried again would never end.
    if (step == "short")
        ops.write = [](int fd, const void* p, std::size_t) { return static_cast<long>(::write(fd, p, 1)) * 0; };
    if (step == "fsync") ops.fsync = [](int) { return -1; };
    // The descriptor is really closed before the failure is reported, so the test itself does not
    // leak it.
    if (step == "close")
        ops.close = [](int fd) {
            ::close(fd);
            return -1;
        };
    if (step == "rename") ops.rename = [](const char*, const char*) { return -1; };
    // The old content is saved through the host's own store, which still has working calls; the
    // failing store is then opened on the same folder.
    ASSERT_TRUE(host.documents.write("passa1.data", "1"));
    FolderDocuments failing(host.documentsFolder, ops);
    EXPECT_FALSE(failing.write("passa1.data", "0"));
    EXPECT_EQ(slurp(fs::path(host.documentsFolder) / "passa1.data"), "1");
    int files = 0;
    // Directory iteration includes names that start with a dot, so a forgotten temporary file
    // would raise the count above 1.
    for (const auto& entry : fs::directory_iterator(host.documentsFolder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

// The last argument names each case after its step, so a failure reads as ".../fsync" and not as a
// bare index.
INSTANTIATE_TEST_SUITE_P(Steps, AtomicReplace,
                         ::testing::Values(FailCase{"open"}, FailCase{"write"}, FailCase{"short"}, FailCase{"fsync"},
                                           FailCase{"close"}, FailCase{"rename"}),
                         [](const auto& p) { return std::string(p.param.step); });

TEST(Documents, AFolderInPlaceOfTheFileIsNeverReplaced) {
    HeadlessHost host;
    fs::create_directory(fs::path(host.documentsFolder) / "passa2.data");
    // The folder is empty, so nothing but its being a folder stands in the way. The write must
    // report failure and not remove it to make room.
    EXPECT_FALSE(host.documents.write("passa2.data", "1"));
    EXPECT_TRUE(fs::is_directory(fs::path(host.documentsFolder) / "passa2.data"));
}

// A symlink planted where the write makes its temporary file: the save never writes
// through it, and the file it points to, outside the folder, keeps its content.
TEST(Documents, APlantedSymlinkIsNeverWrittenThrough) {
    HeadlessHost host;
    // A sibling of the documents folder, made by this test and therefore removed by it at the end.
    const fs::path outside = fs::path(host.documentsFolder + "-outside");
    fs::create_directories(outside);
    { std::ofstream(outside / "victim") << "precious"; }
    const fs::path docs(host.documentsFolder);
    // This is the first temporary name a save of passa1.data uses: a dot, the document's name,
    // then ".tmp". The host's store already exists, so its clean-up at the start cannot have
    // removed the link; the write itself has to deal with it.
    fs::create_symlink(outside / "victim", docs / ".passa1.data.tmp");
    EXPECT_TRUE(host.documents.write("passa1.data", "1"));
    EXPECT_EQ(slurp(outside / "victim"), "precious");
    // symlink_status looks at the entry itself and does not follow it. A plain status would also
    // accept a link that had been renamed into place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(docs / "passa1.data")));
    EXPECT_EQ(slurp(docs / "passa1.data"), "1");
    EXPECT_FALSE(fs::exists(fs::symlink_status(docs / ".passa1.data.tmp")));
    fs::remove_all(outside);
}

// Whatever stands at the temporary path of a save, there at the start or put there
// while the app runs, the save lands; where none of the temporary names can be used,
// the documents say so on one line, however many saves fail after it.
TEST(Documents, NothingAtATemporaryPathBlocksASave) {
    // One obstacle: plant receives the first temporary path and puts something there, and saved
    // tells whether the write should still succeed.
    struct Blocked {
        const char* what;
        std::function<void(const fs::path& temp)> plant;
        bool saved;
    };
    // Unlike an empty folder, one with content cannot be removed by a plain rmdir, so the save has
    // to use another name.
    auto folderWithContent = [](const fs::path& temp) {
        fs::create_directory(temp);
        std::ofstream(temp / "inside") << "x";
    };
    // The pipe is a case of its own because opening one for writing normally waits for a reader: a
    // save that did so would hang rather than fail.
    const Blocked kCases[] = {
        {"a folder", [](const fs::path& temp) { fs::create_directory(temp); }, true},
        {"a folder with content", folderWithContent, true},
        {"a read-only file",
         [](const fs::path& temp) {
             std::ofstream(temp) << "0";
             fs::permissions(temp, fs::perms::owner_read);
         },
         true},
        {"a pipe", [](const fs::path& temp) { ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0); }, true},
        {"every temporary name a folder with content",
         [&](const fs::path& temp) {
             folderWithContent(temp);
             // With the plain name this blocks 16 names, the numbered ones running from
             // ".passa1.data.1.tmp" to ".passa1.data.15.tmp".
             for (int n = 1; n < 16; ++n)
                 folderWithContent(temp.parent_path() / (".passa1.data." + std::to_string(n) + ".tmp"));
         },
         false},
    };
    for (const Blocked& c : kCases) {
        // Planted before the store is built, the obstacle is met by its clean-up at the start;
        // planted after, by the write alone.
        for (const bool atStart : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (atStart ? ", there at the start" : ", put there while running"));
            HeadlessHost host;
            const fs::path docs(host.documentsFolder);
            if (atStart) c.plant(docs / ".passa1.data.tmp");
            std::ostringstream log;
            FolderDocuments documents(host.documentsFolder, FileOps::system(), &log);
            if (!atStart) c.plant(docs / ".passa1.data.tmp");
            EXPECT_EQ(documents.write("passa1.data", "1"), c.saved);
            // The second save shows that the first left a working state behind or, in the failing
            // case, that the report is not repeated.
            EXPECT_EQ(documents.write("passa1.data", "1"), c.saved);
            if (c.saved) {
                EXPECT_EQ(slurp(docs / "passa1.data"), "1");
                EXPECT_EQ(log.str(), "");
            } else {
                EXPECT_FALSE(fs::exists(docs / "passa1.data"));
                const std::string said = log.str();
                // Two writes have failed by now, yet the log holds a single line.
                EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
                EXPECT_NE(said.find("passa1.data"), std::string::npos) << said;
            }
            // Nothing of the save is left behind; a folder with content keeps it.
            for (const auto& e : fs::directory_iterator(docs)) {
                // Any other entry must still hold the planted "inside" file. An empty folder, a
                // pipe or a read-only file left in place would fail here.
                if (e.path().filename() != "passa1.data") {
                    EXPECT_TRUE(fs::exists(e.path() / "inside")) << e.path();
                }
            }
        }
    }
}

// The rename is flushed to the disk with the folder, after the file itself.
TEST(Documents, AReplaceFlushesTheFileThenTheFolderAfterTheRename) {
    HeadlessHost host;
    std::vector<std::string> steps;
    std::map<int, std::string> opened;
    FileOps ops = FileOps::system();
    // The init-capture copies the real open before the member is overwritten. Calling ops.open
    // from inside the wrapper would make it call itself without end.
    ops.open = [&, open = ops.open](const char* path, int flags, int mode) {
        const int fd = open(path, flags, mode);
        // Remembers what each descriptor stands for, so that the flush can be labelled. A number
        // reused after a close is simply overwritten by the next open.
        opened[fd] = (flags & O_DIRECTORY) ? "folder" : "file";
        return fd;
    };
    ops.fsync = [&, fsync = ops.fsync](int fd) {
        steps.push_back("flush " + opened[fd]);
        return fsync(fd);
    };
    ops.rename = [&, rename = ops.rename](const char* from, const char* to) {
        steps.push_back("rename");
        return rename(from, to);
    };
    FolderDocuments docs(host.documentsFolder, ops);
    ASSERT_TRUE(docs.write("passa2.data", "1"));
    // The order is what protects a save from a power cut. Renaming before the file is flushed
    // could leave the document's name on content that never reached the disk, and without the
    // folder flush the rename itself could be lost.
    EXPECT_EQ(steps, (std::vector<std::string>{"flush file", "rename", "flush folder"}));
}

// A run killed in the middle of a write leaves its temporary file; the next start
// removes it (a symlink as a link) and keeps every document.
TEST(Documents, TemporaryFilesLeftByAKilledRunGoAtTheNextStart) {
    // The host's store has done its start-up work before the leftovers below are planted, so they
    // are still there for the next one.
    HeadlessHost host;
    const fs::path docs(host.documentsFolder);
    const fs::path outside = fs::path(host.documentsFolder + "-outside");
    fs::create_directories(outside);
    { std::ofstream(outside / "victim") << "precious"; }
    { std::ofstream(docs / "passa3.data") << "1"; }
    { std::ofstream(docs / ".passa3.data.tmp") << "0"; }
    { std::ofstream(docs / "notes.tmp") << "kept"; }
    fs::create_symlink(outside / "victim", docs / ".passa4.data.tmp");
    // Building a second store on the same folder plays the next start; its constructor does the
    // cleaning.
    FolderDocuments next(host.documentsFolder);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(docs)) left.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    // notes.tmp stays because it lacks the leading dot of the store's own temporary names. The
    // link for passa4 goes although no such document exists.
    EXPECT_EQ(left, (std::vector<std::string>{"notes.tmp", "passa3.data"}));
    EXPECT_EQ(next.read("passa3.data").text, "1");
    EXPECT_EQ(slurp(outside / "victim"), "precious");
    fs::remove_all(outside);
}

// A documents folder that cannot be made: said once, nothing written anywhere, every
// read finds nothing. A missing folder whose parent exists is made, private.
TEST(Documents, AFolderThatCannotBeMadeIsReportedOnceAndKeepsNothing) {
    HeadlessHost host;
    const fs::path base(host.documentsFolder);
    { std::ofstream(base / "file") << "x"; }
    std::ostringstream log;
    // "file" is a regular file, so no folder can be made below it.
    FolderDocuments none((base / "file" / "documents").string(), FileOps::system(), &log);
    EXPECT_FALSE(none.keeps());
    EXPECT_FALSE(none.write("passa1.data", "1"));
    EXPECT_FALSE(none.write("passa2.data", "1"));
    // Without a folder a read answers Absent, not Unreadable, just as for a document that was
    // never saved.
    EXPECT_EQ(none.read("passa1.data").status, ReadStatus::Absent);
    const std::string said = log.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("cannot make the documents folder"), std::string::npos) << said;
    EXPECT_EQ(slurp(base / "file"), "x");

    // Both "new" and "documents" are missing here, and both get made.
    FolderDocuments made((base / "new" / "documents").string(), FileOps::system(), &log);
    EXPECT_TRUE(made.keeps());
    EXPECT_TRUE(made.write("passa1.data", "1"));
    // Masking with all leaves the nine access bits, which must be exactly read, write and search
    // for the owner (0700).
    EXPECT_EQ((fs::status(base / "new" / "documents").permissions() & fs::perms::all), fs::perms::owner_all);
    // The log is shared with the failing store above, so an unchanged text means that this one
    // reported nothing.
    EXPECT_EQ(log.str(), said);

    // No folder at all (the host found none and said so): quiet, and keeps nothing.
    FolderDocuments absent("", FileOps::system(), &log);
    EXPECT_FALSE(absent.keeps());
    EXPECT_FALSE(absent.write("passa1.data", "1"));
    EXPECT_EQ(absent.read("passa1.data").status, ReadStatus::Absent);
    EXPECT_EQ(log.str(), said);
}

// Headers as the encoders write them: each is 301 x 77 (the WebP ones from Debian's cwebp).
TEST(Assets, PictureSizeFromPngAndEveryWebpHeader) {
    // A width of 0 marks a header that must be refused; the sizes are then not compared.
    struct Case {
        const char* what;
        std::vector<unsigned char> head;
        int width, height;
    };
    // clang-format off
    const Case cases[] = {
        {"png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 1, 45, 0, 0, 0, 77}, 301, 77},
        {"webp lossless",
         {0x52, 0x49, 0x46, 0x46, 0x56, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38, 0x4c,
          0x4a, 0x00, 0x00, 0x00, 0x2f, 0x2c, 0x01, 0x13, 0x10, 0x09, 0xa0, 0x40, 0x04, 0xf2}, 301, 77},
        {"webp lossy",
         {0x52, 0x49, 0x46, 0x46, 0x1e, 0x04, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38, 0x20,
          0x12, 0x04, 0x00, 0x00, 0xd0, 0x24, 0x00, 0x9d, 0x01, 0x2a, 0x2d, 0x01, 0x4d, 0x00}, 301, 77},
        {"webp extended (lossy with alpha)",
         {0x52, 0x49, 0x46, 0x46, 0xa0, 0x04, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38, 0x58,
          0x0a, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x2c, 0x01, 0x00, 0x4c, 0x00, 0x00}, 301, 77},
        {"webp cut short", {0x52, 0x49, 0x46, 0x46, 0x56, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50}, 0, 0},
        {"riff, not webp",
         {'R', 'I', 'F', 'F', 0x56, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
          0x22, 0x56, 0, 0, 0x44, 0xac}, 0, 0},
    };
    // clang-format on
    const fs::path file = fs::temp_directory_path() / "giraffe-picture-size-test.png";
    // One file is rewritten for each case and keeps its .png name even for WebP data, so the
    // reader has to tell the format from the bytes.
    for (const Case& c : cases) {
        {
            // Truncating matters because the headers differ in length: the tail of a longer one
            // would otherwise complete the one cut short. The block closes the stream before the
            // file is read.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(c.head.data()), static_cast<std::streamsize>(c.head.size()));
        }
        // Starting at -1 exposes a reader that reports success without setting the sizes.
        int width = -1, height = -1;
        EXPECT_EQ(readPictureSize(file.string(), width, height), c.width > 0) << c.what;
        if (c.width > 0) {
            EXPECT_EQ(width, c.width) << c.what;
            EXPECT_EQ(height, c.height) << c.what;
        }
    }
    fs::remove(file);
}

TEST(Assets, PngSizeFromTheHeaderAndAPlaceholderForAMissingPicture) {
    const fs::path dir = fs::temp_directory_path() / "giraffe-png-test";
    fs::create_directories(dir);
    // A minimal PNG header: signature, IHDR length and type, 300 x 70.
    const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    1,    44,   0, 0, 0, 70};
    {
        std::ofstream out(dir / "pic.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    // The first folder does not exist, so finding pic.png proves that the search goes on to the
    // second.
    AssetFolders folders({(dir / "none").string(), dir.string()});
    PngSizes sizes(folders);
    EXPECT_DOUBLE_EQ(sizes.sizeOf("pic.png").x, 300);
    EXPECT_DOUBLE_EQ(sizes.sizeOf("pic.png").y, 70);
    // A missing picture still gets a usable size, with a width of 64, instead of zero.
    EXPECT_DOUBLE_EQ(sizes.sizeOf("missing.png").x, 64);
    EXPECT_EQ(folders.resolve("../pic.png"), "");
    fs::remove_all(dir);
}
