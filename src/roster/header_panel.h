#pragma once

#include "core/screen.h"
#include "records/savegame.h"

namespace crewdesk {

// The values of the plane header panel, in colour 15, in the order of their rows; each
// covers the value written before it at the same place.
void drawHeaderValues(Screen& screen, const SaveGame& game);

}  // namespace crewdesk
