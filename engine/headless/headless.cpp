/*
 * Builds an engine with recording and estimating parts in place of real devices, and takes it down
 * again together with any temporary folder it made.
 */
#include "engine/headless/headless.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace engine {

// The id is the index in the list, so a file loaded twice has two ids but is counted under one
// name.
SoundId RecordingAudio::load(std::string_view file, SoundKind kind) {
    sounds_.push_back({std::string(file), kind});
    return static_cast<SoundId>(sounds_.size() - 1);
}

void RecordingAudio::play(SoundId id) {
    // An id that no load gave out is ignored and leaves no record.
    if (id < 0 || static_cast<std::size_t>(id) >= sounds_.size()) return;
    played_.push_back({clock_ ? clock_() : 0, sounds_[static_cast<std::size_t>(id)].first});
}

void RecordingAudio::stopAll() { ++stops_; }

int RecordingAudio::count(const std::string& file) const {
    int n = 0;
    for (const auto& p : played_)
        if (p.file == file) ++n;
    return n;
}

namespace {
std::string makeTempFolder() {
    // mkdtemp writes the name it chose over the X's, so the pattern itself is the result.
    std::string pattern = (std::filesystem::temp_directory_path() / "giraffe-docs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::cerr << "cannot make a temporary documents folder\n";
        std::abort();
    }
    return pattern;
}
}  // namespace

std::string builtAssetFolder() {
#ifdef GT_BUILT_ASSET_DIR
    return GT_BUILT_ASSET_DIR;
#else
    return "assets";
#endif
}

HeadlessHost::HeadlessHost(std::string folder, std::int64_t clockSeconds, std::vector<std::string> assetFolders)
    : documentsFolder(folder.empty() ? makeTempFolder() : folder),
      ownsFolder(folder.empty()),
      assets(assetFolders.empty() ? std::vector<std::string>{builtAssetFolder()} : std::move(assetFolders)),
      sizes(assets),
      documents(documentsFolder),
      platform(clockSeconds),
      enginePtr(std::make_unique<Engine>(EngineParts{audio, documents, sizes, measure, platform})),
      engine(*enginePtr) {
    // Set last, because the clock reads an engine that must exist first.
    audio.setClock([this] { return engine.now(); });
}

HeadlessHost::~HeadlessHost() {
    // The engine goes first, while its parts and the folder are still there.
    enginePtr.reset();
    if (ownsFolder) {
        std::error_code ec;
        std::filesystem::remove_all(documentsFolder, ec);
    }
}

}  // namespace engine
