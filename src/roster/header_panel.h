#pragma once

#include "core/screen.h"
#include "savefile/savegame.h"

namespace crewdesk {

// The ten values of the plane header panel, in colour 15, in their fixed order;
// each covers the value written before it at the same place.
void drawHeaderValues(Screen& screen, const SaveGame& game);

}  // namespace crewdesk
