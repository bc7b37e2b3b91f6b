/*
 * Turns a picture's file name into a path and a size in pixels. PngSizes looks the name up in its
 * folders, reads the size from the first bytes of the file without decoding it, and remembers the
 * answer. A name that cannot be found or read counts as 64 by 64 and is reported once per process.
 */
#include "engine/assets.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <iostream>
#include <set>

namespace engine {

std::string AssetFolders::resolve(const std::string& file) const {
    // Refuses an empty name, an absolute one, and one with two dots in a row anywhere, even
    // "a..b.png".
    if (file.empty() || file.find("..") != std::string::npos || file.front() == '/') return {};
    for (const auto& folder : folders_) {
        const std::string path = folder + "/" + file;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
    }
    return {};
}

std::string assetFolderBeside(const std::string& executableDir) {
    if (executableDir.empty()) return "assets";
    if (executableDir.back() == '/') return executableDir + "assets";
    return executableDir + "/assets";
}

bool readPictureSize(const std::string& path, int& width, int& height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char h[30];
    const std::size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    // This and the helpers below index h unchecked, and bytes past n are uninitialised, so n has
    // to be tested before they are called.
    auto is = [&](int at, const char* tag) {
        for (int i = 0; tag[i]; ++i)
            if (h[at + i] != static_cast<unsigned char>(tag[i])) return false;
        return true;
    };
    auto le = [&](int at, int bytes) {
        int v = 0;
        // Lowest byte first: 0x56 then 0x05 gives 0x0556, which is 1366.
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | h[at + i];
        return v;
    };
    width = height = 0;
    if (n >= 24 && is(0, "\x89PNG\r\n\x1a\n") && is(12, "IHDR")) {
        auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
        width = be(16);
        height = be(20);
    } else if (n >= 30 && is(0, "RIFF") && is(8, "WEBP")) {
        // The browser build's pictures: a lossless, lossy or extended WebP.
        if (is(12, "VP8L") && h[20] == 0x2f) {
            // Width less one fills the low 14 bits and height less one the next 14, so 110 by 110
            // is stored as 109 twice.
            const int bits = le(21, 4);
            width = (bits & 0x3fff) + 1;
            height = ((bits >> 14) & 0x3fff) + 1;
        } else if (is(12, "VP8 ") && h[23] == 0x9d && h[24] == 0x01 && h[25] == 0x2a) {
            width = le(26, 2) & 0x3fff;
            height = le(28, 2) & 0x3fff;
        } else if (is(12, "VP8X")) {
            width = le(24, 3) + 1;
            height = le(27, 3) + 1;
        }
    }
    return width > 0 && height > 0;
}

void reportMissingPicture(const std::string& file) {
    static std::set<std::string> reported;
    if (reported.insert(file).second) std::cerr << "picture not found: " << file << "\n";
}

Point PngSizes::sizeOf(const std::string& file) {
    if (auto it = cache_.find(file); it != cache_.end()) return it->second;
    Point size{64, 64};
    int w = 0, h = 0;
    const std::string path = folders_.resolve(file);
    if (!path.empty() && readPictureSize(path, w, h)) {
        size = {static_cast<double>(w), static_cast<double>(h)};
    } else {
        reportMissingPicture(file);
    }
    // The fallback is cached too: a file that appears later still counts as 64 by 64 here.
    cache_[file] = size;
    return size;
}

}  // namespace engine
