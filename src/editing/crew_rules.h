#pragma once

#include <cstdint>

#include "shell/context.h"

namespace crewdesk {

// The crew lines by what they select.
namespace crewLine {
inline constexpr int firstName = 11;
inline constexpr int surname = 12;
inline constexpr int birthDate = 13;
inline constexpr int faceCap = 14;
inline constexpr int rank = 15;
inline constexpr int missions = 16;
inline constexpr int condition = 17;
inline constexpr int recovery = 18;
inline constexpr int morale = 19;
inline constexpr int health = 20;
inline constexpr int medical = 21;
inline constexpr int gunnery = 22;
inline constexpr int piloting = 23;
inline constexpr int bombing = 24;
inline constexpr int navigation = 25;
inline constexpr int decorations = 26;
}  // namespace crewLine

inline constexpr int healthyCondition = 0;
inline constexpr int leastPilotingToFly = 45;

// Lines 11..26: the crew member value rules for the shown member, then the crew panel
// redraw from the changed line.
void changeCrewField(Context& ctx);

// The decisions of the crew lines, free of the screen, for changeCrewField and its
// tests.

// Everything a crew line's change depends on besides the record itself.
struct CrewChange {
    int line = crewLine::firstName;  // 11..26
    int step = 1;                    // +1 or -1
    int position = 1;                // the shown member's position number, 1..20
    int birthField = 0;              // line 13: 0 year, 1 month, 2 day
    int faceCapField = 0;            // line 14: 0 face, 1 cap
    int selectedMedal = 0;           // line 26: the medal's bit, 0..6
    int missionsStarted = 0;         // the plane's, the bound of line 16
};

// The change with the rule that follows its line.
void stepCrewValue(CrewRecord& member, const CrewChange& change);

// The crew panel step that a change on the line redraws from.
int crewRedrawStep(int line);

// Line 16's exclusive upper bound: one more than the plane's started missions, kept
// within a byte's values (a negative count allows only 0, 255 or more any byte).
int missionsBound(int missionsStarted);

// The seats of the pilot and the co-pilot in the crew order.
bool isPilotSeat(int position);

// Medal k is bit k; "+" and "-" both switch it. Bit 7, no medal, is kept.
std::uint8_t switchMedal(std::uint8_t decorations, int medal);

}  // namespace crewdesk
