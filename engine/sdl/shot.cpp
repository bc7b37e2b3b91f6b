#include "engine/sdl/shot.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "engine/files.hpp"
#include "engine/sdl/fonts.hpp"
#include "engine/sdl/painter.hpp"

namespace engine {

namespace {

// A write-only stream into a string, so that the PNG is made whole in memory before any
// byte of it reaches the disk.
SDL_RWops* stringStream(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto size = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
        return SDL_SetError("a shot is written from start to end");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// The PNG of the display, or false.
bool encodeShot(const Display& display, const AssetFolders& folders, std::string& png) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kContentWidth),
                                                          static_cast<int>(kContentHeight), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::cerr << "shot: no surface: " << SDL_GetError() << "\n";
        return false;
    }
    bool ok = false;
    if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
        {
            FontLibrary fonts;
            Painter painter(renderer, folders, fonts);
            painter.paint(display);
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
        if (SDL_RWops* out = stringStream(png)) {
            ok = IMG_SavePNG_RW(surface, out, 1) == 0;
            if (!ok) std::cerr << "shot: cannot encode the picture: " << IMG_GetError() << "\n";
        } else {
            std::cerr << "shot: no stream: " << SDL_GetError() << "\n";
        }
    } else {
        std::cerr << "shot: no renderer: " << SDL_GetError() << "\n";
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

bool saveShot(const Display& display, const AssetFolders& folders, const std::string& pngPath) {
    const std::filesystem::path path(pngPath);
    const std::string name = path.filename().string();
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    // Only a file (or a link, which the rename replaces) is ever replaced: never a folder,
    // a pipe or a device.
    struct stat st {};
    if (name.empty() || name == "." || name == ".." ||
        (::lstat(pngPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))) {
        std::cerr << "shot: cannot write " << pngPath << ": not a file\n";
        return false;
    }
    std::string png;
    if (!encodeShot(display, folders, png)) return false;
    // Written whole beside the file and renamed over it: a disk that fills up leaves no
    // torn picture. A shot is not worth a flush to the disk.
    FileOps ops = FileOps::system();
    ops.fsync = [](int) { return 0; };
    if (const int error = replaceWhole(ops, folder, name, png)) {
        std::cerr << "shot: cannot write " << pngPath << ": " << std::strerror(error) << "\n";
        return false;
    }
    return true;
}

}  // namespace engine
