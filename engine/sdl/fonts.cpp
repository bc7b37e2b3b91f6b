#include "engine/sdl/fonts.hpp"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/text_estimate.hpp"

namespace engine {

namespace {
const char* const kFontPattern = "Noto Sans CJK TC:style=Bold";
}

#ifdef __EMSCRIPTEN__
// The browser build preloads the one face, cut down to the app's characters.
bool findFont(const std::string&, std::string& file, int& faceIndex) {
    file = "/fonts/app-font.otf";
    faceIndex = 0;
    return true;
}
#else
bool findFont(const std::string& pattern, std::string& file, int& faceIndex) {
    if (!FcInit()) return false;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return false;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    FcChar8* path = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
    if (ok) {
        file = reinterpret_cast<const char*>(path);
        int index = 0;
        faceIndex = FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
    }
    FcPatternDestroy(match);
    return ok;
}
#endif

int pointSize(double size) { return std::max(1, static_cast<int>(std::lround(size))); }

FontLibrary::FontLibrary() {
    // TTF_Init counts its callers, so every library can pair it with its own TTF_Quit.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        std::cerr << "text drawing unavailable: " << TTF_GetError() << "\n";
        return;
    }
    if (!findFont(kFontPattern, file_, faceIndex_)) {
        file_.clear();
        std::cerr << "font not found: " << kFontPattern << "\n";
    }
#ifndef __EMSCRIPTEN__
    // The file is all the app needs of fontconfig: its configuration and caches go (a
    // library that holds a configuration of its own keeps it).
    FcFini();
#endif
}

FontLibrary::~FontLibrary() {
    for (auto& [size, font] : bySize_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* FontLibrary::at(double size) {
    if (!ttfReady_ || file_.empty()) return nullptr;
    const int points = pointSize(size);
    if (auto it = bySize_.find(points); it != bySize_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file_.c_str(), points, faceIndex_);
    if (!font && bySize_.empty()) std::cerr << "font cannot be opened: " << file_ << ": " << TTF_GetError() << "\n";
    bySize_[points] = font;
    return font;
}

Point SdlTextMeasure::measure(const std::string& utf8, double size) {
    TTF_Font* font = fonts_().at(size);
    if (!font) return EstimatedTextMeasure().measure(utf8, size);
    // Lines are measured apart: the font's own measure stops at nothing.
    int widest = 0, lines = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        const std::string line = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const double height = TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font);
    return {static_cast<double>(widest), height};
}

}  // namespace engine
