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

}  // namespace

void drawMissionPanel(Screen& screen, const MissionRecord& mission) {
    screen.setColour(valueColour);
    const std::string target = targetText(mission.target);
    writeAt(screen, 12, valueColumn, std::string_view(target).substr(0, targetFirstRowCells));
    writeAt(screen, 13, valueColumn,
            std::string_view(target).substr(target.size() - targetSecondRowCells));
    // A day outside the calendar fails here: the target rows stand, the rest does not.
    writeAt(screen, 15, valueColumn, dateText(mission.date, 28));
    writeAt(screen, 18, valueColumn, resultText(mission.result));
    screen.setCursor(21, 62);
    screen.printNumber(mission.victories, false);
    screen.setColour(labelColour);
}

}  // namespace crewdesk
