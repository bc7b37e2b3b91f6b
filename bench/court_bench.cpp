// One frame of the basketball review's court: the physics steps of the frame (eight balls,
// forty net links, a ball falling through the hoop) and the drawing of it all.
#include <benchmark/benchmark.h>

#include "bench/bench_game.hpp"
#include "scenes/unit2/review.hpp"

namespace {

void BM_CourtFrame(benchmark::State& state) {
    bench::BenchGame app;
    engine::Engine& e = app.host.engine();
    app.enter("index31end");
    auto review = std::dynamic_pointer_cast<unit2::BasketballReview>(e.scenes.sceneOf("index31end"));
    if (!review) {
        state.SkipWithError("the review did not load");
        return;
    }
    unit2::Court& court = review->court();
    app.host.render();  // textures made before timing
    int frame = 0;
    bench::FrameTimes times;
    for (auto _ : state) {
        // Every second a ball drops through the hoop again, so the net and sensor stay busy.
        if (frame++ % 30 == 0) {
            const unit2::CourtBall& ball = court.balls()[static_cast<std::size_t>(frame / 30) % court.balls().size()];
            court.world().setTransform(ball.body, {420, 150}, 0);
            court.world().setVelocity(ball.body, {0, 0});
        }
        times.time([&] { bench::updateAndDraw(app.host); });
    }
    times.report(state);
    state.SetLabel(app.host.rendererName());
}
BENCHMARK(BM_CourtFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(90);

}  // namespace
