#include "roster/crew_panel.h"

namespace crewdesk {

// Not built yet.
void drawCrewPanel(Context&, int) {}

void percentBar(Screen&, int, int) {}

}  // namespace crewdesk
