#include "platform/win32/window/wall_clock.h"

#include <windows.h>

namespace crewdesk {

namespace {

// A FILETIME's count of 100 ns since 1601-01-01 UTC.
std::int64_t ticksOf(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                     time.dwLowDateTime);
}

constexpr std::int64_t ticksPerSecond = 10'000'000;
constexpr std::int64_t ticksFrom1601To1970 = 116'444'736'000'000'000;

}  // namespace

WallTime systemWallClock() {
    FILETIME utc{};
    GetSystemTimeAsFileTime(&utc);
    WallTime wall{(ticksOf(utc) - ticksFrom1601To1970) / ticksPerSecond, 0};
    // The local time of this very moment, whose distance from UTC is the offset.
    SYSTEMTIME utcParts{};
    SYSTEMTIME localParts{};
    FILETIME local{};
    if (FileTimeToSystemTime(&utc, &utcParts) &&
        SystemTimeToTzSpecificLocalTime(nullptr, &utcParts, &localParts) &&
        SystemTimeToFileTime(&localParts, &local)) {
        const std::int64_t seconds = (ticksOf(local) - ticksOf(utc)) / ticksPerSecond;
        // Rounded to the minute: the parts drop the milliseconds' remainder.
        wall.utcOffsetMinutes =
            static_cast<std::int32_t>((seconds + (seconds < 0 ? -30 : 30)) / 60);
    }
    return wall;
}

}  // namespace crewdesk
