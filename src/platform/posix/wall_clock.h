#pragma once

#include "core/platform.h"

namespace crewdesk {

// The system's clock now, and the local time zone's offset from UTC at this moment
// (localtime_r's, summer time included).
WallTime systemWallClock();

}  // namespace crewdesk
