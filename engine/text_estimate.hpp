// A text's size told without a font: what the headless backend measures, and what the
// SDL backend falls back on when it has no font.
#pragma once

#include <string>

#include "engine/display.hpp"

namespace engine {

// Roughly the advance of the bold font: full width for CJK, about half for the rest.
class EstimatedTextMeasure : public TextMeasure {
public:
    Point measure(const std::string& utf8, double size) override;
};

}  // namespace engine
