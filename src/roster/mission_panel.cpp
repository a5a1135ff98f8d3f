#include "roster/mission_panel.h"

#include <string>

#include "roster/layout.h"
#include "tables/calendar.h"
#include "tables/code_tables.h"
#include "tables/targets.h"

namespace crewdesk {

namespace {

constexpr int valueColumn = 52;
constexpr int targetFirstRowCells = 28;
constexpr int targetSecondRowCells = 27;
// The widest a date or a result can be: centred in 28 cells, to the panel's edge.
constexpr int centredCells = 28;

}  // namespace

void drawMissionPanel(Screen& screen, const MissionRecord& mission) {
    screen.setColour(valueColour);
    const std::string target = targetText(mission.target);
    writeAt(screen, 12, valueColumn, std::string_view(target).substr(0, targetFirstRowCells));
    writeAt(screen, 13, valueColumn,
            std::string_view(target).substr(target.size() - targetSecondRowCells));
    // A day outside the calendar fails here: the target rows stand, the rest does not.
    writeField(screen, 15, valueColumn, dateText(mission.date, 28), centredCells);
    // A result without a text is blanks too short to cover a longer one on their own.
    writeField(screen, 18, valueColumn, resultText(mission.result), centredCells);
    writeField(screen, 21, 62, numberText(mission.victories), wordNumberCells);
    screen.setColour(labelColour);
}

}  // namespace crewdesk
