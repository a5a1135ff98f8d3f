#pragma once

#include <string>
#include <string_view>

#include "records/savegame.h"
#include "roster/lines.h"
#include "session/context.h"

namespace crewdesk::testing {

// What the editing keys must make of a campaign, stated a second time, plainly and apart
// from the editor's code: the ranges and rules the game expects, written out line by
// line. Where the promises of rule_promises.h bound a result, this gives it exactly, so
// that a rule too strict passes no more than one too lax.

// The campaign after "+" (step 1) or "-" (step -1) on the arrow line `line`, with the
// selectors and Tab's choices of `editing`, starting from `before`.
SaveGame expectedAfterStep(Line line, int step, const EditingState& editing,
                           const SaveGame& before);

// The campaign after the entry of a name line (player or plane) ended with Enter, the
// characters of `typed` having been typed into it one by one.
SaveGame expectedAfterName(Line line, std::string_view typed, const SaveGame& before);

// The victories of the mission entries in use (1 to missionsCompleted, at most 25),
// leaving out entry `without` (1..25; 0 leaves none out).
int victoriesOfEntriesInUse(const SaveGame& game, int without);

// The first field in which two campaigns differ, as "plane.date: 12 against 13", or an
// empty text when they are equal.
std::string firstDifference(const SaveGame& expected, const SaveGame& actual);

}  // namespace crewdesk::testing
