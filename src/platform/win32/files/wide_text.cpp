/*
 * Converts text between UTF-8, UTF-16 and code page 437, one character at a time by way of its
 * Unicode number. The decoders move a position past what they read, and the loops run until it
 * reaches the end. Broken UTF-8 or UTF-16 turns into U+FFFD and the conversion goes on; only the
 * way into code page 437 can give no result.
 */
#include "platform/win32/files/wide_text.h"

#include "core/text_encoding.h"

namespace crewdesk {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

void appendUtf16(std::wstring& text, char32_t character) {
    if (character < 0x10000) {
        text.push_back(static_cast<wchar_t>(character));
        return;
    }
    // Above U+FFFF a character takes two units, ten bits in each: U+1F600 has offset 0xF600,
    // giving 0xD83D and 0xDE00.
    const char32_t offset = character - 0x10000;
    text.push_back(static_cast<wchar_t>(0xD800 + (offset >> 10)));
    text.push_back(static_cast<wchar_t>(0xDC00 + (offset & 0x3FF)));
}

// The character at text[position], position moved past it.
char32_t decodeUtf16(std::wstring_view text, std::size_t& position) {
    const auto unit = static_cast<char32_t>(text[position++]);
    if (unit < 0xD800 || unit > 0xDFFF) {
        return unit;
    }
    // Only a high surrogate followed by a low one makes a pair. Otherwise just the one unit is
    // used up, so 0xD83D before 'A' gives U+FFFD and the 'A' is still read.
    if (unit <= 0xDBFF && position < text.size()) {
        const auto low = static_cast<char32_t>(text[position]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            ++position;
            return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return replacementCharacter;
}

}  // namespace

std::wstring wideFromUtf8(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        // The loop ends only because decodeUtf8 moves position on even when it finds no character.
        appendUtf16(wide, decodeUtf8(text, position).value_or(replacementCharacter));
    }
    return wide;
}

std::string utf8FromWide(std::wstring_view text) {
    std::string utf8;
    // Only a first guess: one UTF-16 unit can need three bytes, and the string then grows.
    utf8.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        appendUtf8(utf8, decodeUtf16(text, position));
    }
    return utf8;
}

std::wstring wideFromCp437(std::string_view name) {
    std::wstring wide;
    wide.reserve(name.size());
    for (const char byte : name) {
        // Where char is signed, a byte such as 0x82 would be negative and pass for a control code
        // below.
        const auto code = static_cast<std::uint8_t>(byte);
        // Below 32 the code page shows symbols; in a name those bytes stay control
        // codes, which the name check refuses.
        appendUtf16(wide, code < 0x20 ? char32_t{code} : unicodeFromCp437(code));
    }
    return wide;
}

std::wstring wideFromName(std::string_view name) {
    // Bytes that happen to form valid UTF-8 are taken as such: 0xC3 0xA9 is one é, not two code
    // page characters.
    return isUtf8(name) ? wideFromUtf8(name) : wideFromCp437(name);
}

std::optional<std::string> cp437FromWide(std::wstring_view name) {
    std::string bytes;
    bytes.reserve(name.size());
    std::size_t position = 0;
    while (position < name.size()) {
        const char32_t character = decodeUtf16(name, position);
        // Control codes cannot be typed at the prompt and no Windows name holds them.
        if (character < 0x20) {
            return std::nullopt;
        }
        // An unpaired surrogate arrives as U+FFFD, which code page 437 lacks, so it refuses the
        // whole name too.
        const std::optional<std::uint8_t> code = cp437FromUnicode(character);
        if (!code) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(*code));
    }
    return bytes;
}

}  // namespace crewdesk
