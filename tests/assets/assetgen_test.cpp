// The asset generator, driven as the build drives it: the real binary on manifests written
// to a temporary folder, and the asset folder of this build.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this; run() passes it on so the generator inherits the
// test's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string kGenerator = std::string(GT_BINARY_DIR) + "/tools/assetgen/assetgen";

// What one run of the generator left behind. A status of -1 means it could not be started or did
// not exit normally, so it never equals the 0 or 1 the tests expect.
struct Result {
    int status = -1;
    std::string out, err;
};

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so a test
// that needs the file to exist has to check that separately.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the parent folders first, since opening a stream does not create them; the art test relies
// on this for its art folder. Binary mode keeps the bytes exactly as given.
void spit(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder per test, removed at the end.
class AssetgenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "assetgen-test-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so the buffer must be writable and
        // dir can be set only after the call. A fatal failure here keeps the test body from
        // running.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The error_code overload reports a failed removal through ec, so cleanup does not throw.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Starts the generator directly, without a shell, so arguments with spaces or quotes need no
    // escaping. Blocks until it exits, then returns its exit code and both output streams.
    Result run(std::vector<std::string> args) {
        args.insert(args.begin(), kGenerator);
        const fs::path outFile = dir / "stdout.txt", errFile = dir / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Sends the child's stdout and stderr to files instead of pipes, so a long output cannot
        // fill a pipe and block the child while the parent waits. O_TRUNC matters because several
        // runs in one test reuse the same two files.
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        // These pointers look into the strings of args, so args must not change from here until
        // the spawn. The list has to end in a null pointer.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        Result r;
        // posix_spawn returns 0 on success and an error number otherwise; on failure r.status
        // keeps its -1.
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            // Waiting comes before the output files are read, so they hold the full output of the
            // finished child.
            waitpid(pid, &status, 0);
            // The raw wait status packs several facts together. A normal exit yields its code; an
            // end by signal becomes -1.
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        r.out = slurp(outFile);
        r.err = slurp(errFile);
        return r;
    }

    // Writes `files` (name -> text) as the manifest folder and returns its path.
    std::string manifests(const std::map<std::string, std::string>& files, const std::string& folder = "manifest") {
        // Clears the folder first, so a second call with the same name leaves no manifest from the
        // first. The rerun test depends on this when it drops a row.
        fs::remove_all(dir / folder);
        fs::create_directories(dir / folder);
        for (const auto& [name, text] : files) spit(dir / folder / name, text);
        return (dir / folder).string();
    }

    // A full generating run, as opposed to the --list and --speech runs that tests start through
    // run(). With an empty art path the --art option is left out altogether.
    Result generate(const std::string& manifestDir, const std::string& out, const std::string& art = "") {
        std::vector<std::string> args = {"--manifests", manifestDir, "--out", out, "--jobs", "4"};
        if (!art.empty()) {
            args.push_back("--art");
            args.push_back(art);
        }
        return run(args);
    }

    // Splits at newlines and drops them. A final newline adds no empty last line, and empty text
    // gives an empty vector, so the results compare directly with expected lists.
    std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    fs::path dir;
};

// Reads the size straight from the header without decoding the picture. A PNG opens with an 8-byte
// signature, then the IHDR chunk's length and type at 4 bytes each, which puts the width at byte
// 16 and the height at byte 20. A missing or short file returns false and leaves w and h
// untouched.
bool pngSize(const fs::path& path, int& w, int& h) {
    std::string head = slurp(path).substr(0, 24);
    if (head.size() < 24 || head.compare(1, 3, "PNG") != 0) return false;
    // Joins four bytes, highest first: 00 00 01 5E gives 256 + 94 = 350. The casts to unsigned
    // char stop a byte such as 0x83 (131) from turning negative where char is signed.
    auto be = [&](int at) {
        return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
    };
    w = be(16);
    h = be(20);
    return true;
}

