#pragma once

#include "roster/lines.h"
#include "session/context.h"

namespace crewdesk {

// The mission lines below the selector: the mission value rules for the shown entry, then the
// mission panel redraw.
void changeMissionField(Context& ctx);

// The decisions of the mission lines, free of the screen, for changeMissionField and
// its tests. `shownNumber` is the entry shown in the mission panel, 1..25.

// "+" or "-" on the line, with the rule that follows it.
void stepMissionValue(SaveGame& game, int shownNumber, Line line, int step);

// The victories of the missions in use (entries 1..missionsCompleted, at most 25)
// without the shown entry.
int otherCompletedVictories(const SaveGame& game, int shownNumber);

// After the victories line: the shown entry's victories and the other missions' never add up to
// more than the plane's total; when the others alone exceed it, the shown entry's
// become negative (as far as a 16-bit field reaches).
void applyMissionVictoriesRule(SaveGame& game, int shownNumber);

}  // namespace crewdesk
