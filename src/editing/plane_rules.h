#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "roster/lines.h"
#include "session/context.h"

namespace crewdesk {

inline constexpr int lastCampaignDay = 555;
inline constexpr std::int16_t tourCompletedStatus = 1;
inline constexpr std::int16_t demobilisedStatus = 4;
inline constexpr int missionsForTour = 25;

// The header lines: their value rules, then the header redraw. The name lines open the
// text entry and ignore the step.
void changePlaneField(Context& ctx);

// The decisions of the header lines, free of the screen, for changePlaneField and its
// tests.

// "+" or "-" on a header line but the two names, with the rule that follows the line;
// the date rule adjusts `shown`, the mission shown in the mission panel.
void stepPlaneValue(SaveGame& game, MissionRecord& shown, Line line, int step);

// After a change of one of the three mission counts or of the plane name: started =
// completed + aborted again, in the way the line says, and 25 completed missions
// complete the tour. The counters are the file's
// 16-bit integers, so their sums wrap as those do.
void applyMissionCountRule(PlaneRecord& plane, Line line);

// After a change of the plane's or a mission's date: the shown mission is never dated
// after the plane, and the last campaign day demobilises the plane.
void applyDateRule(PlaneRecord& plane, MissionRecord& shown);

// The victories of the missions in use, entries 1..missionsCompleted (at most 25).
int completedVictories(const SaveGame& game);

// After the planes-shot-down line: the plane's total never falls below completedVictories (as far
// as a 16-bit field reaches).
void applyVictoriesTotalRule(SaveGame& game);

// An entered name copied into its field from the first byte, blanks after it.
void storePlayerName(PlaneRecord& plane, std::string_view entered);
void storePlaneName(PlaneRecord& plane, std::string_view entered);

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
