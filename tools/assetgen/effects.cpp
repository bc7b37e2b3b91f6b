// Sound effects made from sines and filtered noise. A fixed noise seed per effect keeps
// every run's samples identical.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/assetgen/sounds.hpp"

namespace assetgen {

namespace {

constexpr double kRate = kEffectRate;
constexpr double kTwoPi = 2 * M_PI;

struct Noise {
    std::uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 8388608.0 - 1.0;
    }
};

// A state-variable filter: band-pass and low-pass outputs of one input sample.
struct Svf {
    double low = 0, band = 0;
    void step(double in, double cutoff, double damping) {
        double f = 2 * std::sin(M_PI * std::min(cutoff, kRate / 6) / kRate);
        low += f * band;
        double high = in - low - damping * band;
        band += f * high;
    }
};

struct Track {
    std::vector<double> s;
    explicit Track(double seconds) : s(static_cast<std::size_t>(seconds * kRate), 0.0) {}
    std::size_t at(double t) const { return static_cast<std::size_t>(std::max(0.0, t) * kRate); }

    // A bell: a sine with two inharmonic partials, struck and left to ring.
    void bell(double start, double freq, double amp, double decay) {
        for (std::size_t i = at(start); i < s.size(); ++i) {
            double t = (i - at(start)) / kRate;
            double env = std::exp(-t / decay) * std::min(1.0, t / 0.002);
            s[i] += amp * env *
                    (std::sin(kTwoPi * freq * t) +
                     0.45 * std::sin(kTwoPi * freq * 2.76 * t) * std::exp(-t / (decay * 0.4)) +
                     0.2 * std::sin(kTwoPi * freq * 5.4 * t) * std::exp(-t / (decay * 0.2)));
        }
    }

    // A brassy note: harmonics falling off as 1/n, a soft attack and release, a little vibrato.
    void brass(double start, double length, double freq, double amp, double vibrato) {
        std::size_t from = at(start), to = std::min(s.size(), at(start + length + 0.08));
        double phase = 0;
        for (std::size_t i = from; i < to; ++i) {
            double t = (i - from) / kRate;
            double f = freq * (1 + vibrato * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.2));
            phase += kTwoPi * f / kRate;
            double env = std::min(1.0, t / 0.015) * (t > length ? std::exp(-(t - length) / 0.03) : 1.0);
            double v = 0;
            for (int n = 1; n <= 6; ++n) v += std::sin(phase * n) / n;
            s[i] += amp * env * v * 0.6;
        }
    }

    // A soft triangle-wave note.
    void triangle(double start, double length, double freq, double amp) {
        std::size_t from = at(start), to = std::min(s.size(), at(start + length));
        for (std::size_t i = from; i < to; ++i) {
            double t = (i - from) / kRate;
            double p = std::fmod(freq * t, 1.0);
            double v = 4 * std::fabs(p - 0.5) - 1;
            double env = std::min(1.0, t / 0.01) * std::exp(-t / (length * 0.6));
            s[i] += amp * env * v;
        }
    }

    // A buzz: odd harmonics, like a soft square wave.
    void buzz(double start, double length, double freq, double amp) {
        std::size_t from = at(start), to = std::min(s.size(), at(start + length));
        for (std::size_t i = from; i < to; ++i) {
            double t = (i - from) / kRate;
            double v = 0;
            for (int n = 1; n <= 7; n += 2) v += std::sin(kTwoPi * freq * n * t) / n;
            double env = std::min(1.0, t / 0.01) * std::min(1.0, (length - t) / 0.04);
            s[i] += amp * env * v;
        }
    }

    // A low knock whose pitch drops, as when something lands on a table.
    void thump(double start, double freq, double amp, double decay) {
        double phase = 0;
        for (std::size_t i = at(start); i < s.size(); ++i) {
            double t = (i - at(start)) / kRate;
            phase += kTwoPi * freq * (0.5 + 0.5 * std::exp(-t / 0.03)) / kRate;
            s[i] += amp * std::exp(-t / decay) * std::sin(phase);
        }
    }

    // Band-passed noise whose centre slides from f0 to f1, shaped by a rise and a fall.
    void swish(double start, double length, double f0, double f1, double amp, double peakAt, Noise& noise,
               double crackle = 0) {
        Svf filter;
        std::size_t from = at(start), to = std::min(s.size(), at(start + length));
        double gate = 1;
        for (std::size_t i = from; i < to; ++i) {
            double u = (i - from) / static_cast<double>(to - from);
            double env = u < peakAt ? u / peakAt : std::pow(1 - (u - peakAt) / (1 - peakAt), 1.6);
            if (crackle > 0 && (i % 90) == 0) gate = 1 - crackle * (0.5 + 0.5 * noise.next());
            filter.step(noise.next(), f0 + (f1 - f0) * u, 0.7);
            s[i] += amp * env * gate * filter.band;
        }
    }

