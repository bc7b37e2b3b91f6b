// Small pictures written as PNG files into a temporary asset folder, for drawing tests.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sdltest {

struct Band {
    int x, width;
    SDL_Color color;
};

// A picture `width` x `height` made of vertical bands of colour.
inline bool writeBands(const std::string& path, int width, int height, std::initializer_list<Band> bands) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (const Band& b : bands) {
        SDL_Rect r{b.x, 0, b.width, height};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, b.color.r, b.color.g, b.color.b, b.color.a));
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A fresh temporary folder, removed with the object.
struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "giraffe-sdl-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// The colour of one pixel of a PNG file; alpha 0 when it cannot be read.
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

class PngImage {
public:
    explicit PngImage(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~PngImage() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Pixel at(int x, int y) const {
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace sdltest
