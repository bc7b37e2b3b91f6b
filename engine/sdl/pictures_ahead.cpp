#include "engine/sdl/pictures_ahead.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

#include "engine/sdl/beside.hpp"

namespace engine {

PicturesAhead::PicturesAhead(const AssetFolders& folders, const std::vector<std::string>& files, std::uint32_t format)
    : files_(files) {
    // Started once, before the threads: the decoders then find it ready.
    IMG_Init(IMG_INIT_PNG);
    for (const std::string& file : files_)
        decoding_.push_back(std::async(kBeside, [path = folders.resolve(file), format]() -> SDL_Surface* {
            SDL_Surface* decoded = path.empty() ? nullptr : IMG_Load(path.c_str());
            if (!decoded || format == 0 || decoded->format->format == format) return decoded;
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, format, 0);
            SDL_FreeSurface(decoded);
            return converted;
        }));
}

PicturesAhead::~PicturesAhead() {
    for (auto& decoding : decoding_) {
        // One never started (a build without threads) is not decoded only to be freed.
        if (!decoding.valid() || decoding.wait_for(std::chrono::seconds(0)) == std::future_status::deferred) continue;
        if (SDL_Surface* surface = decoding.get()) SDL_FreeSurface(surface);
    }
}

std::vector<std::pair<std::string, SDL_Surface*>> PicturesAhead::take() {
    std::vector<std::pair<std::string, SDL_Surface*>> taken;
    for (std::size_t i = 0; i < files_.size(); ++i)
        if (decoding_[i].valid()) taken.emplace_back(files_[i], decoding_[i].get());
    return taken;
}

}  // namespace engine
