// Colours as manifests write them: #rrggbb, #rrggbbaa or a name.
#pragma once

#include <string>

namespace assetgen {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    // Mixes towards black (f < 0) or white (f > 0) by |f|.
    Colour shade(double f) const;
    Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

bool parseColour(const std::string& text, Colour& out);
// The parsed colour, or `fallback` when `text` is empty or bad.
Colour colourOr(const std::string& text, Colour fallback);

// A cheerful colour picked by a number, for rows that name none (digit tiles, cards).
Colour paletteColour(long index);

}  // namespace assetgen
