// Sounds through SDL_mixer: missing and broken files are silent and named once; with no
// audio device everything is a silent no-op; started later, nothing opens before a
// sound is wanted; a resting device opens again for the next sound.
#include "engine/sdl/sdl_audio.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "tests/sdl/test_pictures.hpp"

namespace {

// A tenth of a second of a 440 Hz tone as a 16-bit mono WAV file.
void writeTone(const std::string& path) {
    const std::uint32_t rate = 22050, samples = rate / 10, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1254))));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeTone(folder.file("tone.wav"));
        std::ofstream(folder.file("broken.mp3")) << "this is not a sound";
    }
    sdltest::TempFolder folder;
    engine::AssetFolders assets{{folder.path}};
};

TEST_F(SdlAudioTest, PlaysOnTheDummyDeviceAndReportsBadFilesOnce) {
    // The test picks SDL's silent device so that the mixer really opens.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlAudio audio(assets);
    ASSERT_TRUE(audio.deviceOpen());

    ::testing::internal::CaptureStderr();
    const engine::SoundId tone = audio.load("tone.wav", engine::SoundKind::Sound);
    const engine::SoundId stream = audio.load("tone.wav", engine::SoundKind::Stream);
    const engine::SoundId missing = audio.load("missing.mp3", engine::SoundKind::Sound);
    const engine::SoundId missingAgain = audio.load("missing.mp3", engine::SoundKind::Sound);
    const engine::SoundId broken = audio.load("broken.mp3", engine::SoundKind::Sound);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(audio.audible(tone));
    EXPECT_TRUE(audio.audible(stream));
    EXPECT_NE(tone, stream);
    EXPECT_EQ(missing, missingAgain) << "a file loaded twice shares its handle";
    EXPECT_FALSE(audio.audible(missing));
    EXPECT_FALSE(audio.audible(broken));
    EXPECT_NE(missing, engine::kNoSound);
    EXPECT_EQ(err.find("missing.mp3"), err.rfind("missing.mp3")) << err;
    EXPECT_NE(err.find("missing.mp3"), std::string::npos) << err;
    EXPECT_NE(err.find("broken.mp3"), std::string::npos) << err;
    EXPECT_EQ(err.find("tone.wav"), std::string::npos) << err;

    // A short sound overlaps itself on separate channels; a stream restarts.
    audio.play(tone);
    audio.play(tone);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.play(stream);
    audio.play(stream);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.play(missing);
    audio.play(broken);
    audio.play(12345);
    audio.stopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SdlAudioTest, DecodedSoundsStayWithinTheBudget) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    writeTone(folder.file("second.wav"));
    std::size_t one = 0;
    {
        engine::SdlAudio measure(assets);
        ASSERT_TRUE(measure.deviceOpen());
        measure.load("tone.wav", engine::SoundKind::Sound);
        one = measure.decodedBytes();
    }
    ASSERT_GT(one, 0u);
    // Room for one decoded sound and a half.
    engine::SdlAudio audio(assets, one * 3 / 2);
    const engine::SoundId first = audio.load("tone.wav", engine::SoundKind::Sound);
    const engine::SoundId second = audio.load("second.wav", engine::SoundKind::Sound);
    EXPECT_EQ(audio.decodedBytes(), one) << "the older one gave its data back";
    EXPECT_TRUE(audio.audible(first));
    audio.play(first);  // decoded again to play; the other one goes
    EXPECT_EQ(audio.decodedBytes(), one);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.play(second);  // the first is playing, so it stays: over the budget for now
    EXPECT_EQ(audio.decodedBytes(), 2 * one);
    audio.stopAll();
}

