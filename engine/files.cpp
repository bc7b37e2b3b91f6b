#include "engine/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace engine {

FileOps FileOps::system() {
    FileOps ops;
    ops.open = [](const char* path, int flags, int mode) { return ::open(path, flags, mode); };
    ops.write = [](int fd, const void* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); };
    ops.fsync = [](int fd) { return ::fsync(fd); };
    ops.close = [](int fd) { return ::close(fd); };
    ops.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    ops.unlink = [](const char* path) { return ::unlink(path); };
    ops.rmdir = [](const char* path) { return ::rmdir(path); };
    return ops;
}

namespace {
// Documents are plain names inside the folder: nothing may lead out of it.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The temporary file of a write is "." + the document's name + ".tmp", or, when that
// one is blocked, "." + the name + "." + a number + ".tmp".
constexpr const char* kTempSuffix = ".tmp";
constexpr int kTempNames = 16;
bool tempName(const std::string& name) {
    const std::size_t suffix = std::strlen(kTempSuffix);
    return name.size() > suffix + 1 && name.front() == '.' &&
           name.compare(name.size() - suffix, suffix, kTempSuffix) == 0 &&
           plainName(name.substr(1, name.size() - suffix - 1));
}

// Clears what stands at a temporary path: a file, a link (not what it points to) or a
// pipe is unlinked, an empty folder removed. A folder with content stays.
bool clearTemporary(const FileOps& ops, const std::string& path) {
    return ops.unlink(path.c_str()) == 0 || ops.rmdir(path.c_str()) == 0;
}

// The error of the call that just failed; never 0, which would read as success.
int lastError() { return errno != 0 ? errno : EIO; }
}  // namespace

int replaceWhole(const FileOps& ops, const std::string& folder, const std::string& name, const std::string& text) {
    // Made afresh, never opened through a symlink or over a file someone left there.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    std::string temp;
    int fd = -1;
    int error = EEXIST;
    for (int n = 0; n < kTempNames && fd < 0 && error == EEXIST; ++n) {
        temp = folder + "/." + name + (n == 0 ? "" : "." + std::to_string(n)) + kTempSuffix;
        errno = 0;
        fd = ops.open(temp.c_str(), flags, 0644);
        if (fd < 0 && errno == EEXIST) {
            if (!clearTemporary(ops, temp)) continue;  // the next name
            errno = 0;
            fd = ops.open(temp.c_str(), flags, 0644);
        }
        error = fd < 0 ? lastError() : 0;
    }
    if (fd < 0) return error;
    std::size_t done = 0;
    while (error == 0 && done < text.size()) {
        errno = 0;
        const long n = ops.write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            error = lastError();
        else
            done += static_cast<std::size_t>(n);
    }
    errno = 0;
    if (error == 0 && ops.fsync(fd) != 0) error = lastError();
    errno = 0;
    if (ops.close(fd) != 0 && error == 0) error = lastError();
    errno = 0;
    if (error == 0 && ops.rename(temp.c_str(), (folder + "/" + name).c_str()) != 0) error = lastError();
    if (error != 0) ops.unlink(temp.c_str());
    return error;
}

FolderDocuments::FolderDocuments(std::string folder, FileOps ops, std::ostream* log)
    : folder_(std::move(folder)), ops_(std::move(ops)), log_(log ? log : &std::cerr) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    if (folder_.empty()) return;
    keeps_ = makeFolder(log_);
    if (keeps_) removeLeftTemporaries();
}

// Each missing folder on the way is made readable by its owner alone.
bool FolderDocuments::makeFolder(std::ostream* log) {
    int error = 0;
    for (std::size_t at = folder_.find('/', 1);; at = folder_.find('/', at + 1)) {
        const std::string part = folder_.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) error = errno;
        if (at == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(folder_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    if (error == 0) error = ::stat(folder_.c_str(), &st) == 0 ? ENOTDIR : errno;
    *log << "cannot make the documents folder " << folder_ << " (" << std::strerror(error)
         << "); progress is not saved\n";
    return false;
}

// A run killed between making its temporary file and the rename leaves the file behind;
// the old document beside it is whole, so the leftover only goes.
void FolderDocuments::removeLeftTemporaries() {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (tempName(name)) clearTemporary(ops_, pathOf(name));
    }
}

std::string FolderDocuments::pathOf(const std::string& name) const { return folder_ + "/" + name; }

ReadResult FolderDocuments::read(const std::string& name, std::size_t maxBytes) {
    if (!plainName(name)) return {ReadStatus::Unreadable, {}};
    if (!keeps_) return {ReadStatus::Absent, {}};
    const std::string path = pathOf(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {errno == ENOENT ? ReadStatus::Absent : ReadStatus::Unreadable, {}};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return {ReadStatus::Unreadable, {}};
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return {ReadStatus::Unreadable, {}};
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) {
            ::close(fd);
            return {ReadStatus::Unreadable, {}};
        }
    }
    ::close(fd);
    return {ReadStatus::Ok, std::move(text)};
}

bool FolderDocuments::write(const std::string& name, const std::string& text) {
    if (!keeps_ || !plainName(name)) return false;
    if (const int error = replaceWhole(ops_, folder_, name, text)) return failed(name, error);
    errno = 0;
    if (!syncFolder()) return failed(name, lastError());
    return true;
}

// Said once a run: a child's progress that is not kept is worth one line, not 57.
bool FolderDocuments::failed(const std::string& name, int error) {
    if (!reported_) {
        *log_ << "cannot save " << name << " in the documents folder " << folder_ << " (" << std::strerror(error)
              << "); progress may not be kept\n";
        reported_ = true;
    }
    return false;
}

// The rename lives in the folder: until the folder is flushed too, a power cut could
// bring back the old name table, with the new file lost.
bool FolderDocuments::syncFolder() {
    const int fd = ops_.open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = ops_.fsync(fd) == 0;
    return ops_.close(fd) == 0 && ok;
}

}  // namespace engine
