#pragma once

#include "shell/context.h"

namespace crewdesk {

// Draws the crew member panel from step fromStep (1, 3..12) to its end.
void drawCrewPanel(Context& ctx, int fromStep);

// One ability: the percentage at (row, 28) and its bar graph.
void percentBar(Screen& screen, int row, int value);

}  // namespace crewdesk
