// Sounds: spoken Mandarin (pinyin with tone numbers) and synthesised effects, all MP3.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/manifest.hpp"

namespace assetgen {

constexpr int kEffectRate = 22050;

// Pinyin with tone numbers for 0..9999, as a child in Taiwan hears it read ("er4 shi2 yi1";
// 230 "liang3 bai3 san1 shi2").
std::string pinyinNumber(long n);
// "san1 cheng2 si4 deng3 yu2 shi2 er4" for 3 x 4.
std::string pinyinFact(long a, long b);
// The pinyin a sound row speaks; empty for an effect.
std::string spokenText(const Row& row);

// Mono 16-bit samples at kEffectRate for a named effect; the same name gives the same samples.
std::vector<std::int16_t> synthesiseEffect(const std::string& name);
// Every sound is brought to this loudness (gated RMS, dB of full scale), so that a child
// hears voices and effects alike at one volume.
constexpr double kLoudnessTargetDb = -18.0;

// Gated RMS of mono 16-bit samples in dB of full scale: the power of 50 ms blocks, leaving
// out pauses (under -60 dB) and quiet tails (more than 10 dB under the mean of the rest).
double loudnessDb(const std::vector<std::int16_t>& samples, int rate);
// The samples brought to kLoudnessTargetDb, peaks bent by a soft limiter instead of clipped.
std::vector<std::int16_t> normaliseLoudness(const std::vector<std::int16_t>& samples, int rate);
// The samples of a mono 16-bit PCM WAV, with its rate; empty when it is not one.
std::vector<std::int16_t> samplesFromWav(const std::vector<std::uint8_t>& wav, int& rate);

std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& samples, int rate);

// Makes the row's MP3 at `target` (written to a temporary name first and renamed).
// Returns an empty string or what went wrong.
std::string makeSound(const Row& row, const std::string& target);

}  // namespace assetgen
