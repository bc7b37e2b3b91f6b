// Sounds through SDL_mixer: short sounds as chunks on any free channel (so one sound
// can overlap itself), streams as music (playing one again restarts it).
//
// With no audio device the mixer cannot open; the game carries on and every sound is
// silent. A missing or undecodable file is a silent sound, named once on stderr.
#pragma once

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

    explicit SdlAudio(const AssetFolders& folders);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    SoundId load(std::string_view file, SoundKind kind) override;
    void play(SoundId id) override;
    void stopAll() override;

    bool deviceOpen() const { return open_; }
    // The sound has decoded data to play.
    bool audible(SoundId id) const;

private:
    struct Entry {
        SoundKind kind;
        Mix_Chunk* chunk = nullptr;
        _Mix_Music* music = nullptr;
    };
    void reportOnce(const std::string& file, const std::string& why);

    const AssetFolders& folders_;
    bool subsystem_ = false;
    bool open_ = false;
    std::vector<Entry> entries_;
    // Every load of one file as one kind shares the decoded data.
    std::map<std::pair<std::string, SoundKind>, SoundId> byFile_;
    std::map<std::string, bool> reported_;
};

}  // namespace engine
