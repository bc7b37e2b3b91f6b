/*
 * Makes and uncovers the fact cards: the face's vertical scale is set to a tenth, then tweened
 * back to 1 once the cover is hidden, and the caller's follow-up rides on the end of that tween.
 */
#include "scenes/unit2/fact_card.hpp"

namespace unit2 {

namespace {

constexpr double kCardX = 1240, kFirstCardY = 160, kCardStep = 70;
constexpr double kCardWidth = 240, kCardHeight = 70;
constexpr double kCoveredFaceScale = 0.1;

}  // namespace

// Card 1 stands at y 160 and card 9 at 160 + 70 * 8 = 720.
engine::Point factCardPlace(int k) { return {kCardX, kFirstCardY + kCardStep * (k - 1)}; }

FactCard makeFactCard(engine::Display& display, engine::Node parent, const std::string& face, engine::Point at) {
    FactCard card;
    card.face = display.newImage(parent, face, at.x, at.y, kCardWidth, kCardHeight);
    card.face.setYScale(kCoveredFaceScale).hide();
    card.cover = display.newImage(parent, "patter.png", at.x, at.y, kCardWidth, kCardHeight);
    return card;
}

void revealFactCard(engine::Engine& engine, const FactCard& card, int ms, std::function<void()> grown) {
    engine::Node cover = card.cover, face = card.face;
    cover.hide();
    face.show().setYScale(kCoveredFaceScale);
    engine::TweenDef grow;
    grow.yScale = 1.0;
    grow.ms = ms;
    grow.onComplete = std::move(grown);
    engine.tween(face, grow);
}

}  // namespace unit2
