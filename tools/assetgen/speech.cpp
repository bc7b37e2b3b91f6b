// Spoken sounds: pinyin text for numbers and facts, voiced by espeak-ng and encoded by lame.
#include <cstdio>
#include <filesystem>

#include "tools/assetgen/process.hpp"
#include "tools/assetgen/sounds.hpp"

namespace assetgen {

namespace {

const char* const kDigits[] = {"ling2", "yi1", "er4", "san1", "si4", "wu3", "liu4", "qi1", "ba1", "jiu3"};

// A digit counting hundreds, thousands or ten thousands: 2 is read "liang3" there, as 200
// is said in Taiwan (兩百, 兩千, 兩萬), while a 2 in the tens or the ones stays "er4".
std::string countingDigit(long d) { return d == 2 ? "liang3" : kDigits[d]; }

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + " " + b;
}

// Lame reads the WAV from its standard input and writes the MP3 file. Fixed settings keep
// the output the same on every run.
std::vector<std::string> lameArgs(const std::string& mp3) {
    return {"lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "64", "-", mp3};
}

}  // namespace

std::string pinyinNumber(long n) {
    if (n < 0) return join("fu4", pinyinNumber(-n));
    if (n < 10) return kDigits[n];
    if (n < 20) return join("shi2", n % 10 ? kDigits[n % 10] : "");
    if (n < 100) return join(join(kDigits[n / 10], "shi2"), n % 10 ? kDigits[n % 10] : "");
    if (n < 1000) {
        std::string out = join(countingDigit(n / 100), "bai3");
        long rest = n % 100;
        if (rest == 0) return out;
        // 105 is "yi1 bai3 ling2 wu3"; 110 is "yi1 bai3 yi1 shi2".
        if (rest < 10) return join(join(out, "ling2"), kDigits[rest]);
        if (rest < 20) return join(join(out, "yi1"), pinyinNumber(rest));
        return join(out, pinyinNumber(rest));
    }
    if (n < 10000) {
        std::string out = join(countingDigit(n / 1000), "qian1");
        long rest = n % 1000;
        if (rest == 0) return out;
        if (rest < 100) out = join(out, "ling2");
        if (rest >= 10 && rest < 20) return join(join(out, "yi1"), pinyinNumber(rest));
        return join(out, pinyinNumber(rest));
    }
    const long wan = n / 10000;
    return (wan == 2 ? countingDigit(wan) : pinyinNumber(wan)) + " wan4" +
           (n % 10000 ? " " + pinyinNumber(n % 10000) : "");
}

std::string pinyinFact(long a, long b) {
    return pinyinNumber(a) + " cheng2 " + pinyinNumber(b) + " deng3 yu2 " + pinyinNumber(a * b);
}

std::string spokenText(const Row& row) {
    if (row.hasFlag("say-fact")) return pinyinFact(row.getInt("a", 0), row.getInt("b", 0));
    return row.get("say");
}

std::string makeSound(const Row& row, const std::string& target) {
    const std::string partial = target + ".partial";
    std::error_code ec;
    std::filesystem::remove(partial, ec);
    std::string error;
    if (row.has("effect")) {
        auto wav = wavBytes(normaliseLoudness(synthesiseEffect(row.get("effect")), kEffectRate), kEffectRate);
        error = runWithInput(lameArgs(partial), wav);
    } else {
        // A leading space keeps text that starts with '-' from reading as an option.
        std::vector<std::string> speak = {"espeak-ng",
                                          "-v",
                                          "cmn-latn-pinyin",
                                          "--stdout",
                                          "-s",
                                          std::to_string(row.getInt("speed", 150)),
                                          "-p",
                                          std::to_string(row.getInt("pitch", 60)),
                                          "-g",
                                          std::to_string(row.getInt("gap", 0)),
                                          " " + spokenText(row)};
        // The voice is read whole, brought to the shared loudness, then encoded.
        std::vector<std::uint8_t> spoken;
        error = runForOutput(speak, spoken);
        int rate = 0;
        std::vector<std::int16_t> samples;
        if (error.empty()) samples = samplesFromWav(spoken, rate);
        if (error.empty() && (samples.empty() || rate <= 0)) error = "espeak-ng gave no 16-bit mono sound";
        if (error.empty()) error = runWithInput(lameArgs(partial), wavBytes(normaliseLoudness(samples, rate), rate));
    }
    if (error.empty()) {
        std::filesystem::rename(partial, target, ec);
        if (ec) error = "cannot rename " + partial + ": " + ec.message();
    }
    if (!error.empty()) std::filesystem::remove(partial, ec);
    return error;
}

}  // namespace assetgen
