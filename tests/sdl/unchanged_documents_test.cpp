// The app's documents write a file only when its text changes.
#include <gtest/gtest.h>

#include "engine/files.hpp"
#include "engine/sdl/unchanged_documents.hpp"
#include "test_pictures.hpp"

namespace {

// Counts flushes to tell a real write from a skipped one, as both return true.
TEST(UnchangedDocuments, WritesOnlyWhatChanges) {
    sdltest::TempFolder folder;
    int flushes = 0;
    engine::FileOps ops = engine::FileOps::system();
    // Copied before the member is replaced, so the counting version can still do the real flush.
    const auto fsync = ops.fsync;
    ops.fsync = [&flushes, fsync](int fd) {
        ++flushes;
        return fsync(fd);
    };
    engine::FolderDocuments files(folder.path, ops);
    engine::UnchangedDocuments documents(files);
    const struct {
        const char* what;
        const char* name;
        const char* text;
        bool flushed;
    } cases[] = {
        {"a new file", "passa1.data", "1", true},
        {"the same text again", "passa1.data", "1", false},
        {"another text", "passa1.data", "0", true},
        {"a longer one", "passa1.data", "0.75", true},
        {"a shorter one after it", "passa1.data", "0", true},
        {"another file", "passa2.data", "0", true},
    };
    // The rows build on each other, so their order matters.
    for (const auto& c : cases) {
        const int before = flushes;
        EXPECT_TRUE(documents.write(c.name, c.text)) << c.what;
        // Only growth is compared, leaving open how often one write flushes.
        EXPECT_EQ(flushes > before, c.flushed) << c.what;
        // Reading "0" back after "0.75" would show a leftover tail.
        EXPECT_EQ(documents.read(c.name).text, c.text) << c.what;
    }
}

}  // namespace
