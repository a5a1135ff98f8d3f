#pragma once

#include <cstdint>

#include "roster/lines.h"
#include "session/context.h"

namespace crewdesk {

inline constexpr int healthyCondition = 0;
inline constexpr int leastPilotingToFly = 45;

// The crew lines: the crew member value rules for the shown member, then the crew panel
// redraw from the changed line.
void changeCrewField(Context& ctx);

// The decisions of the crew lines, free of the screen, for changeCrewField and its
// tests.

// Everything a crew line's change depends on besides the record itself.
struct CrewChange {
    Line line = Line::firstName;  // a crew line below the position selector
    int step = 1;                 // +1 or -1
    int position = 1;             // the shown member's position number, 1..20
    int birthField = 0;           // on the birth date: 0 year, 1 month, 2 day
    int faceCapField = 0;         // on the face and cap: 0 face, 1 cap
    int selectedMedal = 0;        // on the decorations: the medal's bit, 0..6
    int missionsStarted = 0;      // the plane's, the bound of the missions line
};

// The change with the rule that follows its line.
void stepCrewValue(CrewRecord& member, const CrewChange& change);

// The crew panel step that a change on the line redraws from.
int crewRedrawStep(Line line);

// The missions line's exclusive upper bound: one more than the plane's started missions, kept
// within a byte's values (a negative count allows only 0, 255 or more any byte).
int missionsBound(int missionsStarted);

// The seats of the pilot and the co-pilot in the crew order.
bool isPilotSeat(int position);

// Medal k is bit k; "+" and "-" both switch it. Bit 7, no medal, is kept.
std::uint8_t switchMedal(std::uint8_t decorations, int medal);

}  // namespace crewdesk
