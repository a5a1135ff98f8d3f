#pragma once

#include <array>
#include <cstdint>

namespace crewdesk {

inline constexpr int glyphWidth = 8;
inline constexpr int glyphHeight = 16;

// 8x16 glyphs of code page 437, one byte per pixel row, the most significant bit
// the leftmost pixel. Code 0 is an empty glyph.
using Glyph = std::array<std::uint8_t, glyphHeight>;
extern const std::array<Glyph, 256> fontGlyphs;

}  // namespace crewdesk
