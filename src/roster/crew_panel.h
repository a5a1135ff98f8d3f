#pragma once

#include "core/screen.h"
#include "savefile/savegame.h"

namespace crewdesk {

// The steps of the crew member panel, in the order they are drawn. A change of one
// field redraws from that field's step to the end.
namespace crewPanelStep {
inline constexpr int position = 1;  // with the "Appointed "/"Substitute" text
inline constexpr int decorations = 3;
inline constexpr int firstName = 4;
inline constexpr int surname = 5;
inline constexpr int birthDate = 6;
inline constexpr int faceCap = 7;
inline constexpr int rank = 8;
inline constexpr int missions = 9;
inline constexpr int condition = 10;
inline constexpr int recovery = 11;
inline constexpr int abilities = 12;
}  // namespace crewPanelStep

// Draws the panel of the crew member at position number positionNumber (1..20) from step
// fromStep (1, 3..12) to its end, in colour 15. Every value covers its whole field; the
// date-of-birth and face/cap lines cover the star cells between their parts too, so a
// star that Tab put there must be drawn again after them.
void drawCrewPanel(Screen& screen, const CrewRecord& member, int positionNumber, int fromStep);

// One ability: the percentage at (row, 28) in the current colour and its bar graph.
void percentBar(Screen& screen, int row, int value);

}  // namespace crewdesk
