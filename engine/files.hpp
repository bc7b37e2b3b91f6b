// Small text files in the app's private documents folder.
//
// Reading tells an absent file from one that exists but cannot be read; writing
// replaces the file atomically (temporary file, flush, rename, folder flush), so a
// crash, a power cut or a full disk leaves either the old or the new content, never a
// torn or empty file. Nothing is ever written outside the folder. Failures are returned,
// never thrown, and the first one of a run is said on the log.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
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
    std::function<int(const char* path)> rmdir;
    static FileOps system();
};

// Replaces the file `name` in `folder` whole and at once: the text goes into a temporary
// file beside it, which is flushed and renamed over the file. The temporary is "." +
// name + ".tmp"; whatever stands there is cleared (a file, a link, a pipe, an empty
// folder), and when it cannot be (a folder with content) a free name ".name.N.tmp" is
// taken. 0 when the file is replaced; otherwise the error number of the step that
// failed, with the old file whole and nothing left at the temporary name.
int replaceWhole(const FileOps& ops, const std::string& folder, const std::string& name, const std::string& text);

class FolderDocuments : public Documents {
public:
    // Makes the folder, and any parent it lacks, private to the user when it is not there,
    // and removes the temporary files that a run killed in the middle of a write left in
    // it. A folder that cannot be made is reported once on `log` (one line; null: on
    // standard error); an empty `folder` means there is none, which the caller has
    // already reported. Without a folder the documents keep nothing: every file reads as
    // absent, every write fails. In a folder that is there, the first write that fails
    // is reported once on the same log, one line; later failures add nothing.
    explicit FolderDocuments(std::string folder, FileOps ops = FileOps::system(), std::ostream* log = nullptr);
    ReadResult read(const std::string& name, std::size_t maxBytes = 1 << 20) override;
    bool write(const std::string& name, const std::string& text) override;
    const std::string& folder() const { return folder_; }
    // False when there is no folder to keep documents in.
    bool keeps() const { return keeps_; }

private:
    std::string pathOf(const std::string& name) const;
    bool makeFolder(std::ostream* log);
    void removeLeftTemporaries();
    bool syncFolder();
    bool failed(const std::string& name, int error);
    std::string folder_;
    FileOps ops_;
    std::ostream* log_;
    bool keeps_ = false;
    bool reported_ = false;
};

}  // namespace engine
