#pragma once

#include "core/screen.h"
#include "records/savegame.h"

namespace crewdesk {

// Draws the mission's target, date, result and victories, leaving the colour at 8.
void drawMissionPanel(Screen& screen, const MissionRecord& mission);

}  // namespace crewdesk
