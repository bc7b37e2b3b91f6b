// One loudness for every sound: a gated RMS measure and a gain with a soft limiter that
// brings a sound to the shared target without clipping its peaks.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/sounds.hpp"

namespace assetgen {

namespace {

constexpr double kFullScale = 32768.0;
constexpr double kBlockSeconds = 0.05;
constexpr double kSilenceDb = -60.0;      // blocks quieter than this are pauses, not sound
constexpr double kRelativeGateDb = 10.0;  // blocks this far under the mean of the rest are tails

double toDb(double power) { return 10.0 * std::log10(std::max(power, 1e-12)); }

// Above `knee` (of full scale) peaks are bent smoothly towards full scale instead of clipped.
double softLimit(double x) {
    constexpr double knee = 0.7;
    const double a = std::fabs(x);
    if (a <= knee) return x;
    const double bent = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
    return x < 0 ? -bent : bent;
}

}  // namespace

double loudnessDb(const std::vector<std::int16_t>& samples, int rate) {
    const std::size_t block = std::max<std::size_t>(1, static_cast<std::size_t>(rate * kBlockSeconds));
    std::vector<double> powers;
    for (std::size_t from = 0; from < samples.size(); from += block) {
        const std::size_t to = std::min(samples.size(), from + block);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) {
            const double v = samples[i] / kFullScale;
            sum += v * v;
        }
        const double power = sum / static_cast<double>(to - from);
        if (toDb(power) > kSilenceDb) powers.push_back(power);
    }
    if (powers.empty()) return toDb(0);
    double mean = 0;
    for (double p : powers) mean += p;
    mean /= static_cast<double>(powers.size());
    const double gate = mean * std::pow(10.0, -kRelativeGateDb / 10.0);
    double kept = 0;
    std::size_t count = 0;
    for (double p : powers) {
        if (p < gate) continue;
        kept += p;
        ++count;
    }
    return toDb(kept / static_cast<double>(count));
}

std::vector<std::int16_t> normaliseLoudness(const std::vector<std::int16_t>& samples, int rate) {
    std::vector<double> s(samples.size());
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = samples[i] / kFullScale;
    std::vector<std::int16_t> out(samples);
    // The limiter takes a little loudness off the peaks; a second and third pass make it up.
    for (int pass = 0; pass < 3; ++pass) {
        const double measured = loudnessDb(out, rate);
        if (measured <= kSilenceDb) return out;
        const double gain = std::pow(10.0, (kLoudnessTargetDb - measured) / 20.0);
        if (std::fabs(gain - 1.0) < 0.01) break;
        for (std::size_t i = 0; i < s.size(); ++i) {
            s[i] = softLimit(s[i] * gain);
            out[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767));
        }
    }
    return out;
}

std::vector<std::int16_t> samplesFromWav(const std::vector<std::uint8_t>& wav, int& rate) {
    std::vector<std::int16_t> out;
    rate = 0;
    auto le32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(wav[at]) | static_cast<std::uint32_t>(wav[at + 1]) << 8 |
               static_cast<std::uint32_t>(wav[at + 2]) << 16 | static_cast<std::uint32_t>(wav[at + 3]) << 24;
    };
    auto le16 = [&](std::size_t at) { return static_cast<std::uint16_t>(wav[at] | wav[at + 1] << 8); };
    if (wav.size() < 12 || std::string(wav.begin(), wav.begin() + 4) != "RIFF" ||
        std::string(wav.begin() + 8, wav.begin() + 12) != "WAVE")
        return out;
    bool pcm16 = false;
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::string tag(wav.begin() + static_cast<long>(at), wav.begin() + static_cast<long>(at) + 4);
        const std::size_t size = le32(at + 4), body = at + 8;
        if (tag == "fmt " && body + 16 <= wav.size()) {
            pcm16 = le16(body) == 1 && le16(body + 2) == 1 && le16(body + 14) == 16;
            rate = static_cast<int>(le32(body + 4));
        } else if (tag == "data") {
            if (!pcm16) break;
            // A stream written to a pipe cannot go back to fill in its length: take all that follows.
            const std::size_t end = size == 0 || body + size > wav.size() ? wav.size() : body + size;
            for (std::size_t i = body; i + 1 < end; i += 2) out.push_back(static_cast<std::int16_t>(le16(i)));
            return out;
        }
        at = body + size + (size & 1);
    }
    out.clear();
    return out;
}

}  // namespace assetgen
