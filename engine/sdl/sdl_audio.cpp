#include "engine/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <iostream>

namespace engine {

namespace {

// A stream, told apart by its bytes rather than its name's ending: the browser build's
// sounds are Opus under the same names as the desktop's MP3 files.
_Mix_Music* openStream(const std::string& path) { return Mix_LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1); }

}  // namespace

SdlAudio::SdlAudio(const AssetFolders& folders, std::size_t decodedBudget) : folders_(folders), budget_(decodedBudget) {
    // Without a sound device the app plays on silently, and says so once.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_) {
        std::cerr << "sound is off: no sound driver (" << SDL_GetError() << ")\n";
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    // The mixer runs at the rate and channel count the app's sounds are made with, so a
    // decoded sound holds what its file holds and no more (at 44.1 kHz stereo, four
    // times as much); the device converts for the speaker. 512 frames at this rate keep
    // the delay from touch to sound at about 23 ms.
    open_ = Mix_OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, kMixChannels, 512) == 0;
    if (open_)
        Mix_AllocateChannels(kChannels);
    else
        std::cerr << "sound is off: no sound device can be opened (" << Mix_GetError() << ")\n";
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& e : entries_) {
        if (e.chunk) Mix_FreeChunk(e.chunk);
        if (e.music) Mix_FreeMusic(e.music);
    }
    if (open_) Mix_CloseAudio();
    if (subsystem_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::reportOnce(const std::string& file, const std::string& why) {
    if (reported_[file]) return;
    reported_[file] = true;
    std::cerr << "sound " << why << ": " << file << "\n";
}

void SdlAudio::decode(Entry& entry) {
    if (entry.kind != SoundKind::Sound || entry.chunk || entry.path.empty() || !open_) return;
    entry.chunk = Mix_LoadWAV(entry.path.c_str());
    if (entry.chunk) decodedBytes_ += entry.chunk->alen;
}

void SdlAudio::keepWithinBudget(SoundId keep) {
    while (decodedBytes_ > budget_) {
        Entry* oldest = nullptr;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (!e.chunk || static_cast<SoundId>(i) == keep) continue;
            bool playing = false;
            for (int c = 0; c < kChannels && !playing; ++c) playing = Mix_Playing(c) && Mix_GetChunk(c) == e.chunk;
            if (!playing && (!oldest || e.lastUsed < oldest->lastUsed)) oldest = &e;
        }
        if (!oldest) return;
        decodedBytes_ -= oldest->chunk->alen;
        Mix_FreeChunk(oldest->chunk);
        oldest->chunk = nullptr;
    }
}

SoundId SdlAudio::load(std::string_view fileView, SoundKind kind) {
    std::string file(fileView);
    if (auto it = byFile_.find({file, kind}); it != byFile_.end()) {
        Entry& e = entries_[static_cast<std::size_t>(it->second)];
        e.lastUsed = ++uses_;
        if (e.decodable) decode(e);
        keepWithinBudget(it->second);
        return it->second;
    }
    Entry entry{kind};
    entry.lastUsed = ++uses_;
    const std::string path = folders_.resolve(file);
    if (path.empty()) {
        reportOnce(file, "not found");
    } else if (open_) {
        entry.path = path;
        if (kind == SoundKind::Sound) {
            decode(entry);
            entry.decodable = entry.chunk != nullptr;
        } else if (_Mix_Music* music = openStream(path)) {
            // A stream open holds its file and its decoder: tens of kilobytes for each
            // of the course's narrations. It is opened again when played.
            Mix_FreeMusic(music);
            entry.decodable = true;
        }
        if (!entry.decodable) reportOnce(file, std::string("cannot be decoded (") + Mix_GetError() + ")");
    }
    const SoundId id = static_cast<SoundId>(entries_.size());
    entries_.push_back(entry);
    byFile_[{std::move(file), kind}] = id;
    keepWithinBudget(id);
    return id;
}

bool SdlAudio::audible(SoundId id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= entries_.size()) return false;
    return entries_[static_cast<std::size_t>(id)].decodable;
}

void SdlAudio::play(SoundId id) {
    if (!open_ || !audible(id)) return;
    Entry& e = entries_[static_cast<std::size_t>(id)];
    e.lastUsed = ++uses_;
    decode(e);
    keepWithinBudget(id);
    // With every channel busy the sound is skipped rather than cutting another off.
    if (e.kind == SoundKind::Sound) {
        if (e.chunk) Mix_PlayChannel(-1, e.chunk, 0);
        return;
    }
    if (!e.music) e.music = openStream(e.path);
    if (!e.music) return;
    Mix_PlayMusic(e.music, 1);  // stops the stream played before
    if (openStream_ != kNoSound && openStream_ != id) {
        Entry& before = entries_[static_cast<std::size_t>(openStream_)];
        Mix_FreeMusic(before.music);
        before.music = nullptr;
    }
    openStream_ = id;
}

std::size_t SdlAudio::openStreams() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.music != nullptr; }));
}

bool SdlAudio::sounding() const { return open_ && (Mix_Playing(-1) > 0 || Mix_PlayingMusic() != 0); }

void SdlAudio::stopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

}  // namespace engine
