#include "headless.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace engine {

SoundId RecordingAudio::load(std::string_view file, SoundKind kind) {
    sounds_.push_back({std::string(file), kind});
    return static_cast<SoundId>(sounds_.size() - 1);
}

void RecordingAudio::play(SoundId id) {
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

Point EstimatedTextMeasure::measure(const std::string& utf8, double size) {
    double width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::size_t len = 1;
        std::uint32_t cp = c;
        if (c >= 0xF0) len = 4, cp = c & 0x07;
        else if (c >= 0xE0) len = 3, cp = c & 0x0F;
        else if (c >= 0xC0) len = 2, cp = c & 0x1F;
        for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        width += cp >= 0x2E80 ? size : size * 0.55;
        i += len;
    }
    return {width, size * 1.2};
}

namespace {
std::string makeTempFolder() {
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
    audio.setClock([this] { return engine.now(); });
}

HeadlessHost::~HeadlessHost() {
    enginePtr.reset();
    if (ownsFolder) {
        std::error_code ec;
        std::filesystem::remove_all(documentsFolder, ec);
    }
}

}  // namespace engine
