// The one font of the app, Noto Sans CJK TC Bold (it covers Traditional Chinese),
// found through fontconfig and opened once per point size.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/display.hpp"

struct _TTF_Font;

namespace engine {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at `size` points (rounded, at least 1), or null when no font file was
    // found; that is named once on stderr.
    _TTF_Font* at(double size);
    bool found() const { return !file_.empty(); }
    const std::string& file() const { return file_; }
    int faceIndex() const { return faceIndex_; }

private:
    std::string file_;
    int faceIndex_ = 0;
    bool ttfReady_ = false;
    std::map<int, _TTF_Font*> bySize_;
};

// Finds the file and face index of a font pattern through fontconfig; false when
// fontconfig has no match with a file.
bool findFont(const std::string& pattern, std::string& file, int& faceIndex);

// Rounds a text size to the point size the font is opened at.
int pointSize(double size);

// Text sizes from the real font; falls back to an estimate when no font was found. The
// font library is asked for when the first text is measured (it may still be opening).
class SdlTextMeasure : public TextMeasure {
public:
    explicit SdlTextMeasure(std::function<FontLibrary&()> fonts) : fonts_(std::move(fonts)) {}
    Point measure(const std::string& utf8, double size) override;

private:
    std::function<FontLibrary&()> fonts_;
};

}  // namespace engine
