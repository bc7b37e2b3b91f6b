#include "files.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

FileOps FileOps::system() {
    FileOps ops;
    ops.open = [](const char* path, int flags, int mode) { return ::open(path, flags, mode); };
    ops.write = [](int fd, const void* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); };
    ops.fsync = [](int fd) { return ::fsync(fd); };
    ops.close = [](int fd) { return ::close(fd); };
    ops.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    ops.unlink = [](const char* path) { return ::unlink(path); };
    return ops;
}

namespace {
// Documents are plain names inside the folder: nothing may lead out of it.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The temporary file of a write is "." + the document's name + ".tmp".
constexpr const char* kTempSuffix = ".tmp";
bool tempName(const std::string& name) {
    const std::size_t suffix = std::strlen(kTempSuffix);
    return name.size() > suffix + 1 && name.front() == '.' &&
           name.compare(name.size() - suffix, suffix, kTempSuffix) == 0 &&
           plainName(name.substr(1, name.size() - suffix - 1));
}
}  // namespace

FolderDocuments::FolderDocuments(std::string folder, FileOps ops, std::ostream* log)
    : folder_(std::move(folder)), ops_(std::move(ops)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    if (folder_.empty()) return;
    keeps_ = makeFolder(log ? log : &std::cerr);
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
        if (tempName(name)) ops_.unlink(pathOf(name).c_str());
    }
}

std::string FolderDocuments::pathOf(const std::string& name) const { return folder_ + "/" + name; }

std::string FolderDocuments::tempPathOf(const std::string& name) const { return folder_ + "/." + name + kTempSuffix; }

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
    const std::string path = pathOf(name);
    const std::string temp = tempPathOf(name);
    // Made afresh, never opened through a symlink or over a file someone left there:
    // whatever stands in the way is removed (a symlink itself, not what it points to)
    // and the file made again.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ops_.open(temp.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ops_.unlink(temp.c_str()) == 0) fd = ops_.open(temp.c_str(), flags, 0644);
    if (fd < 0) return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        const long n = ops_.write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    if (ok && ops_.fsync(fd) != 0) ok = false;
    if (ops_.close(fd) != 0) ok = false;
    if (ok && ops_.rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ops_.unlink(temp.c_str());
        return false;
    }
    return syncFolder();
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
