// Every sound of the build plays at one loudness: each MP3 is decoded by the encoder the
// generator uses and measured as a gated RMS (50 ms blocks, pauses and quiet tails left out).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The mono 16-bit samples and rate of a decoded WAV; empty when it cannot be read.
std::vector<std::int16_t> decode(const fs::path& mp3, const fs::path& wavPath, int& rate) {
    const std::string command = "lame --quiet --decode '" + mp3.string() + "' '" + wavPath.string() + "'";
    std::vector<std::int16_t> samples;
    // On failure the vector stays empty and `rate` is left alone; the test's first assertion then
    // stops on the empty result.
    if (std::system(command.c_str()) != 0) return samples;
    std::ifstream in(wavPath, std::ios::binary);
    std::vector<unsigned char> wav((std::istreambuf_iterator<char>(in)), {});
    auto le32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24);
    };
    int channels = 1;
    // The chunks start at byte 12, after the RIFF size and the WAVE mark. They are walked by their
    // own sizes, so unknown ones are skipped; the format chunk must come before the data for
    // `channels` to count.
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::string tag(wav.begin() + static_cast<long>(at), wav.begin() + static_cast<long>(at) + 4);
        const std::size_t size = le32(at + 4), body = at + 8;
        if (tag == "fmt ") {
            channels = wav[body + 2];
            rate = static_cast<int>(le32(body + 4));
        } else if (tag == "data") {
            // The header's size may run past the real end of the file, so the file's length caps
            // it.
            const std::size_t end = std::min(wav.size(), body + size);
            // Steps over whole frames and keeps the first channel only: with two channels, 2 of
            // every 4 bytes are read.
            for (std::size_t i = body; i + 1 < end; i += 2 * static_cast<std::size_t>(channels))
                samples.push_back(static_cast<std::int16_t>(wav[i] | wav[i + 1] << 8));
            break;
        }
        // RIFF pads odd chunks to an even length: a body of 5 bytes is followed by one filler
        // byte.
        at = body + size + (size & 1);
    }
    return samples;
}

// Gates twice: first by a fixed floor, then relative to the mean power of the blocks left, so that
// silence doesn't drag down the second threshold.
double gatedRmsDb(const std::vector<std::int16_t>& s, int rate) {
    // A twentieth of a second: 2205 samples at 44100 Hz.
    const std::size_t block = static_cast<std::size_t>(rate / 20);
    std::vector<double> powers;
    for (std::size_t from = 0; from < s.size(); from += block) {
        const std::size_t to = std::min(s.size(), from + block);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += (s[i] / 32768.0) * (s[i] / 32768.0);
        // The last block may be short, so it is divided by its own length.
        const double p = sum / static_cast<double>(to - from);
        if (p > 1e-6) powers.push_back(p);  // -60 dB: a pause
    }
    // Avoids dividing by zero below, and the value fails the test's -40 dB check.
    if (powers.empty()) return -120;
    double mean = 0;
    for (double p : powers) mean += p;
    mean /= static_cast<double>(powers.size());
    double kept = 0;
    int count = 0;
    // Powers 0.1, 0.1 and 0.001 have a mean of 0.067, so the last is dropped and the result is -10
    // dB. The loudest block always reaches the mean, so `count` is never 0.
    for (double p : powers)
        if (p >= mean / 10) kept += p, ++count;  // tails more than 10 dB under the mean
    return 10 * std::log10(kept / count);
}

TEST(Loudness, EverySoundOfTheBuildIsWithinThreeDecibelsOfEveryOther) {
    const fs::path built = fs::path(GT_BINARY_DIR) / "assets";
    const fs::path wav = fs::temp_directory_path() / ("loudness-" + std::to_string(::getpid()) + ".wav");
    std::string loudest, quietest;
    // Starting values beyond any real level, so the first sound sets both.
    double high = -1e9, low = 1e9;
    int measured = 0;
    for (const auto& entry : fs::directory_iterator(built)) {
        if (entry.path().extension() != ".mp3") continue;
        int rate = 0;
        const auto samples = decode(entry.path(), wav, rate);
        ASSERT_FALSE(samples.empty()) << entry.path() << " does not decode";
        ASSERT_GT(rate, 0);
        const double db = gatedRmsDb(samples, rate);
        EXPECT_GT(db, -40) << entry.path().filename() << " is all but silent";
        if (db > high) high = db, loudest = entry.path().filename().string();
        if (db < low) low = db, quietest = entry.path().filename().string();
        ++measured;
    }
    fs::remove(wav);
    // With no sounds, `high - low` would be hugely negative and pass the check below.
    ASSERT_GT(measured, 0) << "no sounds in " << built;
    // Comparing the two extremes bounds the difference of every pair.
    EXPECT_LE(high - low, 3.0) << "loudest " << loudest << " at " << high << " dB, quietest " << quietest << " at "
                               << low << " dB";
}

}  // namespace
