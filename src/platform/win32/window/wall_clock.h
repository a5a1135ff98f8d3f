#pragma once

#include "core/platform.h"

namespace crewdesk {

// Windows' clock now, and the local time's offset from UTC at this moment by the time
// zone's rules (summer time included).
WallTime systemWallClock();

}  // namespace crewdesk
