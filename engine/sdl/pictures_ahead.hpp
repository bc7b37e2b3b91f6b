// Pictures decoded on threads beside the main one, ahead of the drawing that needs them:
// the renderer only makes textures on its own thread, so the decoded surfaces wait here
// until the painter takes them. What is never taken is freed.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.hpp"

struct SDL_Surface;

namespace engine {

// One picture decoded now, found in `folders`: null for a file that is missing or cannot
// be decoded; with a `format` (an SDL pixel format), converted to it. The caller frees it.
SDL_Surface* decodePicture(const AssetFolders& folders, const std::string& file, std::uint32_t format = 0);

class PicturesAhead {
public:
    // Starts decoding each file (found in `folders`) on a thread of its own; with a
    // `format` (an SDL pixel format), each picture is converted to it as well, so that
    // making its texture is only a copy.
    //
    // `Threads::One` decodes them one after the other on a single thread: slower to
    // finish, but lighter on a main thread that has work of its own meanwhile.
    enum class Threads { EachItsOwn, One };
    PicturesAhead(const AssetFolders& folders, const std::vector<std::string>& files, std::uint32_t format = 0,
                  Threads threads = Threads::EachItsOwn);
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // Waits for every picture and hands it over with its file name; the surface is null
    // for a file that is missing or cannot be decoded. The caller frees the surfaces.
    std::vector<std::pair<std::string, SDL_Surface*>> take();

private:
    std::vector<std::string> files_;
    std::vector<std::future<SDL_Surface*>> decoding_;  // one per file
    std::future<std::vector<SDL_Surface*>> together_;  // all files, on one thread
};

}  // namespace engine
