#include "assets.hpp"

#include <cstdio>
#include <iostream>
#include <set>
#include <sys/stat.h>

namespace engine {

std::string AssetFolders::resolve(const std::string& file) const {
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

bool readPngSize(const std::string& path, int& width, int& height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char h[24];
    const bool ok = std::fread(h, 1, sizeof h, f) == sizeof h;
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!ok) return false;
    for (int i = 0; i < 8; ++i)
        if (h[i] != kSignature[i]) return false;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    width = be(16);
    height = be(20);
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
    if (!path.empty() && readPngSize(path, w, h)) {
        size = {static_cast<double>(w), static_cast<double>(h)};
    } else {
        reportMissingPicture(file);
    }
    cache_[file] = size;
    return size;
}

}  // namespace engine
