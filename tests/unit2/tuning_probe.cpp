/*
 * Drops the first ball of lesson index31 from far above the court and prints its path, then where
 * the net links hang. It holds no expectations: the output is meant to be read.
 */
#include "court_fixture.hpp"
#include <cstdio>
using namespace unit2::testing;
TEST(Probe, Trace) {
    CourtApp app; app.enter("index31"); auto& court = app.lesson("index31")->court(); const auto& ball = court.balls()[0];
    app.engine.advance(2000);
    CourtApp::place(court, ball, {690, -6000});
    for (int f = 0; f < 90; ++f) {
        app.engine.advanceFrame();
        auto p = court.world().position(ball.body); auto v = court.world().velocity(ball.body);
        // Prints one frame in three, but all of them near the hoop.
        if (f % 3 == 0 || (p.y > -200 && p.y < 400)) std::printf("f%d %.1f %.1f v %.1f %.1f\n", f, p.x, p.y, v.x, v.y);
    }
    int i = 0;
    app.engine.display.forEach([&](const engine::DrawItem& d){ if (*d.file=="link.png") { if (i++ % 8 == 0) std::printf("link %d %.1f %.1f rot %.1f\n", i, d.x, d.y, d.rotation); } });
}