    // Low-passed noise falling in pitch: the body of a burst.
    void rumble(double start, double length, double f0, double f1, double amp, Noise& noise) {
        Svf filter;
        std::size_t from = at(start), to = std::min(s.size(), at(start + length));
        for (std::size_t i = from; i < to; ++i) {
            double t = (i - from) / kRate;
            double u = t / length;
            filter.step(noise.next(), f0 * std::pow(f1 / f0, u), 0.9);
            s[i] += amp * std::exp(-t / (length * 0.35)) * std::min(1.0, t / 0.004) * filter.low;
        }
    }

    std::vector<std::int16_t> finish() {
        double peak = 1e-9;
        for (double v : s) peak = std::max(peak, std::fabs(v));
        const double gain = 0.8 / peak;
        const std::size_t fade = static_cast<std::size_t>(0.004 * kRate);
        std::vector<std::int16_t> out(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            double edge = std::min(1.0, std::min(static_cast<double>(i), static_cast<double>(s.size() - 1 - i)) / fade);
            out[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i] * gain * edge, -1.0, 1.0) * 32767));
        }
        return out;
    }
};

}  // namespace

std::vector<std::int16_t> synthesiseEffect(const std::string& name) {
    Noise noise{static_cast<std::uint32_t>(name.size() * 7919 + 17)};
    if (name == "flip") {
        Track t(0.32);
        t.swish(0, 0.3, 700, 4200, 1.0, 0.4, noise);
        return t.finish();
    }
    if (name == "pageflip") {
        Track t(0.6);
        t.swish(0, 0.26, 1500, 5500, 1.0, 0.3, noise, 0.6);
        t.swish(0.22, 0.3, 2500, 1200, 0.8, 0.25, noise, 0.7);
        t.thump(0.5, 160, 0.25, 0.03);
        return t.finish();
    }
    if (name == "putdown") {
        Track t(0.2);
        t.thump(0, 190, 1.0, 0.045);
        t.rumble(0, 0.05, 900, 200, 0.8, noise);
        return t.finish();
    }
    if (name == "tap") {
        Track t(0.09);
        t.bell(0, 1500, 0.6, 0.015);
        t.swish(0, 0.012, 3000, 2000, 0.6, 0.1, noise);
        return t.finish();
    }
    if (name == "chime") {
        Track t(1.4);
        const double notes[] = {1047, 1319, 1568, 2093, 2637};
        for (int i = 0; i < 5; ++i) t.bell(i * 0.085, notes[i], 0.5, 0.55);
        // Glitter: quiet high pings scattered after the run.
        for (int i = 0; i < 10; ++i) t.bell(0.35 + i * 0.06, 3000 + 1800 * (0.5 + 0.5 * noise.next()), 0.12, 0.08);
        return t.finish();
    }
    if (name == "fanfare") {
        Track t(1.5);
        t.brass(0.0, 0.12, 392, 0.5, 0);
        t.brass(0.15, 0.12, 523, 0.5, 0);
        t.brass(0.3, 0.12, 659, 0.5, 0);
        t.brass(0.45, 0.75, 784, 0.55, 0.008);
        t.brass(0.45, 0.75, 523, 0.3, 0.006);
        t.brass(0.45, 0.75, 659, 0.3, 0.006);
        t.bell(0.45, 1568, 0.15, 0.5);
        return t.finish();
    }
    if (name == "boom") {
        Track t(1.0);
        t.rumble(0, 0.7, 1600, 120, 1.0, noise);
        t.thump(0, 70, 0.8, 0.18);
        for (int i = 0; i < 6; ++i) t.bell(0.18 + i * 0.07, 2200 + 1500 * (0.5 + 0.5 * noise.next()), 0.12, 0.12);
        return t.finish();
    }
    if (name == "cheer") {
        Track t(0.95);
        const double notes[] = {523, 659, 784, 1047};
        for (int i = 0; i < 4; ++i) t.triangle(i * 0.09, 0.25, notes[i], 0.5);
        t.triangle(0.36, 0.55, 1319, 0.45);
        t.bell(0.36, 2637, 0.12, 0.3);
        return t.finish();
    }
    if (name == "error") {
        Track t(0.62);
        t.buzz(0, 0.22, 233, 0.5);
        t.buzz(0.27, 0.33, 175, 0.5);
        return t.finish();
    }
    return Track(0.05).finish();
}

std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& samples, int rate) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    put32(36 + data);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * 2));
    put16(2);
    put16(16);
    tag("data");
    put32(data);
    for (std::int16_t v : samples) put16(static_cast<std::uint16_t>(v));
    return out;
}

}  // namespace assetgen
