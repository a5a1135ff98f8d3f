// The one UTF-8 decoder, which key scripts and the window's text input share, and the
// code page 437 conversions around it.
#include "core/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "core/file_name.h"

namespace crewdesk {
namespace {

// decodeUtf8 moves the position past what it read. A refused sequence moves it by one byte only,
// however long the sequence looked, so the bytes after a bad one are decoded on their own.
struct DecodeCase {
    const char* what;
    std::string bytes;
    std::optional<char32_t> character;  // none: refused
    std::size_t next;                   // where decoding resumes
};

// As a number, which GoogleTest can print; -1 for none.
long asNumber(std::optional<char32_t> character) {
    // Scalar values end at 0x10FFFF and none is negative, so -1 cannot be mistaken for a
    // character, not even for NUL, which gives 0.
    return character ? static_cast<long>(*character) : -1;
}

TEST(Utf8, OnlyTheShortestFormOfAScalarValueIsACharacter) {
    // Many rows sit in pairs around a limit: E0 A0 80 is U+0800, the smallest value that needs
    // three bytes, while E0 9F BF would spell U+07FF, which fits in two, and is refused. Some
    // literals are split because a hex escape takes in every hex digit after it: "\x80A" would be
    // one escape, not a byte and a letter.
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
        // The 2048 surrogates are no scalar values and the decoder refuses them, so they have no
        // round trip to check.
        if (value >= 0xD800 && value <= 0xDFFF) {
            continue;
        }
        std::string text;
        appendUtf8(text, value);
        std::size_t position = 0;
        // ASSERT stops at the first failure; with over a million values, EXPECT could flood the
        // output.
        ASSERT_EQ(asNumber(decodeUtf8(text, position)), static_cast<long>(value))
            << std::hex << static_cast<long>(value);
        ASSERT_EQ(position, text.size()) << std::hex << static_cast<long>(value);
    }
}

TEST(Cp437, EveryCodeOfTheUpperHalfComesBackFromItsCharacter) {
    // The counter is an int because a std::uint8_t could never reach 256 and the loop would not
    // end.
    for (int code = 128; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        EXPECT_EQ(cp437FromUnicode(unicodeFromCp437(byte)), byte) << code;
    }
    EXPECT_EQ(asNumber(unicodeFromCp437(24)), 0x2191) << "code 24 shows the up arrow";
    EXPECT_EQ(asNumber(unicodeFromCp437(0)), 0);
    EXPECT_EQ(cp437FromUnicode(U'\u20AC'), std::nullopt) << "no euro sign";
    EXPECT_EQ(utf8FromCp437("\x82T\xB0"), "\xC3\xA9T\xE2\x96\x91");
}

// The names of the players' campaigns, as paths and disks have them and as the prompt
// takes them.
TEST(Names, APathsNameBecomesThePromptsTextOrSaysWhichCharacterItLacks) {
    struct Case {
        const char* what;
        std::string name;
        std::string text;
        // When several characters are lacking it is the first: the code page has neither Ł (0x141)
        // nor ź (0x17A), and 0x141 is expected.
        long lacking;  // -1: none
    };
    const Case cases[] = {
        {"ASCII", "CAMP1", "CAMP1", -1},
        {"UTF-8 é", "caf\xC3\xA9", "caf\x82", -1},
        {"UTF-8 Ñ", "NI\xC3\x91O", "NI\xA5O", -1},
        {"UTF-8 Ë, which the code page has only small", "ZO\xC3\x8B", "ZO\x89", -1},
        {"UTF-8 Ł",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "", 0x141},
        {"eight accented characters",
         "\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xAB\xC3\xA0\xC3\xA2\xC3\xA7\xC3\xB1",
         "\x82\x8A\x88\x89\x85\x83\x87\xA4", -1},
        {"raw code page 437 bytes, not UTF-8", "caf\x82", "caf\x82", -1},
        {"a symbol of the upper half", "\xE2\x96\x91", "\xB0", -1},
        {"a symbol of the low codes is no name's", "\xE2\x98\xBA", "", 0x263A},
        {"the euro sign", "x\xE2\x82\xAC", "x", 0x20AC},
    };
    for (const Case& c : cases) {
        const Cp437Name converted = cp437FromName(c.name);
        EXPECT_EQ(asNumber(converted.lacking), c.lacking) << c.what;
        // A refused name's text is not compared, so the texts in those rows, such as the x before
        // the euro sign, are not pinned.
        if (!converted.lacking) {
            EXPECT_EQ(converted.text, c.text) << c.what;
            EXPECT_EQ(cp437FromName(utf8NameFromCp437(c.text)).text, c.text) << c.what;
            // The way back need not give the original name: Ë became 89, which is ë, so the text
            // yields a small letter where the name has a capital. Folding both sides makes them
            // equal, and readableName first turns a raw 82 into é so that such a name compares as
            // UTF-8 too.
            EXPECT_EQ(foldedUtf8(utf8NameFromCp437(c.text)), foldedUtf8(readableName(c.name)))
                << c.what << ": the text finds the name ignoring case";
        }
    }
}

TEST(Names, ANameOnDiskReadsAsUtf8OrElseAsCodePage437) {
    const std::pair<std::string, std::string> cases[] = {
        {"DEMO.BSG", "DEMO.BSG"},
        {"caf\xC3\xA9.BSG", "caf\xC3\xA9.BSG"},
        {"caf\x82.BSG", "caf\xC3\xA9.BSG"},
        {"NI\xA5O.BSG", "NI\xC3\x91O.BSG"},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA.BSG",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA.BSG"},
    };
    for (const auto& [name, readable] : cases) {
        EXPECT_EQ(readableName(name), readable) << name;
        // In these rows a name reads as itself exactly when it is valid UTF-8. A control code
        // breaks that link, as 01 is valid UTF-8 yet reads as a symbol, so it is checked after the
        // table.
        EXPECT_EQ(isUtf8(name), name == readable) << name;
    }
    EXPECT_EQ(utf8NameFromCp437("\x01\x82"), "\x01\xC3\xA9") << "a control code stays one";
    EXPECT_EQ(readableName("\x01\xC3\xA9"), "\xE2\x98\xBA\xC3\xA9") << "shown as its symbol";
}

TEST(Names, TheLastCharacterStartsWhereItsEncodingSays) {
    // Offsets count bytes: NI and the two bytes of Ñ give 2. In the final row the stray 82 spoils
    // the whole name as UTF-8, so its last byte alone is the last character.
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"CAMP1", 4},
        {"NI\xC3\x91", 2},        // Ñ in UTF-8
        {"NI\xA5", 2},            // Ñ in code page 437
        {"A\xE2\x96\x91", 1},     // a three-byte character
        {"\xF0\x9F\x98\x80", 0},  // a four-byte one
        {"\xC3\xA9\x82", 2},      // not UTF-8 as a whole: bytes
    };
    for (const auto& [name, start] : cases) {
        EXPECT_EQ(lastCharacterStart(name), start) << name;
    }
}

}  // namespace
}  // namespace crewdesk
