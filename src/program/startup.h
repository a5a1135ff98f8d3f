#pragma once

#include "core/screen.h"

namespace crewdesk {

// The palette start-up leaves in force for the whole run (attribute 3 keeps the title's
// colour), and the frames of the four roster panels.
void setStartupPalette(Screen& screen);
void drawPanelFrames(Screen& screen);

}  // namespace crewdesk
