// One frame of the busiest kind of scene, and the start of the app up to its first
// drawn frame, with the accelerated renderer in a hidden window.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_game.hpp"

namespace {

// The pictures the build generated, in name order (placeholders stand in when there
// are none yet).
std::vector<std::string> generatedPictures(const engine::AssetFolders& assets) {
    std::vector<std::string> files;
    for (const auto& folder : assets.folders()) {
        std::error_code ec;
        // A folder that cannot be opened sets ec and yields an end iterator, so it adds nothing
        // and the next folder is tried.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".png" && entry.path().filename() != "contact-sheet.png")
                files.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order; sorting makes the same files give the same scene on
    // each run.
    std::sort(files.begin(), files.end());
    // BusyScene takes files.front() and divides by files.size(), so the list must not be empty.
    if (files.empty()) files = {"bench-backdrop.png", "bench-card.png"};
    return files;
}

// A full-screen backdrop, 120 pictures of which 30 turn, and 20 texts.
struct BusyScene {
    explicit BusyScene(engine::SdlHost& host) {
        engine::Display& display = host.engine().display;
        const auto files = generatedPictures(host.assets());
        const engine::Node view = display.newGroup(display.stage());
        display.newImage(view, files.front(), 683, 384, 1366, 768);
        for (int i = 0; i < 120; ++i) {
            // The backdrop took index 0, so the cards start at 1 and wrap round: with two files
            // they alternate between 1 and 0.
            const std::string& file = files[static_cast<std::size_t>(i + 1) % files.size()];
            // Fifteen to a row, 90 apart but 110 wide, so neighbours overlap. Picture 119 falls in
            // column 14, row 7, at (1320, 690).
            pictures.push_back(display.newImage(view, file, 60 + (i % 15) * 90, 60 + (i / 15) * 90, 110, 110));
        }
        for (int i = 0; i < 20; ++i)
            display.newText(
                view, engine::TextDef{"第" + std::to_string(i + 1) + "題　" + std::to_string(i % 9 + 1) + " × 7 ＝ ？",
                                      200.0 + (i % 4) * 320, 40.0 + (i / 4) * 150, 36, engine::Color{0.1, 0.1, 0.4}});
    }
    // Positions follow from the frame number alone: each picture sits 0 to 19 right of its place
    // and jumps back when frame reaches a multiple of 20. Every fourth one also has its rotation
    // grow by 6 a frame, offset by its index.
    void move(int frame) {
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            engine::Node& p = pictures[i];
            p.setX(60 + static_cast<double>(i % 15) * 90 + (frame % 20));
            if (i % 4 == 0) p.setRotation(frame * 6.0 + static_cast<double>(i));
        }
    }
    std::vector<engine::Node> pictures;
};

void BM_BusyFrame(benchmark::State& state) {
    bench::ScratchFolder documents;
    engine::SdlHost host(bench::benchHostOptions(documents.path));
    BusyScene scene(host);
    int frame = 0;
    host.render();  // textures made before timing
    for (auto _ : state) {
        scene.move(++frame);
        bench::updateAndDraw(host);
    }
    state.SetLabel(host.rendererName());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench::BenchGame app;
        app.host.render();
        bench::finishDrawing(app.host);
        // Read while app is still alive, so tearing down the game and removing its scratch folder
        // stay out of the reported time.
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