// Each of the course's narrations is a stream; an open stream holds its file and its
// decoder, so only the one played last stays open.
TEST_F(SdlAudioTest, OnlyTheStreamPlayedLastStaysOpen) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    writeTone(folder.file("second.wav"));
    engine::SdlAudio audio(assets);
    ASSERT_TRUE(audio.deviceOpen());
    const engine::SoundId first = audio.load("tone.wav", engine::SoundKind::Stream);
    const engine::SoundId second = audio.load("second.wav", engine::SoundKind::Stream);
    EXPECT_TRUE(audio.audible(first));
    EXPECT_TRUE(audio.audible(second));
    EXPECT_EQ(audio.openStreams(), 0u);
    for (const engine::SoundId id : {first, second, second, first}) {
        audio.play(id);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(audio.openStreams(), 1u);
    }
    audio.stopAll();
}

TEST_F(SdlAudioTest, StartedLaterOpensNothingUntilASoundIsWanted) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::internal::CaptureStderr();
    {
        engine::SdlAudio audio(assets, engine::SdlAudio::kDecodedBudget, engine::SdlAudio::Start::Later);
        const engine::SoundId tone = audio.load("tone.wav", engine::SoundKind::Sound);
        const engine::SoundId stream = audio.load("tone.wav", engine::SoundKind::Stream);
        const engine::SoundId broken = audio.load("broken.mp3", engine::SoundKind::Sound);
        audio.load("missing.mp3", engine::SoundKind::Sound);
        EXPECT_FALSE(audio.deviceOpen());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_EQ(audio.decodedBytes(), 0u);
        EXPECT_FALSE(audio.sounding());

        audio.play(tone);
        EXPECT_TRUE(audio.deviceOpen());
        EXPECT_EQ(Mix_Playing(-1), 1);
        // Every sound found before is known once the mixer runs, played or not.
        EXPECT_TRUE(audio.audible(stream));
        EXPECT_FALSE(audio.audible(broken));
        audio.play(stream);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        audio.play(broken);
        EXPECT_FALSE(audio.audible(broken));
        audio.stopAll();
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Not found is known without the mixer; cannot be decoded once it has started.
    EXPECT_NE(err.find("not found: missing.mp3"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot be decoded"), std::string::npos) << err;
    EXPECT_EQ(err.find("broken.mp3"), err.rfind("broken.mp3")) << err;
    EXPECT_EQ(err.find("tone.wav"), std::string::npos) << err;
}

// A resting device is closed (its thread mixes no silence); what was decoded stays, and
// the next sound, a load or a wake opens it again.
TEST_F(SdlAudioTest, ARestingDeviceOpensAgainForTheNextSound) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    writeTone(folder.file("second.wav"));
    engine::SdlAudio audio(assets);
    ASSERT_TRUE(audio.deviceOpen());
    const engine::SoundId tone = audio.load("tone.wav", engine::SoundKind::Sound);
    const engine::SoundId stream = audio.load("tone.wav", engine::SoundKind::Stream);
    audio.play(stream);
    const std::size_t decoded = audio.decodedBytes();

    audio.rest();
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_FALSE(audio.sounding());
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the device is closed";
    EXPECT_EQ(audio.openStreams(), 0u);
    EXPECT_EQ(audio.decodedBytes(), decoded);

    audio.play(tone);
    EXPECT_TRUE(audio.deviceOpen());
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(audio.decodedBytes(), decoded) << "played from what was kept";
    audio.play(stream);
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    audio.rest();
    EXPECT_TRUE(audio.audible(audio.load("second.wav", engine::SoundKind::Sound)));
    EXPECT_TRUE(audio.deviceOpen());
    audio.rest();
    audio.wake();
    EXPECT_TRUE(audio.deviceOpen());
    audio.stopAll();
}

TEST_F(SdlAudioTest, NoDeviceMeansSilence) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        ::testing::internal::CaptureStderr();
        engine::SdlAudio audio(assets);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(audio.deviceOpen());
        // One line, saying that sound is off and why.
        EXPECT_EQ(said.rfind("sound is off: ", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_GT(said.find('('), 0u) << said;
        const engine::SoundId tone = audio.load("tone.wav", engine::SoundKind::Sound);
        EXPECT_NE(tone, engine::kNoSound);
        audio.play(tone);
        audio.stopAll();
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
