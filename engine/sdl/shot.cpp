#include "shot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <iostream>

#include "fonts.hpp"
#include "painter.hpp"

namespace engine {

bool saveShot(const Display& display, const AssetFolders& folders, const std::string& pngPath) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kContentWidth), static_cast<int>(kContentHeight),
                                                          32, SDL_PIXELFORMAT_RGBA32);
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
        ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
        if (!ok) std::cerr << "shot: cannot write " << pngPath << ": " << IMG_GetError() << "\n";
    } else {
        std::cerr << "shot: no renderer: " << SDL_GetError() << "\n";
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
