// Sounds through SDL_mixer: short sounds as chunks on any free channel (so one sound
// can overlap itself), streams as music (playing one again restarts it).
//
// With no audio device the mixer cannot open; the game carries on and every sound is
// silent. A missing or undecodable file is a silent sound, named once on stderr.
//
// Decoded sounds are kept up to a budget: past it, the ones used longest ago (and not
// playing) give their data back and are decoded again when next loaded or played, so
// a walk through the whole course does not keep every narration in memory. A stream is
// opened when loaded only to learn that it can be decoded; it is opened again to play,
// and stays open until another stream plays (the mixer plays one stream at a time).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/audio.hpp"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SdlAudio : public Audio {
public:
    static constexpr int kChannels = 32;
    static constexpr std::size_t kDecodedBudget = 8u << 20;  // bytes of decoded sound
    // Every sound of the app is made at 22.05 kHz, one channel.
    static constexpr int kMixRate = 22050;
    static constexpr int kMixChannels = 1;

    explicit SdlAudio(const AssetFolders& folders, std::size_t decodedBudget = kDecodedBudget);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    SoundId load(std::string_view file, SoundKind kind) override;
    void play(SoundId id) override;
    void stopAll() override;

    bool deviceOpen() const { return open_; }
    // Some sound is being heard now.
    bool sounding() const;
    // The sound could be decoded, so it plays.
    bool audible(SoundId id) const;
    // Bytes of decoded sound held now.
    std::size_t decodedBytes() const { return decodedBytes_; }
    // Streams held open now: at most the one played last.
    std::size_t openStreams() const;

private:
    struct Entry {
        SoundKind kind;
        Mix_Chunk* chunk = nullptr;
        _Mix_Music* music = nullptr;
        std::string path;
        bool decodable = false;
        std::uint64_t lastUsed = 0;
    };
    void reportOnce(const std::string& file, const std::string& why);
    void decode(Entry& entry);
    void keepWithinBudget(SoundId keep);

    const AssetFolders& folders_;
    bool subsystem_ = false;
    bool open_ = false;
    std::vector<Entry> entries_;
    // Every load of one file as one kind shares the decoded data.
    std::map<std::pair<std::string, SoundKind>, SoundId> byFile_;
    std::map<std::string, bool> reported_;
    std::size_t budget_;
    std::size_t decodedBytes_ = 0;
    std::uint64_t uses_ = 0;
    SoundId openStream_ = kNoSound;
};

}  // namespace engine
