#pragma once

#include <cstdint>

#include "editing/changed.h"
#include "records/savegame.h"
#include "roster/field_rows.h"

namespace crewdesk {

inline constexpr int healthyCondition = 0;
inline constexpr int leastPilotingToFly = 45;

// The value rules of the crew member's rows, free of the screen.

// Everything a crew row's change depends on besides the record itself.
struct CrewChange {
    Field field = Field::firstName;  // a crew row below the position selector
    int step = 1;                    // +1 or -1
    int position = 1;                // the shown member's position number, 1..20
    int selectedMedal = 0;           // on the decorations: the medal's bit, 0..6
    int missionsStarted = 0;         // the plane's, the bound of the missions row
};

// The change with the rule that follows its row.
Changed stepCrewValue(CrewRecord& member, const CrewChange& change);

// The missions row's exclusive upper bound: one more than the plane's started missions, kept
// within a byte's values (a negative count allows only 0, 255 or more any byte).
int missionsBound(int missionsStarted);

// The seats of the pilot and the co-pilot in the crew order.
bool isPilotSeat(int position);

// Medal k is bit k; "+" and "-" both switch it. Bit 7, no medal, is kept.
std::uint8_t switchMedal(std::uint8_t decorations, int medal);

}  // namespace crewdesk
