#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "editing/changed.h"
#include "records/savegame.h"
#include "roster/field_rows.h"

namespace crewdesk {

inline constexpr int lastCampaignDay = 555;
inline constexpr std::int16_t tourCompletedStatus = 1;
inline constexpr std::int16_t demobilisedStatus = 4;
inline constexpr int missionsForTour = 25;

// The value rules of the header's rows, free of the screen.

// "+" or "-" on a header row but the two names, with the rule that follows the row; the
// date rule adjusts `shown`, the mission shown in the mission panel, which then changed.
Changed stepPlaneValue(SaveGame& game, MissionRecord& shown, Field field, int step);

// A name as its entry returned it, stored in the row's field (from its first byte, blanks
// after it), with the rule that follows the plane's name.
Changed storeEnteredName(PlaneRecord& plane, Field field, std::string_view entered);

// After a change of one of the three mission counts or of the plane name: started =
// completed + aborted again, in the way the row says, and 25 completed missions
// complete the tour. The counters are the file's 16-bit integers, so their sums wrap as
// those do.
void applyMissionCountRule(PlaneRecord& plane, Field field);

// After a change of the plane's or a mission's date: the shown mission is never dated
// after the plane, and the last campaign day demobilises the plane.
void applyDateRule(PlaneRecord& plane, MissionRecord& shown);

// The victories of the missions in use, entries 1..missionsCompleted (at most 25).
int completedVictories(const SaveGame& game);

// After the planes-shot-down line: the plane's total never falls below completedVictories (as far
// as a 16-bit field reaches).
void applyVictoriesTotalRule(SaveGame& game);

// A value for a 16-bit field of the file: the low 16 bits, as the file's integers wrap.
constexpr std::int16_t wrapToField(int value) {
    return static_cast<std::int16_t>(value);
}

// A value for a 16-bit field that must not overshoot: the nearest value it holds.
constexpr std::int16_t saturateToField(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace crewdesk
