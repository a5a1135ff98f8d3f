#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/platform.h"
#include "savefile/history_file.h"

namespace crewdesk {

// When and why a version was kept, as the history page and the shell's listing both say it.

// A moment in a local time: the calendar's date (proleptic Gregorian, either way from 1970)
// and the time of day.
struct LocalTime {
    std::int64_t year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// The local time it was at `seen`, by the offset from UTC the moment holds.
LocalTime localTimeOf(WallTime seen);

// Why a version was kept, in words: "loaded", "changed on disk", "replaced by a save".
std::string_view reasonText(HistoryReason reason);

// A number from 0 to 99 in two digits: "07".
std::string twoDigits(std::int64_t value);

}  // namespace crewdesk
