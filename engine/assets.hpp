// Where picture and sound files are found: the folders are searched in order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/display.hpp"

namespace engine {

class AssetFolders {
public:
    explicit AssetFolders(std::vector<std::string> folders) : folders_(std::move(folders)) {}
    // The full path of `file`, or empty when no folder holds it.
    std::string resolve(const std::string& file) const;
    const std::vector<std::string>& folders() const { return folders_; }

private:
    std::vector<std::string> folders_;
};

// The asset folder beside a binary: "<dir of exe>/assets".
std::string assetFolderBeside(const std::string& executableDir);

// Reads a picture's own size from its header (PNG, or WebP in the browser build); a
// missing or broken file gets the placeholder size 64 x 64 and one stderr line naming it.
class PngSizes : public PictureSizes {
public:
    explicit PngSizes(const AssetFolders& folders) : folders_(folders) {}
    Point sizeOf(const std::string& file) override;

private:
    const AssetFolders& folders_;
    std::map<std::string, Point> cache_;
};

// A PNG or WebP picture's size from its first bytes; false for anything else.
bool readPictureSize(const std::string& path, int& width, int& height);

// Names a missing or broken picture on stderr: once per file for the whole run, however
// many parts of the program (sizes, drawing, shots) come across it.
void reportMissingPicture(const std::string& file);

}  // namespace engine
