/*
 * Adds up a guessed advance for each UTF-8 character; the height is one line's, whatever the text.
 */
#include "engine/text_estimate.hpp"

#include <cstdint>

namespace engine {

Point EstimatedTextMeasure::measure(const std::string& utf8, double size) {
    double width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::size_t len = 1;
        std::uint32_t cp = c;
        if (c >= 0xF0)
            len = 4, cp = c & 0x07;
        else if (c >= 0xE0)
            len = 3, cp = c & 0x0F;
        else if (c >= 0xC0)
            len = 2, cp = c & 0x1F;
        // A sequence cut off by the end of the text is decoded from the bytes there are.
        for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // At size 20, two Latin letters and one CJK character give 11 + 11 + 20 = 42.
        width += cp >= 0x2E80 ? size : size * 0.55;
        i += len;
    }
    return {width, size * 1.2};
}

}  // namespace engine
