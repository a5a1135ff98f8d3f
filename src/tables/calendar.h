#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace crewdesk {

// Dates are day numbers of the campaign: day 0 is 1 November 1943, day 555 is
// 9 May 1945, the last day the game knows.
struct CalendarMonth {
    // Day number of the month's last day.
    std::int16_t lastDay = 0;
    // English name followed by the last two digits of the year.
    std::string_view monthName;
};

// A month covers the days after the previous entry's lastDay up to its own. The first
// entry is a guard that ends the day before day 0; its name is never shown.
inline constexpr std::array<CalendarMonth, 20> monthTable = {{
    {-1, " "},           {29, "November43"},  {60, "December43"},  {91, "January44"},
    {120, "February44"}, {151, "March44"},    {181, "April44"},    {212, "May44"},
    {242, "June44"},     {273, "July44"},     {304, "August44"},   {334, "September44"},
    {365, "October44"},  {395, "November44"}, {426, "December44"}, {457, "January45"},
    {485, "February45"}, {516, "March45"},    {546, "April45"},    {555, "May45"},
}};

// The day as "November 01, 43", centred by blanks for a field of `width` (18 in the
// header, 28 in the mission panel). A day outside 0..555, or a field too narrow for
// the text, raises InternalError.
std::string dateText(std::int16_t day, double width);

}  // namespace crewdesk
