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
//
// Started later (the desktop app), nothing of the mixer is loaded or opened until sound
// is wanted (a play, or `wake`): sounds loaded before are only found, and decoded once
// it has started. A device that rests is closed (its thread, which mixes silence
// all the time it is open, stops); what was decoded stays, and the next sound opens it
// again.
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

struct MixerCalls;

class SdlAudio : public Audio {
public:
    static constexpr int kChannels = 32;
    static constexpr std::size_t kDecodedBudget = 8u << 20;  // bytes of decoded sound
    // Every sound of the app is made at 22.05 kHz, one channel.
    static constexpr int kMixRate = 22050;
    static constexpr int kMixChannels = 1;

    enum class Start {
        Now,    // the mixer's library, driver and device at once
        Later,  // when first needed
    };

    explicit SdlAudio(const AssetFolders& folders, std::size_t decodedBudget = kDecodedBudget,
                      Start start = Start::Now);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    SoundId load(std::string_view file, SoundKind kind) override;
    void play(SoundId id) override;
    void stopAll() override;

    // Closes the device while nothing is heard; the next sound, or `wake`, opens it.
    void rest();
    // Opens the device (starting the mixer if need be) for the sounds about to come.
    void wake();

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
        std::string file, path;
        bool decodable = false;
        bool checked = true;  // whether `decodable` is known (false: found before the mixer started)
        std::uint64_t lastUsed = 0;
    };
    // The mixer started and its device open; false when sound is off.
    bool ready();
    bool openDevice();
    // Learns whether a sound found before the mixer started can be decoded.
    void check(Entry& entry);
    _Mix_Music* openStream(const std::string& path);
    void reportOnce(const std::string& file, const std::string& why);
    void decode(Entry& entry);
    void keepWithinBudget(SoundId keep);

    const AssetFolders& folders_;
    const MixerCalls* mix_ = nullptr;
    bool started_ = false;  // the mixer was started (it may have failed: sound is off)
    bool subsystem_ = false;
    bool open_ = false;
    bool off_ = false;             // no library, driver or device: silent for the rest of the run
    int rate_ = 0, channels_ = 0;  // the device's, as the decoded sounds are made
    std::uint16_t format_ = 0;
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
