// SDL_mixer's functions as the sounds use them. On the desktop the library is loaded
// when sound is first wanted, not with the app: it brings some thirty libraries of its
// own (its decoders and theirs), which nothing before the first sound needs, and which
// would cost the start time and memory. The browser build has it linked in.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerCalls {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_QuerySpec) querySpec;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV) loadWAV;
    decltype(&Mix_LoadMUS_RW) loadMUS_RW;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_FreeMusic) freeMusic;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_PlayMusic) playMusic;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_PlayingMusic) playingMusic;
    decltype(&Mix_GetChunk) getChunk;
};

// The mixer's functions, the library loaded on the first call;
// null when it cannot be loaded, with why in `why`. Loaded once for the whole run.
const MixerCalls* mixerCalls(std::string* why = nullptr);

}  // namespace engine
