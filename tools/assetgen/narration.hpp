// Narrations read from a picture's own words: a sound row `tell=PICTURE` speaks the
// title and the sentences of that picture row, so the voice says exactly what the
// child reads on it.
#pragma once

#include <string>

#include "tools/assetgen/manifest.hpp"

namespace assetgen {

// Pinyin with tone numbers for Traditional Chinese text with digits and punctuation:
// numbers are read as numbers ("2" before a measure word as "liang3"), "一" takes the
// tone its next syllable asks for, line breaks are skipped. A character the reading
// table lacks makes it return false with `error` naming it.
bool readAloud(const std::string& text, std::string& pinyin, std::string& error);

// Turns every `tell=PICTURE` sound row into the `say=` of that picture's title and
// sentences. A missing picture or an unreadable character is an error at the row.
void resolveNarrations(Manifest& manifest);

}  // namespace assetgen
