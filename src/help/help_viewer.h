#pragma once

#include "core/platform.h"
#include "core/screen.h"

namespace crewdesk {

// Where the manual's lines stand while it is shown: from row 2, six of them, each from
// column 2.
inline constexpr int manualFirstRow = 2;
inline constexpr int manualPageRows = 6;
inline constexpr int manualColumn = 2;

// The manual over the header panel, six lines at a time; returns on Escape or a
// close request.
void showHelp(Screen& screen, Platform& platform);

}  // namespace crewdesk
