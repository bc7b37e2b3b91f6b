// A headless app with the frame and the pairs scenes, and helpers to play a board.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/headless/gestures.hpp"
#include "engine/headless/headless.hpp"
#include "frame/frame.hpp"
#include "frame/register.hpp"
#include "scenes/pairs/pairs_scene.hpp"
#include "scenes/pairs/register.hpp"

namespace pairs_test {

class PairsFixture : public ::testing::Test {
protected:
    explicit PairsFixture(std::int64_t clockSeconds = 1000) : host({}, clockSeconds), frame(host.engine) {}

    void SetUp() override {
        frame::registerFrameScenes(frame);
        frame::registerPairsScenes(frame);
        frame.startUp();
        host.engine.advance(200);
    }

    engine::Engine& e() { return host.engine; }

    // Runs frames until virtual time `t` (frames fall every 33 or 34 ms).
    void advanceTo(engine::TimeMs t) {
        if (t > e().now()) e().advance(t - e().now());
    }

    // Enters `scene` at once and returns its board.
    std::shared_ptr<pairs::PairsBoard> enter(const std::string& scene) {
        e().scenes.enter(scene, engine::kNoTransition);
        e().advance(1);
        return boardOf(scene);
    }

    std::shared_ptr<pairs::PairsBoard> boardOf(const std::string& scene) {
        auto s = std::dynamic_pointer_cast<pairs::PairsScene>(e().scenes.sceneOf(scene));
        return s ? s->board() : nullptr;
    }

    // A board of any row in a view of its own on screen, outside the scene manager. The
    // scene on screen is hidden and an earlier loose board discarded, so that taps reach
    // this board alone.
    std::shared_ptr<pairs::PairsBoard> buildLoose(const pairs::PairsBoardRow& row) {
        e().display.setViewOnScreen(e().scenes.viewOf(e().scenes.current()), false);
        looseView_.remove();
        looseView_ = e().display.newView("loose");
        e().display.setViewOnScreen(looseView_, true);
        return pairs::PairsBoard::build(frame, row, looseView_);
    }

    engine::Point centreOf(const pairs::PairsBoard& b, int card) {
        engine::Node g = b.cardGroup(card);
        return {g.x(), g.y()};
    }

    // A touch that begins and ends on the card's centre at once.
    void tap(const pairs::PairsBoard& b, int card, int finger = engine::kFinger) {
        gestures.press(centreOf(b, card), finger);
    }

    // Finds the nine pairs in order, waiting out each pair's lock.
    void solve(const pairs::PairsBoard& b) {
        for (int k = 1; k <= pairs::kPairs; ++k) {
            tap(b, 2 * k - 1);
            e().advance(150);
            tap(b, 2 * k);
            // Past the pair's lock (1833 ms) and removal (1900 ms after the find).
            e().advance(2200);
        }
    }

    int played(const std::string& file) { return host.audio.count(file); }
    // When `file` last played, or -1.
    engine::TimeMs lastPlayed(const std::string& file) {
        engine::TimeMs t = -1;
        for (const auto& p : host.audio.played())
            if (p.file == file) t = p.t;
        return t;
    }

    // Reaction pictures on the stage that are shown now.
    int shownReactions() {
        int n = 0;
        e().display.forEach([&](const engine::DrawItem& item) {
            if (item.shown && item.name && *item.name == "giraffebomb" && item.owner && *item.owner == "stage") ++n;
        });
        return n;
    }

    engine::HeadlessHost host;
    frame::Frame frame;
    engine::Gestures gestures{host.engine};

private:
    engine::Node looseView_;
};

// A plain row for boards built outside the scene manager.
inline pairs::PairsBoardRow looseRow(pairs::FoundPairRule rule, pairs::CardKind kind = pairs::CardKind::Highlight) {
    return {.scene = "loose",
            .facts = pairs::tableFacts(2),
            .layoutMode = pairs::LayoutMode::Fixed,
            .cardKind = kind,
            .faceRule = pairs::FaceRule::Twin,
            .levelBadge = "bigunit32.png",
            .foundPairRule = rule};
}

}  // namespace pairs_test
