#include "files.hpp"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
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
bool tempName(const std::string& name) {
    const std::size_t suffix = 4;
    return name.size() > suffix + 1 && name.front() == '.' && name.compare(name.size() - suffix, suffix, ".tmp") == 0 &&
           plainName(name.substr(1, name.size() - suffix - 1));
}
}  // namespace

FolderDocuments::FolderDocuments(std::string folder, FileOps ops) : folder_(std::move(folder)), ops_(std::move(ops)) {
    // A run killed between making its temporary file and the rename leaves the file
    // behind; the old document beside it is whole, so the leftover only goes. (A
    // document already holding what a save would write is not written again, so no
    // later save would take the leftover's place.)
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (tempName(name)) ops_.unlink(pathOf(name).c_str());
    }
}

std::string FolderDocuments::pathOf(const std::string& name) const { return folder_ + "/" + name; }

ReadResult FolderDocuments::read(const std::string& name, std::size_t maxBytes) {
    if (!plainName(name)) return {ReadStatus::Unreadable, {}};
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
    if (!plainName(name)) return false;
    const std::string path = pathOf(name);
    const std::string temp = folder_ + "/." + name + ".tmp";
    const int fd = ops_.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    if (!ok) ops_.unlink(temp.c_str());
    return ok;
}

}  // namespace engine
