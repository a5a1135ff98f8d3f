#include "roster/mission_panel.h"

#include <string>
#include <string_view>

#include "roster/field_values.h"
#include "roster/layout.h"
#include "roster/value_drawing.h"
#include "tables/targets.h"

namespace crewdesk {

namespace {

// The target's text is cut in two: the first part at the row's cell, the last this many
// characters at the same column of the row below.
constexpr std::size_t targetSecondRowCells = 27;

void drawTarget(Screen& screen, const FieldRow& row, const MissionRecord& mission) {
    const std::string target = targetText(static_cast<std::int16_t>(storedNumber(mission, row)));
    const std::string_view text(target);
    writeAt(screen, row.value.row, row.value.column,
            text.substr(0, static_cast<std::size_t>(row.cells)));
    writeAt(screen, row.value.row + 1, row.value.column,
            text.substr(target.size() - targetSecondRowCells));
}

}  // namespace

void drawMissionPanel(Screen& screen, const MissionRecord& mission) {
    screen.setColour(valueColour);
    for (const FieldRow& row : rowsFrom(firstFieldOf(Panel::mission))) {
        if (row.format == Format::own) {
            drawTarget(screen, row, mission);  // the one row of its own here
        } else {
            drawValue(screen, row, storedNumber(mission, row));
        }
    }
    screen.setColour(labelColour);
}

}  // namespace crewdesk
