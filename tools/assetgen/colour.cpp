/*
 * Turns the colour texts of a manifest into channels from 0 to 1 and supplies palette colours by
 * number. Hex digits are read in pairs, and names are looked up in a small table by exact,
 * lower-case spelling.
 */
#include "tools/assetgen/colour.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

namespace assetgen {

namespace {

struct Named {
    const char* name;
    unsigned rgb;
};

const Named kNamed[] = {
    {"red", 0xEF4444},  {"orange", 0xF97316}, {"yellow", 0xFACC15}, {"green", 0x22C55E}, {"teal", 0x14B8A6},
    {"blue", 0x3B82F6}, {"navy", 0x1E3A8A},   {"purple", 0xA855F7}, {"pink", 0xEC4899},  {"brown", 0x92400E},
    {"grey", 0x9CA3AF}, {"white", 0xFFFFFF},  {"black", 0x111827},  {"sky", 0x7DD3FC},   {"grass", 0x65A30D},
    {"gold", 0xF59E0B}, {"cream", 0xFFF7D6},
};

// Bright colours that stay readable under white digits.
const unsigned kPalette[] = {0xEF4444, 0xF97316, 0xEAB308, 0x22C55E, 0x14B8A6,
                             0x3B82F6, 0x8B5CF6, 0xEC4899, 0x0EA5E9, 0x84CC16};

Colour fromRgb(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Moves each channel the share |f| of the way to 0 or 1: at f = -0.5 a channel of 0.8 becomes 0.4.
// Shares above 1 are cut to 1, and alpha is kept.
Colour Colour::shade(double f) const {
    double target = f < 0 ? 0.0 : 1.0;
    double k = std::min(1.0, f < 0 ? -f : f);
    return {r + (target - r) * k, g + (target - g) * k, b + (target - b) * k, a};
}

// `out` is written only on success, so a caller's value survives a bad text.
bool parseColour(const std::string& text, Colour& out) {
    if (!text.empty() && text[0] == '#') {
        if (text.size() != 7 && text.size() != 9) return false;
        // Alpha starts at 255, so the six-digit form is opaque.
        unsigned parts[4] = {0, 0, 0, 255};
        // In #ff8000, i = 2 reads "80", giving 128 in parts[1].
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return false;
            parts[i / 2] = static_cast<unsigned>(hi * 16 + lo);
        }
        out = {parts[0] / 255.0, parts[1] / 255.0, parts[2] / 255.0, parts[3] / 255.0};
        return true;
    }
    for (const auto& named : kNamed) {
        if (text == named.name) {
            out = fromRgb(named.rgb);
            return true;
        }
    }
    return false;
}

Colour colourOr(const std::string& text, Colour fallback) {
    Colour c;
    return parseColour(text, c) ? c : fallback;
}

Colour paletteColour(long index) {
    const long n = static_cast<long>(std::size(kPalette));
    // The second remainder brings negative numbers into range: with ten colours, -3 becomes 7.
    return fromRgb(kPalette[((index % n) + n) % n]);
}

}  // namespace assetgen
