/*
 * Turns picture files into SDL surfaces, either at once for the caller or in tasks the constructor
 * starts. The tasks own copies of the paths and the format, so a future is their only link to the
 * object. Collecting a result empties its future, which is how the destructor tells surfaces it
 * must free from those already handed over.
 */
#include "engine/sdl/pictures_ahead.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

#include "engine/sdl/beside.hpp"

namespace engine {

namespace {

// An empty path gives null without a load. Format 0 keeps whatever format the file decoded to.
SDL_Surface* decode(const std::string& path, std::uint32_t format) {
    SDL_Surface* decoded = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!decoded || format == 0 || decoded->format->format == format) return decoded;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, format, 0);
    // The first surface is freed even when the conversion failed, so the result is then null and
    // nothing leaks.
    SDL_FreeSurface(decoded);
    return converted;
}

// A wait of zero seconds only asks for the state; a task still running counts as started.
template <typename T>
bool started(const std::future<T>& f) {
    // One never started (a build without threads) is not decoded only to be freed.
    return f.valid() && f.wait_for(std::chrono::seconds(0)) != std::future_status::deferred;
}

}  // namespace

SDL_Surface* decodePicture(const AssetFolders& folders, const std::string& file, std::uint32_t format) {
    return decode(folders.resolve(file), format);
}

PicturesAhead::PicturesAhead(const AssetFolders& folders, const std::vector<std::string>& files, std::uint32_t format,
                             Threads threads)
    : files_(files) {
    // Started once, before the threads: the decoders then find it ready.
    IMG_Init(IMG_INIT_PNG);
    // Resolved here, on the constructing thread, so that no task touches the folders.
    std::vector<std::string> paths;
    for (const std::string& file : files_) paths.push_back(folders.resolve(file));
    if (threads == Threads::One) {
        together_ = std::async(kBeside, [paths, format] {
            std::vector<SDL_Surface*> surfaces;
            for (const std::string& path : paths) surfaces.push_back(decode(path, format));
            return surfaces;
        });
        return;
    }
    for (const std::string& path : paths)
        decoding_.push_back(std::async(kBeside, [path, format] { return decode(path, format); }));
}

PicturesAhead::~PicturesAhead() {
    // Waits for decoders still running, since their surfaces can only be freed once they exist.
    for (auto& decoding : decoding_)
        if (started(decoding))
            if (SDL_Surface* surface = decoding.get()) SDL_FreeSurface(surface);
    if (started(together_))
        for (SDL_Surface* surface : together_.get())
            if (surface) SDL_FreeSurface(surface);
}

std::vector<std::pair<std::string, SDL_Surface*>> PicturesAhead::take() {
    std::vector<std::pair<std::string, SDL_Surface*>> taken;
    if (together_.valid()) {
        // Surfaces come in the order of the files, nulls included, so index i matches in both
        // lists. A deferred task runs here, on the calling thread.
        const std::vector<SDL_Surface*> surfaces = together_.get();
        for (std::size_t i = 0; i < files_.size(); ++i) taken.emplace_back(files_[i], surfaces[i]);
        return taken;
    }
    // A second call finds the futures empty and returns an empty list.
    for (std::size_t i = 0; i < decoding_.size(); ++i)
        if (decoding_[i].valid()) taken.emplace_back(files_[i], decoding_[i].get());
    return taken;
}

}  // namespace engine