// Accepts either an ID3 tag or a bare MPEG frame, which starts with eleven set bits: 0xFF and then
// the top three bits of the next byte, as in 0xFB & 0xE0 == 0xE0. The size test comes first so
// that head[0] and head[1] exist.
bool isMp3(const fs::path& path) {
    std::string head = slurp(path).substr(0, 3);
    return head.size() == 3 && (head == "ID3" || (static_cast<unsigned char>(head[0]) == 0xFF &&
                                                  (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0));
}

// The normal form quotes each value and sorts the keys by name, so pressed=1 color=#ff8800 comes
// back with color first. Comments and blank lines vanish, rows keep their order, and the # inside
// color=#ff8800 does not start a comment.
TEST_F(AssetgenTest, GoodRowsParseToTheirNormalForm) {
    const std::string text =
        "# a comment line\n"
        "\n"
        "picture p45.png 120 80 style=button text=\"4-5\"   # a trailing comment\n"
        "picture p452.png 120 80 style=button text=\"4-5\" pressed=1 color=#ff8800\n"
        "picture talk.png 130 70 style=bubble text=\"過關！\\n\\\"好\\\"\"\n"
        "sound 3x4.mp3 say-fact a=3 b=4\n"
        "sound 888.mp3 say=\"ba1 bai3\" speed=140\n"
        "sound Flip.mp3 effect=flip\n";
    Result r = run({"--manifests", manifests({{"a.txt", text}}), "--list"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                "picture p45.png 120 80 style=\"button\" text=\"4-5\"",
                                "picture p452.png 120 80 color=\"#ff8800\" pressed=\"1\" style=\"button\" text=\"4-5\"",
                                "picture talk.png 130 70 style=\"bubble\" text=\"過關！\\n\\\"好\\\"\"",
                                "sound 3x4.mp3 say-fact a=\"3\" b=\"4\"",
                                "sound 888.mp3 say=\"ba1 bai3\" speed=\"140\"",
                                "sound Flip.mp3 effect=\"flip\"",
                            }));
}

TEST_F(AssetgenTest, BadRowsAreReportedWithFileAndLine) {
    // A faulty manifest row and a piece of the message it must cause; matching a piece leaves the
    // rest of the wording free.
    struct BadRow {
        std::string row, message;
    };
    const BadRow kBad[] = {
        {"picture a.png 10 style=card", "bad size"},
        {"picture a.png 0 10 style=card", "bad size"},
        {"picture a.jpg 10 10 style=card", "must end in .png"},
        {"picture ../a.png 10 10 style=card", "bad file name"},
        {"picture a.png 10 10", "needs style="},
        {"picture a.png 10 10 style=nosuch", "unknown style 'nosuch'"},
        {"picture a.png 10 10 style=card shape=star", "style card has no key 'shape'"},
        {"picture a.png 10 10 style=card color=#12", "bad colour color=#12"},
        {"picture a.png 10 10 style=card size=big", "size must be a whole number"},
        {"picture a.png 10 10 style=giraffe pose=fly", "bad pose=fly"},
        {"picture a.png 10 10 style=fact a=3", "needs a= and b="},
        {"picture a.png 10 10 style=card text=\"open", "unclosed quote"},
        {"picture a.png 10 10 style=card text=a text=b", "given twice"},
        {"sound a.mp3 effect=nosuch", "unknown effect 'nosuch'"},
        {"sound a.mp3 say-fact a=3", "say-fact needs a= and b="},
        {"sound a.mp3 say=\"ni3\" effect=flip", "exactly one of"},
        {"sound a.mp3 effect=flip speed=120", "no voice keys"},
        {"sound a.wav effect=flip", "must end in .mp3"},
        {"banana a.png", "unknown row kind 'banana'"},
        {"family N=1..3 picture {N}.png 10 10 style=card", "needs ' : '"},
        {"family N=3..1 : picture {N}.png 10 10 style=card", "bad range"},
        {"family N=1..3 : picture {M}.png 10 10 style=card", "unknown variable M"},
        {"family N=a,b : picture {N+1}.png 10 10 style=card", "is not a number"},
        {"family N=1..3 : picture {N}.png 10 10 style=nosuch", "unknown style"},
    };
    std::string text = "picture fine.png 10 10 style=card\n";
    for (const auto& bad : kBad) text += bad.row + "\n";
    const std::string folder = manifests({{"good.txt", "picture other.png 10 10 style=card\n"}, {"bad.txt", text}});
    const std::string out = (dir / "out").string();
    Result r = generate(folder, out);
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> reported = lines(r.err);
    for (std::size_t i = 0; i < std::size(kBad); ++i) {
        const std::string where = "bad.txt:" + std::to_string(i + 2) + ": ";
        bool found = false;
        // Searches all the reported lines, so the order of the messages and any further ones do
        // not matter. The place must start the line, while the message may stand anywhere in it.
        for (const auto& line : reported)
            found = found || (line.rfind(where, 0) == 0 && line.find(kBad[i].message) != std::string::npos);
        EXPECT_TRUE(found) << kBad[i].row << "\n  want: " << where << kBad[i].message << "\n  got:\n" << r.err;
    }
    // One bad row anywhere stops the run before anything is written.
    EXPECT_FALSE(fs::exists(dir / "out" / "fine.png"));
    // This row stands in good.txt, which has no fault of its own, so an error in one manifest also
    // stops the files of the others.
    EXPECT_FALSE(fs::exists(dir / "out" / "other.png"));
}

