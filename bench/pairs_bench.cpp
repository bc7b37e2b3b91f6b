// One frame of a pairs board with the level board raised over it: eighteen cards (one of
// them selected, enlarged and tinted), the badge, and every button of the level board.
#include <benchmark/benchmark.h>

#include "bench/bench_game.hpp"

namespace {

void BM_PairsBoardUnderLevelBoard(benchmark::State& state) {
    bench::BenchGame app;
    engine::Engine& e = app.host.engine();
    app.enter("index713end");
    // The top left card selected, whatever the layout.
    e.touch(1, engine::Phase::Began, 420, 80);
    e.touch(1, engine::Phase::Ended, 420, 80);
    e.advance(200);
    // A swipe up from the bottom edge raises the level board.
    e.touch(1, engine::Phase::Began, 683, 760);
    e.touch(1, engine::Phase::Moved, 683, 600);
    e.touch(1, engine::Phase::Ended, 683, 500);
    e.advance(500);
    app.host.render();  // textures made before timing
    bench::FrameTimes times;
    for (auto _ : state) times.time([&] { bench::updateAndDraw(app.host); });
    times.report(state);
    state.SetLabel(app.host.rendererName());
}
BENCHMARK(BM_PairsBoardUnderLevelBoard)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(90);

// The level board sliding up over a pairs board and down again, frame after frame: a
// swipe starts each slide as soon as the one before has ended.
void BM_LevelBoardSliding(benchmark::State& state) {
    bench::BenchGame app;
    engine::Engine& e = app.host.engine();
    app.enter("index713end");
    app.host.render();  // textures made before timing
    bench::FrameTimes times;
    int frame = 0;
    bool up = false;
    for (auto _ : state) {
        if (frame++ % 15 == 0) {
            // Up from the bottom edge, or down on the raised board.
            const double from = up ? 300 : 760, to = up ? 700 : 500;
            e.touch(1, engine::Phase::Began, 683, from);
            e.touch(1, engine::Phase::Moved, 683, (from + to) / 2);
            e.touch(1, engine::Phase::Ended, 683, to);
            up = !up;
        }
        times.time([&] { bench::updateAndDraw(app.host); });
    }
    times.report(state);
    state.SetLabel(app.host.rendererName());
}
BENCHMARK(BM_LevelBoardSliding)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(90);

}  // namespace
