#pragma once

#include "shell/context.h"

namespace crewdesk {

// Draws the shown mission's target, date, result and victories. During the first
// display after a load it also puts the star on the player name.
void drawMissionPanel(Context& ctx);

}  // namespace crewdesk
