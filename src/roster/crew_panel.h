#pragma once

#include "core/screen.h"
#include "records/savegame.h"
#include "roster/field_rows.h"

namespace crewdesk {

// Draws the panel of the crew member at position number positionNumber (1..20) from the
// row `from` to its end, in colour 15. Every value covers its whole field; the
// date-of-birth and face/cap lines cover the star cells between their parts too, so a
// star that Tab put there must be drawn again after them.
void drawCrewPanel(Screen& screen, const CrewRecord& member, int positionNumber, Field from);

}  // namespace crewdesk
