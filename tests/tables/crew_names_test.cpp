/*
 * Checks that first names and surnames are padded with blanks to 18 characters, in one loop over
 * cases that carry the function to call.
 */
#include "tables/crew_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace crewdesk {
namespace {

struct NameCase {
    const char* label;
    std::string (*text)(std::int16_t);
    std::int16_t index;
    std::string expected;
};

// First names 63 and 64 lie on either side of the table's end. The question mark is padded as
// well, 1 + 17 = 18.
TEST(CrewNames, NamesArePaddedTo18AndUnknownIndicesGiveQuestionMark) {
    const NameCase cases[] = {
        {"first name 0", firstNameText, 0, "Abe" + std::string(15, ' ')},
        {"first name 63", firstNameText, 63, "Walter" + std::string(12, ' ')},
        {"first name 64", firstNameText, 64, "?" + std::string(17, ' ')},
        {"surname 32", surnameText, 32, "Maliszewski" + std::string(7, ' ')},
        {"surname 43", surnameText, 43, "O'Rourke" + std::string(10, ' ')},
        {"surname 255", surnameText, 255, "?" + std::string(17, ' ')},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(c.text(c.index), c.expected) << c.label;
    }
}

}  // namespace
}  // namespace crewdesk
