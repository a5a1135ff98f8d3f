/*
 * Pairs the system clock's seconds with the local offset from UTC.
 */
#include "platform/posix/wall_clock.h"

#include <time.h>

namespace crewdesk {

WallTime systemWallClock() {
    const time_t now = ::time(nullptr);
    WallTime wall{static_cast<std::int64_t>(now), 0};
    struct tm local {};
    if (::localtime_r(&now, &local) != nullptr) {
        // Seconds to minutes: 19800 becomes 330; a failed conversion leaves 0.
        wall.utcOffsetMinutes = static_cast<std::int32_t>(local.tm_gmtoff / 60);
    }
    return wall;
}

}  // namespace crewdesk
