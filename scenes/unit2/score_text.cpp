/*
 * Builds the goal-count wording and places score texts, leaving it to the caller to keep the
 * returned node and hide the previous one.
 */
#include "scenes/unit2/score_text.hpp"

namespace unit2 {

std::string goalCountText(int k) { return "總共投中  " + std::to_string(k) + "  球"; }

engine::Node makeScoreText(engine::Display& display, engine::Node view, const std::string& text, double size) {
    engine::TextDef def;
    def.text = text;
    def.x = 140;
    def.y = 185;
    def.size = size;
    def.color = engine::Color{1, 0, 0};
    engine::Node t = display.newText(view, def);
    t.setYScale(2).toFront();
    return t;
}

}  // namespace unit2
