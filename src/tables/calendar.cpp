#include "tables/calendar.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/errors.h"

namespace crewdesk {

namespace {

constexpr double maxCentringBlanks = 10.0;
constexpr std::size_t yearDigits = 2;

}  // namespace

std::string dateText(std::int16_t day, double width) {
    std::size_t month = 1;
    while (month < monthTable.size() &&
           !(monthTable[month - 1].lastDay < day && day <= monthTable[month].lastDay)) {
        ++month;
    }
    if (month == monthTable.size()) {
        throw InternalError("no calendar month holds day " + std::to_string(day));
    }

    const int dayOfMonth = day - monthTable[month - 1].lastDay;
    const std::string_view name = monthTable[month].monthName;
    std::string text(name.substr(0, name.size() - yearDigits));
    text += ' ';
    text += static_cast<char>('0' + dayOfMonth / 10);
    text += static_cast<char>('0' + dayOfMonth % 10);
    text += ", ";
    text += name.substr(name.size() - yearDigits);

    // Halves round to the even neighbour (the default rounding mode), so the two
    // sides get equal blanks and the result may be one short of the width.
    const double blanksPerSide = std::min(
        std::nearbyint((width - static_cast<double>(text.size())) / 2.0 - 1.0), maxCentringBlanks);
    if (!(blanksPerSide >= 0.0)) {
        throw InternalError("date field too narrow for " + text);
    }
    const std::string blanks(static_cast<std::size_t>(blanksPerSide), ' ');
    return blanks + text + blanks;
}

}  // namespace crewdesk
