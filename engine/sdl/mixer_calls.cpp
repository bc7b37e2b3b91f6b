#include "engine/sdl/mixer_calls.hpp"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {

namespace {

#if defined(__EMSCRIPTEN__)
const MixerCalls kLinked{
    &Mix_Init,        &Mix_Quit,       &Mix_OpenAudio, &Mix_CloseAudio,   &Mix_QuerySpec,   &Mix_AllocateChannels,
    &Mix_LoadWAV,     &Mix_LoadMUS_RW, &Mix_FreeChunk, &Mix_FreeMusic,    &Mix_PlayChannel, &Mix_PlayMusic,
    &Mix_HaltChannel, &Mix_HaltMusic,  &Mix_Playing,   &Mix_PlayingMusic, &Mix_GetChunk};
#else
// The library by the name its package installs for programs (no development files
// needed), with its functions by their C names.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    MixerCalls calls{};
    bool ok = false;
    std::string why;
};

template <typename F>
bool find(void* library, const char* name, F& to, std::string& why) {
    void* f = dlsym(library, name);
    if (!f) {
        if (why.empty()) why = std::string(kLibrary) + " has no " + name;
        return false;
    }
    to = reinterpret_cast<F>(f);
    return true;
}

Loaded load() {
    Loaded l;
    // Kept for the whole run: chunks and threads of the mixer live until the end. Its
    // functions (and its libraries' functions) are bound when first called, not all
    // of them now.
    void* library = dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        l.why = error ? error : kLibrary;
        return l;
    }
    MixerCalls& c = l.calls;
    l.ok = find(library, "Mix_Init", c.init, l.why) & find(library, "Mix_Quit", c.quit, l.why) &
           find(library, "Mix_OpenAudio", c.openAudio, l.why) & find(library, "Mix_CloseAudio", c.closeAudio, l.why) &
           find(library, "Mix_QuerySpec", c.querySpec, l.why) &
           find(library, "Mix_AllocateChannels", c.allocateChannels, l.why) &
           find(library, "Mix_LoadWAV", c.loadWAV, l.why) & find(library, "Mix_LoadMUS_RW", c.loadMUS_RW, l.why) &
           find(library, "Mix_FreeChunk", c.freeChunk, l.why) & find(library, "Mix_FreeMusic", c.freeMusic, l.why) &
           find(library, "Mix_PlayChannel", c.playChannel, l.why) & find(library, "Mix_PlayMusic", c.playMusic, l.why) &
           find(library, "Mix_HaltChannel", c.haltChannel, l.why) & find(library, "Mix_HaltMusic", c.haltMusic, l.why) &
           find(library, "Mix_Playing", c.playing, l.why) & find(library, "Mix_PlayingMusic", c.playingMusic, l.why) &
           find(library, "Mix_GetChunk", c.getChunk, l.why);
    return l;
}
#endif

}  // namespace

const MixerCalls* mixerCalls(std::string* why) {
#if defined(__EMSCRIPTEN__)
    (void)why;
    return &kLinked;
#else
    static const Loaded loaded = load();
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.calls : nullptr;
#endif
}

}  // namespace engine
