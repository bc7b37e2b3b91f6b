// The floor of this stack, for the figures: an SDL2 window made as the app makes its
// window (full screen at the desktop's size, for OpenGL), an accelerated renderer, one
// cleared and presented frame, then asleep in SDL_WaitEvent until the window is closed.
// The app's start-up, idle CPU and memory are measured against it in the same runs.
// With `--bare`, the window is made as the app makes it where no window manager runs:
// at the screen's size, borderless, without asking for full screen (nobody would answer).
//
// usage: floor [--bare]
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool bare = argc > 1 && std::strcmp(argv[1], "--bare") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_DisplayMode desktop{};
    int w = 1366, h = 768;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0) {
        w = desktop.w;
        h = desktop.h;
    }
    const Uint32 flags =
        bare ? SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS : SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, w, h, flags | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
    SDL_RenderClear(renderer);
    // Not one colour, so that a probe waiting for a drawn frame sees this one.
    SDL_SetRenderDrawColor(renderer, 250, 200, 60, 255);
    const SDL_Rect box{w / 4, h / 4, w / 2, h / 2};
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderPresent(renderer);
    SDL_Event event;
    while (SDL_WaitEvent(&event))
        if (event.type == SDL_QUIT) break;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
