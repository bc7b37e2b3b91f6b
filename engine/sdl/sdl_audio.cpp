#include "engine/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "engine/sdl/mixer_calls.hpp"

namespace engine {

SdlAudio::SdlAudio(const AssetFolders& folders, std::size_t decodedBudget, Start start)
    : folders_(folders), budget_(decodedBudget) {
    if (start == Start::Now) ready();
}

SdlAudio::~SdlAudio() {
    stopAll();
    for (auto& e : entries_) {
        if (e.chunk) mix_->freeChunk(e.chunk);
        if (e.music) mix_->freeMusic(e.music);
    }
    if (open_) mix_->closeAudio();
    if (subsystem_) {
        mix_->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudio::ready() {
    if (open_) return true;
    if (off_) return false;
    if (!started_) {
        started_ = true;
        // Without a sound library, driver or device the app plays on silently, and
        // says so once.
        std::string why;
        mix_ = mixerCalls(&why);
        if (!mix_) {
            off_ = true;
            std::cerr << "sound is off: no sound library (" << why << ")\n";
            return false;
        }
        subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!subsystem_) {
            off_ = true;
            std::cerr << "sound is off: no sound driver (" << SDL_GetError() << ")\n";
            return false;
        }
        mix_->init(MIX_INIT_MP3);
    }
    if (!openDevice()) return false;
    // Sounds found before the mixer started are decoded now, as they would have been
    // when loaded.
    for (Entry& e : entries_) check(e);
    keepWithinBudget(kNoSound);
    return true;
}

bool SdlAudio::openDevice() {
    // The mixer runs at the rate and channel count the app's sounds are made with, so a
    // decoded sound holds what its file holds and no more (at 44.1 kHz stereo, four
    // times as much); the device converts for the speaker. 512 frames at this rate keep
    // the delay from touch to sound at about 23 ms.
    open_ = mix_->openAudio(kMixRate, MIX_DEFAULT_FORMAT, kMixChannels, 512) == 0;
    if (!open_) {
        off_ = true;
        std::cerr << "sound is off: no sound device can be opened (" << SDL_GetError() << ")\n";
        return false;
    }
    mix_->allocateChannels(kChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    mix_->querySpec(&rate, &format, &channels);
    if (rate != rate_ || format != format_ || channels != channels_) {
        // Sounds decoded for a device that took another form are decoded again for this
        // one when next played.
        for (Entry& e : entries_)
            if (e.chunk) {
                mix_->freeChunk(e.chunk);
                e.chunk = nullptr;
            }
        decodedBytes_ = 0;
        rate_ = rate, format_ = format, channels_ = channels;
    }
    return true;
}

void SdlAudio::rest() {
    if (!open_) return;
    stopAll();
    // A stream's decoder is made for the device it was opened on.
    if (openStream_ != kNoSound) {
        Entry& e = entries_[static_cast<std::size_t>(openStream_)];
        mix_->freeMusic(e.music);
        e.music = nullptr;
        openStream_ = kNoSound;
    }
    mix_->closeAudio();
    open_ = false;
}

void SdlAudio::wake() { ready(); }

void SdlAudio::reportOnce(const std::string& file, const std::string& why) {
    if (reported_[file]) return;
    reported_[file] = true;
    std::cerr << "sound " << why << ": " << file << "\n";
}

_Mix_Music* SdlAudio::openStream(const std::string& path) {
    // Told apart by its bytes rather than its name's ending: the browser build's sounds
    // are Opus under the same names as the desktop's MP3 files.
    return mix_->loadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
}

void SdlAudio::check(Entry& entry) {
    if (entry.checked || !open_) return;
    entry.checked = true;
    if (entry.kind == SoundKind::Sound) {
        decode(entry);
        entry.decodable = entry.chunk != nullptr;
    } else if (_Mix_Music* music = openStream(entry.path)) {
        // A stream open holds its file and its decoder: tens of kilobytes for each of
        // the course's narrations. It is opened again when played.
        mix_->freeMusic(music);
        entry.decodable = true;
    }
    if (!entry.decodable) reportOnce(entry.file, std::string("cannot be decoded (") + SDL_GetError() + ")");
}

void SdlAudio::decode(Entry& entry) {
    if (entry.kind != SoundKind::Sound || entry.chunk || entry.path.empty() || !open_) return;
    entry.chunk = mix_->loadWAV(entry.path.c_str());
    if (entry.chunk) decodedBytes_ += entry.chunk->alen;
}

void SdlAudio::keepWithinBudget(SoundId keep) {
    while (decodedBytes_ > budget_) {
        Entry* oldest = nullptr;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (!e.chunk || static_cast<SoundId>(i) == keep) continue;
            bool playing = false;
            for (int c = 0; c < kChannels && open_ && !playing; ++c)
                playing = mix_->playing(c) && mix_->getChunk(c) == e.chunk;
            if (!playing && (!oldest || e.lastUsed < oldest->lastUsed)) oldest = &e;
        }
        if (!oldest) return;
        decodedBytes_ -= oldest->chunk->alen;
        mix_->freeChunk(oldest->chunk);
        oldest->chunk = nullptr;
    }
}

SoundId SdlAudio::load(std::string_view fileView, SoundKind kind) {
    std::string file(fileView);
    // Before the mixer has started (started later), a sound is only found.
    const bool mixing = started_ && ready();
    if (auto it = byFile_.find({file, kind}); it != byFile_.end()) {
        Entry& e = entries_[static_cast<std::size_t>(it->second)];
        e.lastUsed = ++uses_;
        if (mixing) {
            check(e);
            if (e.decodable) decode(e);
            keepWithinBudget(it->second);
        }
        return it->second;
    }
    Entry entry{kind};
    entry.file = file;
    entry.lastUsed = ++uses_;
    const std::string path = folders_.resolve(file);
    if (path.empty())
        reportOnce(file, "not found");
    else if (!off_) {
        entry.path = path;
        entry.checked = false;
        if (mixing) check(entry);
    }
    const SoundId id = static_cast<SoundId>(entries_.size());
    entries_.push_back(std::move(entry));
    byFile_[{std::move(file), kind}] = id;
    keepWithinBudget(id);
    return id;
}

bool SdlAudio::audible(SoundId id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= entries_.size()) return false;
    return entries_[static_cast<std::size_t>(id)].decodable;
}

void SdlAudio::play(SoundId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= entries_.size()) return;
    if (entries_[static_cast<std::size_t>(id)].path.empty() || !ready()) return;
    Entry& e = entries_[static_cast<std::size_t>(id)];
    check(e);
    if (!e.decodable) return;
    e.lastUsed = ++uses_;
    decode(e);
    keepWithinBudget(id);
    // With every channel busy the sound is skipped rather than cutting another off.
    if (e.kind == SoundKind::Sound) {
        if (e.chunk) mix_->playChannel(-1, e.chunk, 0);
        return;
    }
    if (!e.music) e.music = openStream(e.path);
    if (!e.music) return;
    mix_->playMusic(e.music, 1);  // stops the stream played before
    if (openStream_ != kNoSound && openStream_ != id) {
        Entry& before = entries_[static_cast<std::size_t>(openStream_)];
        mix_->freeMusic(before.music);
        before.music = nullptr;
    }
    openStream_ = id;
}

std::size_t SdlAudio::openStreams() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.music != nullptr; }));
}

bool SdlAudio::sounding() const { return open_ && (mix_->playing(-1) > 0 || mix_->playingMusic() != 0); }

void SdlAudio::stopAll() {
    if (!open_) return;
    mix_->haltChannel(-1);
    mix_->haltMusic();
}

}  // namespace engine
