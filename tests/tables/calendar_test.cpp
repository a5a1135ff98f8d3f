/*
 * Checks dateText, which turns a campaign day into a date centred in a field of width 18 or 28.
 * Day 0 is November 01, 43 and day 555 is May 09, 45. Chosen days pin the exact text, a sweep
 * bounds the lengths, and a walk through the months compares each date with a calendar written out
 * here.
 */
#include "tables/calendar.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/errors.h"

namespace crewdesk {
namespace {

// Days 29 and 30, and 485 and 486, lie on either side of a month's end; 120 is the leap day, 30 +
// 31 + 31 + 28. Both sides get the same number of blanks, so the text can be shorter than its
// field: March 01, 45 makes 7 + 12 + 7 = 26 of 28.
TEST(DateText, EdgeDaysAreCentredForBothFields) {
    struct Case {
        std::int16_t day;
        double width;
        std::size_t blanksPerSide;
        std::string date;
    };
    const Case cases[] = {
        {0, 18, 0, "November 01, 43"},   {0, 28, 6, "November 01, 43"},
        {29, 18, 0, "November 30, 43"},  {29, 28, 6, "November 30, 43"},
        {30, 18, 0, "December 01, 43"},  {30, 28, 6, "December 01, 43"},
        {120, 18, 0, "February 29, 44"}, {120, 28, 6, "February 29, 44"},
        {304, 18, 2, "August 31, 44"},   {304, 28, 6, "August 31, 44"},
        {485, 18, 0, "February 28, 45"}, {485, 28, 6, "February 28, 45"},
        {486, 18, 2, "March 01, 45"},    {486, 28, 7, "March 01, 45"},
        {555, 18, 3, "May 09, 45"},      {555, 28, 8, "May 09, 45"},
    };
    for (const Case& c : cases) {
        const std::string blanks(c.blanksPerSide, ' ');
        EXPECT_EQ(dateText(c.day, c.width), blanks + c.date + blanks)
            << "day " << c.day << ", width " << c.width;
    }
}

// These are the nearest days beyond either end, so a limit off by one shows.
TEST(DateText, DaysOutsideTheCampaignAreInternalErrors) {
    for (const std::int16_t day : {std::int16_t{556}, std::int16_t{-1}}) {
        EXPECT_THROW(dateText(day, 18), InternalError) << "day " << day;
        EXPECT_THROW(dateText(day, 28), InternalError) << "day " << day;
    }
}

TEST(DateText, EveryCampaignDayFitsBothFields) {
    // Both ranges leave one to three cells of the field free.
    for (std::int16_t day = 0; day <= 555; ++day) {
        const std::size_t header = dateText(day, 18).size();
        const std::size_t mission = dateText(day, 28).size();
        EXPECT_TRUE(header >= 15 && header <= 17) << "day " << day << ": " << header;
        EXPECT_TRUE(mission >= 25 && mission <= 27) << "day " << day << ": " << mission;
    }
}

// Walks the campaign day by day against the real calendar: each month starts at 01,
// counts up without gaps and ends on its true last day (February 1944 is a leap month;
// the campaign stops on 9 May 1945).
TEST(DateText, MonthsRunFromTheFirstToTheirLastDayWithoutGaps) {
    struct Month {
        std::string name;
        int days;
    };
    const Month months[] = {
        {"November, 43", 30}, {"December, 43", 31}, {"January, 44", 31},   {"February, 44", 29},
        {"March, 44", 31},    {"April, 44", 30},    {"May, 44", 31},       {"June, 44", 30},
        {"July, 44", 31},     {"August, 44", 31},   {"September, 44", 30}, {"October, 44", 31},
        {"November, 44", 30}, {"December, 44", 31}, {"January, 45", 31},   {"February, 45", 28},
        {"March, 45", 31},    {"April, 45", 30},    {"May, 45", 9},
    };
    // The count runs on across months, so a month of the wrong length in dateText also shifts the
    // dates after it.
    std::int16_t day = 0;
    for (const Month& month : months) {
        for (int dayOfMonth = 1; dayOfMonth <= month.days; ++dayOfMonth, ++day) {
            // "November 01, 43" read back as the month "November, 43" and the day 01.
            std::string text = dateText(day, 28);
            text = text.substr(text.find_first_not_of(' '));
            text = text.substr(0, text.find_last_not_of(' ') + 1);
            const std::size_t blank = text.find(' ');
            // An ASSERT ends the test here, because the substr calls below need a real position.
            ASSERT_NE(blank, std::string::npos) << text;
            const std::string digits = text.substr(blank + 1, 2);
            // For "November 01, 43" the blank is at 8; going on from 11 drops the blank and both
            // digits and keeps ", 43".
            const std::string name = text.substr(0, blank) + text.substr(blank + 3);
            const std::string expectedDigits = {static_cast<char>('0' + dayOfMonth / 10),
                                                static_cast<char>('0' + dayOfMonth % 10)};
            EXPECT_EQ(name, month.name) << "day " << day;
            EXPECT_EQ(digits, expectedDigits) << "day " << day;
        }
    }
    // The months listed add up to 556 days, numbered 0 to 555.
    EXPECT_EQ(day, 556);
}

}  // namespace
}  // namespace crewdesk
