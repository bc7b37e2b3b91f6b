// The headless backend: no window, no sound device. Audio is recorded, texts are
// measured by estimate, and the engine runs in virtual time as fast as asked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/text_estimate.hpp"

namespace engine {

// Notes every sound played, with the virtual time, and every stop.
class RecordingAudio : public Audio {
public:
    struct Played {
        TimeMs t;
        std::string file;
    };
    explicit RecordingAudio(std::function<TimeMs()> clock = {}) : clock_(std::move(clock)) {}
    void setClock(std::function<TimeMs()> clock) { clock_ = std::move(clock); }

    SoundId load(std::string_view file, SoundKind kind) override;
    void play(SoundId id) override;
    void stopAll() override;

    const std::vector<Played>& played() const { return played_; }
    int stops() const { return stops_; }
    int count(const std::string& file) const;
    void clear() { played_.clear(); }

private:
    std::function<TimeMs()> clock_;
    std::vector<std::pair<std::string, SoundKind>> sounds_;
    std::vector<Played> played_;
    int stops_ = 0;
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(std::int64_t startSeconds = 0) : startSeconds_(startSeconds) {}
    void hideStatusBar() override { ++statusBarHides; }
    void quit() override { quitCalled = true; }
    std::int64_t startSeconds() override { return startSeconds_; }
    int statusBarHides = 0;
    bool quitCalled = false;

private:
    std::int64_t startSeconds_;
};

// Everything a headless engine needs, owned in one place: tests and the scenario
// runner make one of these and use `engine`. It keeps the host contract of
// engine/platform.hpp with its caller as the loop: touches in content points, then
// virtual time in whole frames; nothing is drawn but a shot asked for.
struct HeadlessHost {
    // `documentsFolder` empty: a fresh temporary folder, removed at the end.
    explicit HeadlessHost(std::string documentsFolder = {}, std::int64_t clockSeconds = 0,
                          std::vector<std::string> assetFolders = {});
    ~HeadlessHost();

    std::string documentsFolder;
    bool ownsFolder = false;
    AssetFolders assets;
    PngSizes sizes;
    EstimatedTextMeasure measure;
    RecordingAudio audio;
    FolderDocuments documents;
    HeadlessPlatform platform;
    std::unique_ptr<Engine> enginePtr;
    Engine& engine;
};

// The asset folder the build generates into (set at build time), for tests.
std::string builtAssetFolder();

}  // namespace engine
