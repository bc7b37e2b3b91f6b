// Small text files in the app's private documents folder.
//
// Reading tells an absent file from one that exists but cannot be read; writing
// replaces the file atomically (temporary file, flush, rename), so a crash or a full
// disk never leaves a torn or empty file. Failures are returned, never thrown.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

enum class ReadStatus { Ok, Absent, Unreadable };

struct ReadResult {
    ReadStatus status = ReadStatus::Absent;
    std::string text;
};

class Documents {
public:
    virtual ~Documents() = default;
    // A file larger than `maxBytes` counts as unreadable.
    virtual ReadResult read(const std::string& name, std::size_t maxBytes = 1 << 20) = 0;
    virtual bool write(const std::string& name, const std::string& text) = 0;
};

// The file system calls a folder of documents makes, replaceable so that tests can
// make any one of them fail.
struct FileOps {
    std::function<int(const char* path, int flags, int mode)> open;
    std::function<long(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
    static FileOps system();
};

class FolderDocuments : public Documents {
public:
    explicit FolderDocuments(std::string folder, FileOps ops = FileOps::system());
    ReadResult read(const std::string& name, std::size_t maxBytes = 1 << 20) override;
    bool write(const std::string& name, const std::string& text) override;
    const std::string& folder() const { return folder_; }

private:
    std::string pathOf(const std::string& name) const;
    std::string folder_;
    FileOps ops_;
};

}  // namespace engine
