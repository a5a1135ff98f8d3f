// Names compared ignoring case for every letter code page 437 has in both cases, and the
// entry a name finds in a directory's listing.
#include "core/file_name.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/errors.h"
#include "core/text_encoding.h"

namespace crewdesk {
namespace {

TEST(NameCase, TheCodePagesLettersInBothCasesAreEqualAndNoOtherCodes) {
    // Code page 437's pairs beyond ASCII: Ç ü é ä å Æ ö Ñ Ü É Σ Φ with their other case.
    const std::set<std::pair<int, int>> pairs = {
        {0x80, 0x87}, {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
        {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}, {0xE4, 0xE5}, {0xE8, 0xED},
    };
    std::set<std::pair<int, int>> found;
    for (int a = 1; a < 256; ++a) {
        for (int b = a + 1; b < 256; ++b) {
            const std::string x(1, static_cast<char>(a));
            const std::string y(1, static_cast<char>(b));
            if (equalIgnoringCase(x, y)) {
                EXPECT_EQ(equalIgnoringCase(y, x), true) << a << ' ' << b;
                if (a >= 128) {
                    found.insert({a, b});
                } else {
                    EXPECT_TRUE(a >= 'A' && a <= 'Z' && b == a + 32) << a << ' ' << b;
                }
            }
        }
    }
    EXPECT_EQ(found, pairs);
    EXPECT_TRUE(equalIgnoringCase("NI\xA5O.BSG", "ni\xA4o.bsg"));
    EXPECT_FALSE(equalIgnoringCase("NI\xA5O.BSG", "nino.bsg")) << "Ñ is no N";
    EXPECT_FALSE(equalIgnoringCase("CAMP", "CAMP1"));
}

TEST(NameCase, FoldsUtf8TextAndLeavesOtherBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"NI\xC3\x91O.BSG", "ni\xC3\xB1o.bsg"},
        {"ZO\xC3\x8B", "zo\xC3\xAB"},  // Ë, which the code page has only small
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA"},             // Ł stays
        {"\xCE\xA3", "\xCF\x83"},  // Σ
        {"\xC5\xB8", "\xC3\xBF"},  // Ÿ
        {"\xC3\x97", "\xC3\x97"},  // the multiplication sign is no letter
        {"CAF\x90", "caf\x90"},    // not UTF-8: the byte stays
    };
    for (const auto& [text, folded] : cases) {
        EXPECT_EQ(foldedUtf8(text), folded) << text;
    }
}

// The listing of a directory seen through a lookup on a POSIX disk.
NameLookup lookedUp(const std::string& name, const std::vector<std::string>& entries) {
    NameLookup lookup = NameLookup::of(name);
    for (const std::string& entry : entries) {
        lookup.see(entry, readableName(entry));
    }
    return lookup;
}

TEST(NameLookup, FindsTheExactNameInUtf8ThenInBytesThenIgnoringCase) {
    struct Case {
        const char* what;
        std::string typed;  // code page 437, as the prompt has it
        std::vector<std::string> entries;
        std::optional<std::string> exact;
        std::vector<std::string> caseMatches;
    };
    const std::string cafeUtf8 = "caf\xC3\xA9.BSG";
    const std::string cafeDos = "caf\x82.BSG";
    const Case cases[] = {
        {"ASCII", "DEMO.BSG", {"DEMO.BSG", "demo.bsg"}, "DEMO.BSG", {"demo.bsg"}},
        {"UTF-8", "caf\x82.BSG", {cafeUtf8}, cafeUtf8, {}},
        {"raw bytes", "caf\x82.BSG", {cafeDos}, cafeDos, {}},
        {"UTF-8 before raw bytes", "caf\x82.BSG", {cafeDos, cafeUtf8}, cafeUtf8, {}},
        {"UTF-8 in another case",
         "ni\xA4o.BSG",
         {"NI\xC3\x91O.BSG"},
         std::nullopt,
         {"NI\xC3\x91O.BSG"}},
        {"raw bytes in another case",
         "ni\xA4o.BSG",
         {"NI\xA5O.BSG"},
         std::nullopt,
         {"NI\xA5O.BSG"}},
        {"both in another case",
         "CAF\x90.bsg",
         {cafeUtf8, cafeDos},
         std::nullopt,
         {cafeUtf8, cafeDos}},
        {"no Ñ for an N", "nino.BSG", {"NI\xC3\x91O.BSG"}, std::nullopt, {}},
        {"a backup's name in the disk's UTF-8",
         "NI\xC3\x91}.BSG",
         {"ni\xC3\xB1}.bsg"},
         std::nullopt,
         {"ni\xC3\xB1}.bsg"}},
        {"the same, listed as it is",
         "NI\xC3\x91}.BSG",
         {"NI\xC3\x91}.BSG"},
         "NI\xC3\x91}.BSG",
         {}},
    };
    for (const Case& c : cases) {
        const NameLookup lookup = lookedUp(c.typed, c.entries);
        EXPECT_EQ(lookup.exact(), c.exact) << c.what;
        EXPECT_EQ(lookup.caseMatches(), c.caseMatches) << c.what;
    }
    EXPECT_EQ(lookedUp("caf\x82.BSG", {}).firstForm(), cafeUtf8) << "the form looked for first";
}

}  // namespace
}  // namespace crewdesk
