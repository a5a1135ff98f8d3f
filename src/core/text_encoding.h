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

// A letter's small form: the Latin letters (A..Z and the accented ones of Latin-1, Ÿ) and
// the Greek capitals, which cover every letter code page 437 has in both cases (é/É, ñ/Ñ,
// ü/Ü, æ/Æ, σ/Σ, ...); any other character is itself.
char32_t foldedCase(char32_t character);

// Names of files are characters in the system's encoding (UTF-8 on POSIX disks and in the
// paths handed in), the prompt's are code page 437; DOS programs run in emulators leave
// names on POSIX disks as raw code page 437 bytes, which are seldom valid UTF-8.

// Whether the bytes are UTF-8 throughout, in the shortest forms only.
bool isUtf8(std::string_view bytes);

// A name typed at the prompt in the system's UTF-8: like utf8FromCp437, except that codes
// below 32 stay control codes (a name's bytes, not the font's symbols).
std::string utf8NameFromCp437(std::string_view name);

// A name on disk or in a path as readable UTF-8 text: itself when it is UTF-8, else its
// bytes read as code page 437; control codes as the font's symbols either way.
std::string readableName(std::string_view name);

// The prompt's code page 437 text of a name on disk or in a path (UTF-8, or raw code page
// 437 bytes when not valid UTF-8): text holds it whole unless a character has no code in
// the code page, lacking then naming the first such character. A capital the code page
// has only small (Ë, Ÿ, Δ) is taken small, which finds the name ignoring case.
struct Cp437Name {
    std::string text;
    std::optional<char32_t> lacking;
};
Cp437Name cp437FromName(std::string_view name);

// Where the last character of a name starts, in the name's own encoding: the last UTF-8
// character of a UTF-8 name, else its last byte; 0 for an empty name.
std::size_t lastCharacterStart(std::string_view name);

}  // namespace crewdesk
