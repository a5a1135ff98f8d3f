#pragma once

#include "editing/changed.h"
#include "records/savegame.h"
#include "roster/field_rows.h"

namespace crewdesk {

// The value rules of the mission's rows, free of the screen. `shownNumber` is the entry
// shown in the mission panel, 1..25.

// "+" or "-" on the row, with the rule that follows it; the date rule may demobilise the
// plane, which the header then shows.
Changed stepMissionValue(SaveGame& game, int shownNumber, Field field, int step);

// The victories of the missions in use (entries 1..missionsCompleted, at most 25)
// without the shown entry.
int otherCompletedVictories(const SaveGame& game, int shownNumber);

// After the victories row: the shown entry's victories and the other missions' never add
// up to more than the plane's total; when the others alone exceed it, the shown entry's
// become negative (as far as a 16-bit field reaches).
void applyMissionVictoriesRule(SaveGame& game, int shownNumber);

}  // namespace crewdesk
