#pragma once

#include <cstdint>
#include <optional>

namespace crewdesk {

// Code page 437, the screen's character set, and Unicode. Codes 1..31 and 127 map to
// their glyphs' symbols (24 is the up arrow); code 0 to U+0000.
char32_t unicodeFromCp437(std::uint8_t code);

// The code whose glyph shows the Unicode character; none when the code page lacks it.
// ASCII maps to itself, control characters included.
std::optional<std::uint8_t> cp437FromUnicode(char32_t character);

}  // namespace crewdesk
