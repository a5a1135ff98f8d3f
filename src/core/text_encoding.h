#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace crewdesk {

// The program's one meeting point of its own character set, code page 437 (the screen's
// font, every typed key, every byte of a name), and Unicode with its UTF-8 form (key
// scripts, window titles, text read back from the page).

// Codes 1..31 and 127 map to their glyphs' symbols (24 is the up arrow); code 0 to U+0000.
char32_t unicodeFromCp437(std::uint8_t code);

// The code whose glyph shows the Unicode character; none when the code page lacks it.
// ASCII maps to itself, control characters included.
std::optional<std::uint8_t> cp437FromUnicode(char32_t character);

// The character whose UTF-8 form starts at text[position] (position < text.size()), with
// position moved past it. Anything but the shortest form of a Unicode scalar value gives
// none and moves position one byte on, so that decoding resumes at the next byte that may
// start a character: a stray continuation byte, a sequence broken or cut short, an
// overlong form (C0 81 for "A"), a surrogate (U+D800..U+DFFF), a value beyond U+10FFFF.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& position);

// The UTF-8 form of a Unicode scalar value, appended to text.
void appendUtf8(std::string& text, char32_t character);

// Bytes of code page 437 written as UTF-8, one character each.
std::string utf8FromCp437(std::string_view bytes);

}  // namespace crewdesk
