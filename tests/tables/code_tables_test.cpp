/*
 * Checks the texts given for known and unknown codes, padding included. Each case carries the
 * function to call, so one loop serves five tables.
 */
#include "tables/code_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace crewdesk {
namespace {

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

struct CodeCase {
    const char* label;
    std::string (*text)(std::int16_t);
    std::int16_t code;
    std::string expected;
};

// Unknown codes differ by table: status gives a bare question mark, position and condition pad it
// to 22 and 20 characters, and result 7 gives 20 blanks. Result texts vary in width too: code 0
// has 6 + 13 + 6 = 25 characters, code 1 has 8 + 11 + 8 = 27.
TEST(CodeTables, EdgeCodesGiveFixedWidthTexts) {
    const CodeCase cases[] = {
        {"status 5", statusText, 5, "?"},
        {"status -1", statusText, -1, "?"},
        {"position 0", positionText, 0, "?" + blanks(21)},
        {"position 11", positionText, 11, "?" + blanks(21)},
        {"position 5", positionText, 5, "Engeener - gunner     "},
        {"condition 2", conditionText, 2, "Prisoner of war     "},
        {"condition 4", conditionText, 4, "?" + blanks(19)},
        {"rank 2", rankText, 2, "Technical sergeant" + blanks(2)},
        {"result 0", resultText, 0, blanks(6) + "Complete miss" + blanks(6)},
        {"result 1", resultText, 1, blanks(8) + "Nearly miss" + blanks(8)},
        {"result 2", resultText, 2, blanks(6) + "Superficial hit" + blanks(6)},
        {"result 3", resultText, 3, blanks(8) + "Direct hit" + blanks(8)},
        {"result 7", resultText, 7, blanks(20)},
    };
    for (const CodeCase& c : cases) {
        EXPECT_EQ(c.text(c.code), c.expected) << c.label;
    }
}

}  // namespace
}  // namespace crewdesk
