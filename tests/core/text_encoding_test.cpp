// The one UTF-8 decoder, which key scripts and the window's text input share, and the
// code page 437 conversions around it.
#include "core/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace crewdesk {
namespace {

// A refused sequence is expected to move the position by a single byte, whatever length its lead
// byte announces, so that valid characters behind it are not swallowed.
struct DecodeCase {
    const char* what;
    std::string bytes;
    std::optional<char32_t> character;  // none: refused
    std::size_t next;                   // where decoding resumes
};

// As a number, which GoogleTest can print; -1 for none.
long asNumber(std::optional<char32_t> character) {
    return character ? static_cast<long>(*character) : -1;
}

TEST(Utf8, OnlyTheShortestFormOfAScalarValueIsACharacter) {
    // Valid cases sit at the edges of each length, and U+D7FF and U+E000 enclose the surrogates.
    // An overlong form spends more bytes than the value needs: C1 81 carries the bits 00001 and
    // 000001, together 0x41, the letter A. Some literals are split in two because a hex escape
    // would otherwise take the following A as one more digit.
    const DecodeCase cases[] = {
        {"ASCII", "A", U'A', 1},
        {"NUL", std::string(1, '\0'), U'\0', 1},
        {"two bytes", "\xC3\xA9", U'\u00E9', 2},
        {"smallest of two bytes", "\xC2\x80", U'\u0080', 2},
        {"three bytes", "\xE2\x96\x91", U'\u2591', 3},
        {"smallest of three bytes", "\xE0\xA0\x80", U'\u0800', 3},
        {"last before the surrogates", "\xED\x9F\xBF", U'\uD7FF', 3},
        {"first after the surrogates", "\xEE\x80\x80", U'\uE000', 3},
        {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"the last code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
        {"overlong A in two bytes", "\xC1\x81", std::nullopt, 1},
        {"overlong NUL in two bytes", "\xC0\x80", std::nullopt, 1},
        {"overlong in three bytes", "\xE0\x9F\xBF", std::nullopt, 1},
        {"overlong in four bytes", "\xF0\x8F\xBF\xBF", std::nullopt, 1},
        {"first surrogate", "\xED\xA0\x80", std::nullopt, 1},
        {"last surrogate", "\xED\xBF\xBF", std::nullopt, 1},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, 1},
        {"lead byte F5", "\xF5\x80\x80\x80", std::nullopt, 1},
        {"lead byte FF", "\xFF", std::nullopt, 1},
        {"stray continuation",
         "\x80"
         "A",
         std::nullopt, 1},
        {"cut short", "\xE2\x96", std::nullopt, 1},
        {"broken by ASCII",
         "\xE2"
         "A\x91",
         std::nullopt, 1},
    };
    for (const DecodeCase& c : cases) {
        std::size_t position = 0;
        EXPECT_EQ(asNumber(decodeUtf8(c.bytes, position)), asNumber(c.character)) << c.what;
        EXPECT_EQ(position, c.next) << c.what;
    }
}

TEST(Utf8, EncodingThenDecodingGivesEveryScalarValueBack) {
    for (char32_t value = 0; value <= 0x10FFFF; ++value) {
        // Surrogates are code points but not scalar values, and UTF-8 has no valid form for them.
        if (value >= 0xD800 && value <= 0xDFFF) {
            continue;
        }
        std::string text;
        appendUtf8(text, value);
        std::size_t position = 0;
        // Stopping at the first failure keeps a broken range from printing a message for each of
        // its many values.
        ASSERT_EQ(asNumber(decodeUtf8(text, position)), static_cast<long>(value))
            << std::hex << static_cast<long>(value);
        // The decoder has to use up exactly what the encoder wrote, which also catches surplus
        // bytes.
        ASSERT_EQ(position, text.size()) << std::hex << static_cast<long>(value);
    }
}

TEST(Cp437, EveryCodeOfTheUpperHalfComesBackFromItsCharacter) {
    // The round trip can hold only if the 128 codes map to 128 different characters, since two
    // codes sharing one could not both come back.
    for (int code = 128; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        EXPECT_EQ(cp437FromUnicode(unicodeFromCp437(byte)), byte) << code;
    }
    EXPECT_EQ(asNumber(unicodeFromCp437(24)), 0x2191) << "code 24 shows the up arrow";
    EXPECT_EQ(asNumber(unicodeFromCp437(0)), 0);
    EXPECT_EQ(cp437FromUnicode(U'\u20AC'), std::nullopt) << "no euro sign";
    // The first code becomes two bytes, T stays one and the last becomes three, so three bytes
    // grow to six.
    EXPECT_EQ(utf8FromCp437("\x82T\xB0"), "\xC3\xA9T\xE2\x96\x91");
}

}  // namespace
}  // namespace crewdesk
