/*
 * Converts between code page 437 bytes, Unicode characters and UTF-8, and applies this to file
 * names. Code to character is a table lookup by index; character to code searches the upper table.
 * The functions that take a name in an unknown encoding first ask isUtf8, which decodes it to the
 * end, and treat the bytes as raw code page 437 when it says no. Nothing is kept between calls:
 * the caller of decodeUtf8 holds the position that walks through a text.
 */
#include "core/text_encoding.h"

#include <array>

namespace crewdesk {

namespace {

// The symbols of the control codes 0..31 and of 127, then the upper half 128..255.
constexpr std::array<char32_t, 32> lowSymbols = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

constexpr char32_t houseSymbol = 0x2302;  // code 127

// Entry i belongs to code 128 + i, and the number after each row is the code of its first entry.
// Both directions read this table, so its order must stay that of the codes.
constexpr std::array<char32_t, 128> upperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

}  // namespace

char32_t unicodeFromCp437(std::uint8_t code) {
    if (code < 32) {
        return lowSymbols[code];
    }
    if (code == 127) {
        return houseSymbol;
    }
    // Only 32..126 get here, the codes that are the same in ASCII and Unicode.
    if (code < 128) {
        return code;
    }
    return upperHalf[code - 128u];
}

std::optional<std::uint8_t> cp437FromUnicode(char32_t character) {
    if (character < 128) {
        return static_cast<std::uint8_t>(character);
    }
    // A plain search by value: é (U+00E9) is found at index 2 and gives 130. The index ends at
    // 127, so the sum always fits a byte.
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
        if (upperHalf[i] == character) {
            return static_cast<std::uint8_t>(128 + i);
        }
    }
    return std::nullopt;
}

std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    // Moved before any check, so that each failing return below leaves the position exactly one
    // byte on.
    ++position;
    if (lead < 0x80) {
        return lead;
    }
    std::size_t continuationCount = 0;
    char32_t value = 0;
    char32_t smallestValue = 0;  // below it the form is overlong
    // The lead byte's top bits tell the length, and its remaining low bits begin the value: 110
    // starts two bytes, 1110 three, 11110 four. Continuation bytes (80..BF) and F8..FF match none
    // of them.
    if ((lead & 0xE0) == 0xC0) {
        continuationCount = 1;
        value = lead & 0x1Fu;
        smallestValue = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuationCount = 2;
        value = lead & 0x0Fu;
        smallestValue = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuationCount = 3;
        value = lead & 0x07u;
        smallestValue = 0x10000;
    } else {
        return std::nullopt;
    }
    // The position is at most text.size() here, given the precondition, so the unsigned
    // subtraction cannot wrap.
    if (text.size() - position < continuationCount) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < continuationCount; ++i) {
        const auto byte = static_cast<unsigned char>(text[position + i]);
        if ((byte & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and 3 * 64 + 0x29 is
        // 0xE9, é.
        value = (value << 6) | (byte & 0x3Fu);
    }
    // These can be judged only on the finished value: C0 81 gives 1, below 0x80, and F4 90 80 80
    // gives 0x110000, beyond the last character.
    if (value < smallestValue || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
        return std::nullopt;
    }
    position += continuationCount;
    return value;
}

// Picks the shortest form by the value's size, which is what decodeUtf8 insists on. U+2191 takes
// three bytes: E0 | 2, 80 | 6 and 80 | 11 (hexadecimal), so E2 86 91. The value is not checked, so
// the caller must pass a Unicode scalar value.
void appendUtf8(std::string& text, char32_t character) {
    const auto value = static_cast<std::uint32_t>(character);
    if (value < 0x80) {
        text.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (value >> 6)));
        text.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (value >> 12)));
        text.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (value >> 18)));
        text.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

std::string utf8FromCp437(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        appendUtf8(text, unicodeFromCp437(static_cast<std::uint8_t>(byte)));
    }
    return text;
}

char32_t foldedCase(char32_t character) {
    // In these three ranges the small letter lies 0x20 above its capital. The two gaps must stay
    // out: U+00D7 would otherwise turn into the division sign U+00F7.
    const bool asciiCapital = character >= U'A' && character <= U'Z';
    // Latin-1's capitals, À to Þ but for the multiplication sign.
    const bool latinCapital = character >= 0xC0 && character <= 0xDE && character != 0xD7;
    // Greek's, Α to Ω, with no letter at U+03A2.
    const bool greekCapital = character >= 0x391 && character <= 0x3A9 && character != 0x3A2;
    if (asciiCapital || latinCapital || greekCapital) {
        return character + 0x20;
    }
    return character == 0x178 ? char32_t{0xFF} : character;  // Ÿ, ÿ
}

bool isUtf8(std::string_view bytes) {
    std::size_t position = 0;
    while (position < bytes.size()) {
        // Tests whether a character was decoded, not its value, so a zero byte counts as valid. An
        // empty text is UTF-8 too.
        if (!decodeUtf8(bytes, position)) {
            return false;
        }
    }
    return true;
}

std::string utf8NameFromCp437(std::string_view name) {
    std::string text;
    for (const char byte : name) {
        // Made unsigned before the comparison: where char is signed, bytes from 128 up would be
        // negative and pass as control codes.
        const auto code = static_cast<std::uint8_t>(byte);
        appendUtf8(text, code < 32 ? char32_t{code} : unicodeFromCp437(code));
    }
    return text;
}

std::string readableName(std::string_view name) {
    if (!isUtf8(name)) {
        return utf8FromCp437(name);
    }
    std::string text;
    // Going byte by byte cannot split a character, since all bytes of a longer UTF-8 sequence are
    // 80 or above and are copied unchanged.
    for (const char byte : name) {
        const auto code = static_cast<std::uint8_t>(byte);
        if (code < 32) {
            appendUtf8(text, unicodeFromCp437(code));
        } else {
            text.push_back(byte);
        }
    }
    return text;
}

Cp437Name cp437FromName(std::string_view name) {
    if (!isUtf8(name)) {
        return {std::string(name), std::nullopt};
    }
    Cp437Name converted;
    std::size_t position = 0;
    while (position < name.size()) {
        // Dereferenced without a test because isUtf8 has already decoded this same name in the
        // same steps.
        const char32_t character = *decodeUtf8(name, position);
        std::optional<std::uint8_t> code = cp437FromUnicode(character);
        if (!code) {
            // Tried only after the character itself, so É keeps its own code 144, while Ë, which
            // has none, becomes ë, 137.
            code = cp437FromUnicode(foldedCase(character));
        }
        if (!code) {
            // The text keeps what was converted before this character, so it is a whole name only
            // when lacking is empty.
            converted.lacking = character;
            return converted;
        }
        converted.text.push_back(static_cast<char>(*code));
    }
    return converted;
}

std::size_t lastCharacterStart(std::string_view name) {
    if (name.empty()) {
        return 0;
    }
    std::size_t start = name.size() - 1;
    if (isUtf8(name)) {
        // Steps back over continuation bytes to the lead byte: in 61 C3 A9 ("aé") it goes from 2
        // to 1. A raw code page 437 name skips this, as each of its bytes is a character.
        while (start > 0 && (static_cast<unsigned char>(name[start]) & 0xC0) == 0x80) {
            --start;
        }
    }
    return start;
}

}  // namespace crewdesk
