/*
 * Checks how a record travels from text to value to file and back. Text is parsed strictly, and a
 * record counts as passed only when its number is 1. `loadRecord` returns a file's text and
 * creates the file as 0 if it is absent; `passScene` sets flag, value and file in one go. Further
 * tests take away the file system's help, with an `open` that fails and a folder that cannot be
 * made, and expect the frame to run on with nothing written.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/frame/fixture.hpp"

namespace frame::testing {
namespace {

namespace fs = std::filesystem;

// The whole text must be one decimal number, with blanks allowed around it. Hex, inf and nan are
// refused although C's `strtod` would take them, and "1x" is not read as 1.
TEST(RecordText, ReadsAsADecimalNumberOrAsNoNumber) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    // clang-format off
    const Case cases[] = {
        {"1", 1.0},        {"0", 0.0},          {" 1\n", 1.0},   {"1.0", 1.0},   {"1e0", 1.0},  {"-2.5", -2.5},
        {"", std::nullopt}, {"  ", std::nullopt}, {"yes", std::nullopt}, {"1x", std::nullopt}, {"0x1", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1 1", std::nullopt}, {".", std::nullopt}, {"1e", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RecordValue v = recordFromText(c.text);
        EXPECT_EQ(v.number.has_value(), c.number.has_value());
        if (v.number && c.number) {
            EXPECT_EQ(*v.number, *c.number);
        }
        EXPECT_EQ(v.passed(), c.number && *c.number == 1.0);
    }
}

TEST(RecordNumbers, AreTheFiftySevenOfTheCourse) {
    // The probes cover ends and gaps of the ranges 1-10, 21-49, 51-59 and 71-79, which add up to
    // 10 + 29 + 9 + 9 = 57.
    EXPECT_EQ(recordNumbers().size(), 57u);
    for (int k : {1, 10, 21, 30, 40, 41, 49, 51, 59, 71, 79}) EXPECT_TRUE(isRecordNumber(k)) << k;
    for (int k : {0, 11, 20, 50, 60, 70, 80}) EXPECT_FALSE(isRecordNumber(k)) << k;
    EXPECT_EQ(recordFileName(10), "passa10.data");
}

// What `loadRecord` meets in the documents folder, and what it must leave there.
struct FileCase {
    const char* what;
    std::function<void(const std::string& path)> prepare;
    std::string returned;
    bool passed;
    std::function<void(const std::string& path)> check;
};

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

auto holds(std::string text) {
    return [text](const std::string& p) { std::ofstream(p, std::ios::binary) << text; };
}

auto stillHolds(std::string text) {
    return [text](const std::string& p) { EXPECT_EQ(contentOf(p), text); };
}

TEST_F(FrameFixture, LoadRecordCreatesOnlyAbsentFilesAndNeverOverwrites) {
    // 200 KiB is more than a load accepts: it returns 0 and must leave the file at full size.
    const std::string huge(200 * 1024, '1');
    const FileCase cases[] = {
        {"passed", holds("1"), "1", true, stillHolds("1")},
        {"not yet", holds("0"), "0", false, stillHolds("0")},
        {"missing", [](const std::string&) {}, "0", false, stillHolds("0")},
        {"garbage", holds("\x01zz"), "\x01zz", false, stillHolds("\x01zz")},
        {"empty", holds(""), "", false, stillHolds("")},
        {"huge", holds(huge), "0", false, [huge](const std::string& p) { EXPECT_EQ(fs::file_size(p), huge.size()); }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "0", false,
         [](const std::string& p) { EXPECT_TRUE(fs::is_directory(p)); }},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string p = path("passa5.data");
        // Clears what the row before left, a file or a folder alike; the "missing" row depends on
        // it.
        fs::remove_all(p);
        c.prepare(p);
        const std::string text = frame.loadRecord("passa5.data");
        EXPECT_EQ(text, c.returned);
        EXPECT_EQ(recordFromText(text).passed(), c.passed);
        c.check(p);
        // Saving over a folder fails (said once) and leaves it.
        frame.saveRecord("passa5.data", "1");
    }
}

// A documents folder that cannot be written to (a read-only folder, a full disk).
struct ReadOnlyDocuments : ::testing::Test {
    engine::HeadlessHost host;
    // The system's file operations with `open` replaced: it fails as POSIX does, with errno set
    // and -1 returned. The other operations stay real.
    engine::FileOps ops = [] {
        engine::FileOps o = engine::FileOps::system();
        o.open = [](const char*, int, int) {
            errno = EACCES;
            return -1;
        };
        return o;
    }();
    engine::FolderDocuments documents{host.documentsFolder, ops};
    // The frame runs on this engine, not on `host.engine`: it takes the host's parts but the
    // failing documents. Member order matters, since ops, documents, engine and frame each build
    // on the one before.
    engine::Engine engine{engine::EngineParts{host.audio, documents, host.sizes, host.measure, host.platform}};
    Frame frame{engine};
};

TEST_F(ReadOnlyDocuments, NothingIsWrittenAndEveryRecordReadsAsNotPassed) {
    registerFrameScenes(frame);
    frame.startUp();
    engine.advance(100);
    EXPECT_EQ(engine.scenes.onScreen(), "index");
    // The title reset could not save, so its values alone say passed until the board reads the files.
    EXPECT_TRUE(frame.record(1).passed());
    EXPECT_EQ(frame.loadRecord("passa1.data"), "0");
    EXPECT_TRUE(fs::is_empty(host.documentsFolder));
    // The raise reads the files again: none can be read or made, so the 1s from the title reset
    // turn into 0.
    frame.totalup();
    engine.advance(400);
    for (int k : recordNumbers()) EXPECT_FALSE(frame.record(k).passed()) << k;
    EXPECT_TRUE(fs::is_empty(host.documentsFolder));
}

// No documents folder can be made: the app says so once, plays on and writes nothing.
TEST(NoDocumentsFolder, TheAppSaysSoOncePlaysOnAndWritesNothing) {
    // The process id keeps test runs side by side out of each other's folder.
    const fs::path base = fs::temp_directory_path() / ("giraffe-no-documents-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    { std::ofstream(base / "file") << "x"; }
    ::testing::internal::CaptureStderr();
    {
        // The path runs through `base / "file"`, a plain file, so the documents folder cannot be
        // created under it.
        engine::HeadlessHost host((base / "file" / "documents").string());
        Frame frame(host.engine);
        registerFrameScenes(frame);
        frame.startUp();
        host.engine.advance(100);
        EXPECT_EQ(host.engine.scenes.onScreen(), "index");
        frame.passScene("index11");
        EXPECT_TRUE(frame.passFlag("pass11ok"));
        frame.totalup();
        host.engine.advance(400);
        EXPECT_EQ(frame.loadRecord("passa1.data"), "0");
    }
    // Taken after the inner scope has closed, so words said while the frame and host are destroyed
    // count too.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(std::distance(fs::directory_iterator(base), fs::directory_iterator()), 1);
    EXPECT_EQ(contentOf((base / "file").string()), "x");
    fs::remove_all(base);
}

// The scene's name alone says what its win sets: "index713" ends table 1 of unit 3 and
// saves its record 31; "index71" opens that table and saves none.
TEST_F(FrameFixture, PassSceneSetsTheFlagThenTheValueAndTheFile) {
    // The frame is not started here: the title reset writes 1 to the files, and passa31.data would
    // then prove nothing.
    frame.passScene("index713");
    EXPECT_TRUE(frame.passFlag("pass713ok"));
    EXPECT_TRUE(frame.record(31).passed());
    EXPECT_EQ(readFile("passa31.data"), "1");
    const auto filesBefore = std::distance(fs::directory_iterator(host.documentsFolder), fs::directory_iterator());
    frame.passScene("index71");
    EXPECT_TRUE(frame.passFlag("pass71ok"));
    EXPECT_EQ(std::distance(fs::directory_iterator(host.documentsFolder), fs::directory_iterator()), filesBefore);
}

TEST_F(FrameFixture, DumpNamesEveryFlagAndRecord) {
    start();
    // A value without a number, which the dump must show as null instead of 0.
    frame.setRecordValue(5, recordFromText("junk"));
    frame.setPassFlag("pass12ok");
    nlohmann::json out;
    frame.dumpInto(out);
    EXPECT_EQ(out["flags"].size(), 114u);
    EXPECT_EQ(out["flags"]["pass12ok"], true);
    EXPECT_EQ(out["flags"]["pass11ok"], false);
    EXPECT_EQ(out["records"].size(), 57u);
    EXPECT_EQ(out["records"]["passa1"], 1);
    EXPECT_TRUE(out["records"]["passa5"].is_null());
    EXPECT_EQ(out["uppage"], false);
    EXPECT_EQ(out["listener"], true);
}

}  // namespace
}  // namespace frame::testing
