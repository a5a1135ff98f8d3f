#pragma once

#include "core/platform.h"
#include "core/screen.h"

namespace crewdesk {

// The manual over the header panel, six lines at a time; returns on Escape or a
// close request.
void showHelp(Screen& screen, Platform& platform);

}  // namespace crewdesk
