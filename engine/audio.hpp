// Sounds and streams, behind a small interface: the SDL backend plays them, the
// recording backend notes what was played and when.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class SoundKind {
    Sound,   // loaded whole; may overlap itself
    Stream,  // streamed; playing it again restarts it
};

using SoundId = std::int32_t;
inline constexpr SoundId kNoSound = -1;

class Audio {
public:
    virtual ~Audio() = default;
    // Never fails: a missing or undecodable file is a silent sound, named once on stderr.
    // Handles outlive the scene that loaded them.
    virtual SoundId load(std::string_view file, SoundKind kind) = 0;
    virtual void play(SoundId id) = 0;
    virtual void stopAll() = 0;
};

}  // namespace engine