// The last variable runs fastest: N=1..3 K=2,4 gives 1x2, 1x4, 2x2 and so on. In the product
// family the nine combinations yield 1, 2, 3, 2, 4, 6, 3, 6, 9, which leaves six files in the
// order they first appear.
TEST_F(AssetgenTest, FamiliesExpandEveryCombination) {
    const std::string text =
        "family N=1..3 K=2,4 : picture {N}x{K}.png 35 10 style=fact a={N} b={K}\n"
        // 1x2 and 2x1 give the same row: made once, without a warning.
        "family N=1..3 K=1..3 : picture {N*K}a.png 35 10 style=product n={N*K}\n"
        "family C=red,blue : picture ball_{C}.png 20 20 style=ball color={C} text=\"{C}\"\n"
        "family N=1..2 : sound {N}x{N+1}.mp3 say-fact a={N} b={(N+1)}\n";
    Result r = run({"--manifests", manifests({{"f.txt", text}}), "--list"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> files;
    // Keeps the second word of each line, the file name; the file names used here contain no
    // spaces.
    for (const auto& line : lines(r.out)) {
        std::istringstream words(line);
        std::string kind, file;
        words >> kind >> file;
        files.push_back(file);
    }
    EXPECT_EQ(files, (std::vector<std::string>{"1x2.png", "1x4.png", "2x2.png", "2x4.png", "3x2.png", "3x4.png",
                                               "1a.png", "2a.png", "3a.png", "4a.png", "6a.png", "9a.png",
                                               "ball_red.png", "ball_blue.png", "1x2.mp3", "2x3.mp3"}));
    // Variables must be filled in within the arguments too, not just in the file name. For N=2,
    // both {N+1} and the bracketed {(N+1)} become 3.
    EXPECT_NE(r.out.find("picture 2x4.png 35 10 a=\"2\" b=\"4\" style=\"fact\""), std::string::npos);
    EXPECT_NE(r.out.find("picture ball_blue.png 20 20 color=\"blue\" style=\"ball\" text=\"blue\""), std::string::npos);
    EXPECT_NE(r.out.find("sound 2x3.mp3 say-fact a=\"2\" b=\"3\""), std::string::npos);
}

TEST_F(AssetgenTest, AFileNamedTwiceKeepsTheFirstRowAndWarns) {
    const std::string folder = manifests({{"a.txt", "picture same.png 10 10 style=card text=A\n"},
                                          {"b.txt",
                                           "\npicture same.png 10 10 style=card text=B\n"
                                           "picture same.png 10 10 style=card text=A\n"}});
    Result r = run({"--manifests", folder, "--list"});
    // A conflict is a warning, not an error, so the run still succeeds.
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(lines(r.out), std::vector<std::string>{"picture same.png 10 10 style=\"card\" text=\"A\""});
    EXPECT_NE(r.err.find("b.txt:2: same.png is already made by the row at a.txt:1"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("b.txt:3"), std::string::npos) << "an identical row is no conflict";
}

// Checks the words through --speech, which prints a file name and its pinyin per line, so no audio
// has to be examined. The products cover the number forms: 10 is plain shi2, 20 is er4 shi2, 21
// adds yi1, and 105 needs ling2 for its empty tens place.
TEST_F(AssetgenTest, FactsAreSpokenInPinyin) {
    const std::string text =
        "family N=1..9 K=1..9 : sound {N}x{K}.mp3 say-fact a={N} b={K}\n"
        "sound big.mp3 say-fact a=15 b=7\n"
        "sound line.mp3 say=\"ni3 hao3\"\n";
    Result r = run({"--manifests", manifests({{"s.txt", text}}), "--speech"});
    ASSERT_EQ(r.status, 0) << r.err;
    // clang-format off
    const char* const kSpoken[] = {
        "3x4.mp3: san1 cheng2 si4 deng3 yu2 shi2 er4", "1x1.mp3: yi1 cheng2 yi1 deng3 yu2 yi1",
        "2x5.mp3: er4 cheng2 wu3 deng3 yu2 shi2",     "4x5.mp3: si4 cheng2 wu3 deng3 yu2 er4 shi2",
        "7x3.mp3: qi1 cheng2 san1 deng3 yu2 er4 shi2 yi1", "9x9.mp3: jiu3 cheng2 jiu3 deng3 yu2 ba1 shi2 yi1",
        "big.mp3: shi2 wu3 cheng2 qi1 deng3 yu2 yi1 bai3 ling2 wu3", "line.mp3: ni3 hao3",
    };
    // clang-format on
    const auto said = lines(r.out);
    // Looks up the chosen lines among the more than 80 printed, so their order is not tested.
    for (const std::string line : kSpoken) EXPECT_NE(std::find(said.begin(), said.end(), line), said.end()) << line;
}

// One row of every style, plus a spoken and a synthesised sound.
const char* const kSampleRows =
    "picture fact.png 350 100 style=fact a=7 b=8\n"
    "picture expr.png 350 100 style=expression a=7 b=8\n"
    "picture prod.png 350 100 style=product n=56\n"
    "picture card.png 131 77 style=card text=\"卡\" sub=\"小字\"\n"
    "picture tile.png 100 100 style=tile text=7\n"
    "picture btn.png 120 80 style=button text=\"4-5\"\n"
    "picture btn2.png 120 80 style=button text=\"4-5\" pressed=1\n"
    "picture lock.png 120 80 style=button text=\"4-5\" locked=1\n"
    "picture label.png 101 33 style=label text=\"乘法\" align=left\n"
    "picture badge.png 240 140 style=badge text=\"1 的乘法\" sub=\"配對\" star=1\n"
    "picture bubble.png 130 70 style=bubble text=\"過關！\"\n"
    "picture panel.png 500 713 style=panel text=\"標題\" sub=\"內容\"\n"
    "picture back.png 683 384 style=backdrop text=\"投籃\"\n"
    "picture ball.png 80 80 style=ball kind=basket\n"
    "picture star.png 90 90 style=shape shape=star\n"
    "picture g1.png 280 600 style=giraffe pose=walk1\n"
    "picture g2.png 280 600 style=giraffe pose=walk2 flip=1\n"
    "sound fact.mp3 say-fact a=3 b=4\n"
    "sound flip.mp3 effect=flip\n";

TEST_F(AssetgenTest, MakesEveryFileAtItsSizeAndTheSameBytesEveryTime) {
    const std::string folder = manifests({{"m.txt", kSampleRows}});
    // Two separate output folders make the second run draw everything anew; in a shared one it
    // would find the files up to date and the byte comparison would prove nothing.
    const fs::path a = dir / "a", b = dir / "b";
    Result first = generate(folder, a.string());
    ASSERT_EQ(first.status, 0) << first.err;
    Result second = generate(folder, b.string());
    ASSERT_EQ(second.status, 0) << second.err;

    Result listed = run({"--manifests", folder, "--list"});
    int rows = 0;
    for (const auto& line : lines(listed.out)) {
        std::istringstream words(line);
        std::string kind, file;
        int w = 0, h = 0;
        // A picture row has its width and height after the name. On a sound row the third word is
        // no number, so reading w fails, which does no harm because the sound branch does not use
        // w or h.
        words >> kind >> file >> w >> h;
        ++rows;
        if (kind == "picture") {
            int pw = 0, ph = 0;
            // Fatal, because pw and ph hold no size when the header cannot be read.
            ASSERT_TRUE(pngSize(a / file, pw, ph)) << file;
            EXPECT_EQ(pw, w) << file;
            EXPECT_EQ(ph, h) << file;
        } else {
            EXPECT_TRUE(isMp3(a / file)) << file;
        }
        EXPECT_EQ(slurp(a / file), slurp(b / file)) << file << " differs between two runs";
    }
    // 17 pictures and 2 sounds. The count also catches an empty listing, which would skip every
    // check in the loop. Adding a row to kSampleRows means raising it.
    EXPECT_EQ(rows, 19);
    int sw = 0, sh = 0;
    // No manifest row names the contact sheet; the generator adds it on its own. Reading its size
    // first proves it exists, since two missing files would also compare as equal.
    EXPECT_TRUE(pngSize(a / "contact-sheet.png", sw, sh));
    EXPECT_EQ(slurp(a / "contact-sheet.png"), slurp(b / "contact-sheet.png"));
    // Pressed and normal twins, and the two walking frames, are different pictures.
    EXPECT_NE(slurp(a / "btn.png"), slurp(a / "btn2.png"));
    EXPECT_NE(slurp(a / "g1.png"), slurp(a / "g2.png"));
}

TEST_F(AssetgenTest, RerunsRemakeOnlyWhatChanged) {
    const fs::path out = dir / "out";
    std::string folder = manifests({{"m.txt",
                                     "picture a.png 50 50 style=card text=A\n"
                                     "picture b.png 50 50 style=card text=B\n"
                                     "sound c.mp3 effect=tap\n"}});
    Result r = generate(folder, out.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("3 made"), std::string::npos) << r.out;
    // Remembered to show later that b.png was left alone rather than written again with the same
    // bytes.
    const auto bTime = fs::last_write_time(out / "b.png");

    // Nothing has changed since the first run, so all three files must count as up to date.
    r = generate(folder, out.string());
    EXPECT_NE(r.out.find("0 made"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("3 up to date"), std::string::npos) << r.out;

    // A changed row is remade, a dropped row's file goes, a deleted file comes back.
    folder = manifests({{"m.txt",
                         "picture a.png 50 50 style=card text=Z\n"
                         "picture b.png 50 50 style=card text=B\n"}});
    // Of the three old rows, a.png has a new text (A to Z), b.png is the same and c.mp3 is gone,
    // hence 1 made and 1 removed.
    r = generate(folder, out.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("1 made"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 removed"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(out / "c.mp3"));
    // An equal time shows the file itself was not touched, which the counts alone would not.
    EXPECT_EQ(fs::last_write_time(out / "b.png"), bTime);

    fs::remove(out / "b.png");
    // The manifest is the same as in the run before, so the remake can come only from noticing
    // that the file is absent.
    r = generate(folder, out.string());
    EXPECT_NE(r.out.find("1 made"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(out / "b.png"));
}

TEST_F(AssetgenTest, RealArtReplacesTheGeneratedFile) {
    const fs::path out = dir / "out", art = dir / "art";
    const std::string folder = manifests({{"m.txt",
                                           "picture a.png 50 50 style=card text=A\n"
                                           "picture b.png 50 50 style=card text=B\n"}});
    // The art folder does not exist yet at this point, and naming it must not make the run fail.
    ASSERT_EQ(generate(folder, out.string(), art.string()).status, 0);
    // Kept to compare with the picture made after the art has gone.
    const std::string generated = slurp(out / "a.png");

    // Any bytes will do: the file is copied as it is.
    spit(art / "a.png", "not really a png, but the user's own file");
    // Art is taken up by file name for files the manifest lists, so this one must not reach the
    // output folder.
    spit(art / "unlisted.png", "no row names this one");
    Result r = generate(folder, out.string(), art.string());
    ASSERT_EQ(r.status, 0) << r.err;
    // Two rows, but art for one of them; b.png is still generated.
    EXPECT_NE(r.out.find("1 copied"), std::string::npos) << r.out;
    EXPECT_EQ(slurp(out / "a.png"), "not really a png, but the user's own file");
    EXPECT_FALSE(fs::exists(out / "unlisted.png"));

    // Taking the art away brings the generated picture back.
    fs::remove(art / "a.png");
    // The row for a.png never changed, yet the copied file must give way to a drawn one. Comparing
    // bytes works because the same row draws the same bytes each time.
    ASSERT_EQ(generate(folder, out.string(), art.string()).status, 0);
    EXPECT_EQ(slurp(out / "a.png"), generated);
}

// Checks the asset folder the build has already filled, against a fresh listing of the real
// manifests. It generates nothing itself, so the assets must be built before it runs.
TEST_F(AssetgenTest, TheBuiltAssetFolderHoldsEveryFileOfEveryManifest) {
    const fs::path built = fs::path(GT_BINARY_DIR) / "assets";
    const fs::path art = fs::path(GT_SOURCE_DIR) / "assets" / "art";
    Result listed = run({"--manifests", std::string(GT_SOURCE_DIR) + "/assets/manifest", "--list"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const auto rows = lines(listed.out);
    // With no rows the loop would check nothing and the test would pass.
    ASSERT_FALSE(rows.empty());
    for (const auto& line : rows) {
        std::istringstream words(line);
        std::string kind, file;
        int w = 0, h = 0;
        words >> kind >> file >> w >> h;
        ASSERT_TRUE(fs::is_regular_file(built / file)) << file << " is missing from " << built;
        // Art is copied unchanged and may have another size or format, so for such files it is
        // enough that they exist.
        if (fs::exists(art / file)) continue;
        if (kind == "picture") {
            int pw = 0, ph = 0;
            // pngSize stands first in the condition, so pw and ph are compared only once they have
            // been filled in.
            EXPECT_TRUE(pngSize(built / file, pw, ph) && pw == w && ph == h) << file << " is not " << w << " x " << h;
        } else {
            EXPECT_TRUE(isMp3(built / file)) << file;
        }
    }
    EXPECT_TRUE(fs::is_regular_file(built / "contact-sheet.png"));
}

}  // namespace
