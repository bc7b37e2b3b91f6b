// The covered fact cards both court scenes stack at the right of the court: a face
// squashed to a tenth of its height and hidden, under the cover "patter.png". A reveal
// drops the cover and grows the face back to its full height.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.hpp"

namespace unit2 {

struct FactCard {
    engine::Node face, cover;
};

// Where card k (from 1, top to bottom) of the column stands.
engine::Point factCardPlace(int k);

// The face picture `face` and its cover, both 240 x 70 at `at` in `parent`, the cover in
// front.
FactCard makeFactCard(engine::Display& display, engine::Node parent, const std::string& face, engine::Point at);

// Hides the cover, shows the face squashed and grows it to full height over `ms`;
// `grown` runs when the face stands whole.
void revealFactCard(engine::Engine& engine, const FactCard& card, int ms, std::function<void()> grown = {});

}  // namespace unit2
