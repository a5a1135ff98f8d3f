#include "roster/crew_panel.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/decorations.h"
#include "roster/layout.h"
#include "tables/code_tables.h"
#include "tables/crew_names.h"

namespace crewdesk {

namespace {

constexpr int valueColumn = 28;
constexpr int firstAbilityRow = 20;
constexpr int appointedCrewSize = 10;  // positions 11..20 are the substitutes

// The fields' widths: the longest each value can be written.
constexpr int positionCells = 22;
constexpr int crewTypeCells = 10;
constexpr int nameCells = 18;
constexpr int rankCells = 20;
constexpr int conditionCells = 20;
constexpr int percentCells = 5;  // "255 %"
constexpr int fullBar = 100;     // the filled part never leaves the empty bar

// A line of several two-cell values and slashes, from column 28: each part written where
// it stands and over the cells before it, in order, as separate writes would leave them
// (a value too wide for its two cells runs over what follows it), then the line as one
// text, so that every cell a wider value could reach is covered too.
struct LinePart {
    int column;
    std::string text;
};

std::string composedLine(const std::vector<LinePart>& parts, int cells) {
    std::string line(static_cast<std::size_t>(cells), ' ');
    for (const LinePart& part : parts) {
        const auto at = static_cast<std::size_t>(part.column - valueColumn);
        line.replace(at, std::min(part.text.size(), line.size() - at), part.text);
    }
    return line;
}

// Year, month and day, with columns 31 and 35 left for the star of the month and the
// day: the line covers them, and the caller puts a star standing there back.
void drawBirthDate(Screen& screen, const CrewRecord& member) {
    constexpr int cells = 12;  // to column 39, where a day of three digits ends
    writeAt(screen, 14, valueColumn,
            composedLine({{28, pictureText("##", member.birthYear)},
                          {30, "/"},
                          {32, pictureText("##", member.birthMonth)},
                          {34, "/"},
                          {36, pictureText("##", member.birthDay)}},
                         cells));
}

// Column 31 is the star's of the cap, as above.
void drawFaceCap(Screen& screen, const CrewRecord& member) {
    constexpr int cells = 8;  // to column 35, where a cap of three digits ends
    writeAt(
        screen, 15, valueColumn,
        composedLine(
            {{28, pictureText("##", member.face)}, {30, "/"}, {32, pictureText("##", member.cap)}},
            cells));
}

void drawAbilities(Screen& screen, const CrewRecord& member) {
    const std::array<int, 7> abilities = {member.morale,    member.health,   member.medical,
                                          member.gunnery,   member.piloting, member.bombing,
                                          member.navigation};
    int row = firstAbilityRow;
    for (const int value : abilities) {
        percentBar(screen, row, value);
        ++row;
    }
}

}  // namespace

void percentBar(Screen& screen, int row, int value) {
    const int y = 16 * row;
    writeField(screen, row, valueColumn, pictureText("### %", value), percentCells);
    // The empty bar, 103 by 6 pixels in the middle of the row, then the filled part,
    // 4 pixels high; even 0 fills the first column. A value above 100, as a file may
    // hold, fills the bar and no more: beyond it lie the mission panel's values.
    screen.fillRectangle(260, y - 12, 362, y - 7, labelColour);
    screen.fillRectangle(261, y - 11, 261 + std::min(value, fullBar), y - 8, 2);
}

void drawCrewPanel(Screen& screen, const CrewRecord& member, int positionNumber, int fromStep) {
    screen.setColour(valueColour);
    for (int step = fromStep; step <= crewPanelStep::abilities; ++step) {
        switch (step) {
            case crewPanelStep::position:
                writeField(screen, 11, valueColumn, positionText(member.position), positionCells);
                writeField(screen, 9, 36,
                           positionNumber <= appointedCrewSize ? "Appointed " : "Substitute",
                           crewTypeCells);
                break;
            case crewPanelStep::decorations:
                drawDecorations(screen, member.decorations);
                break;
            case crewPanelStep::firstName:
                writeField(screen, 12, valueColumn, firstNameText(member.firstName), nameCells);
                break;
            case crewPanelStep::surname:
                writeField(screen, 13, valueColumn, surnameText(member.surname), nameCells);
                break;
            case crewPanelStep::birthDate:
                drawBirthDate(screen, member);
                break;
            case crewPanelStep::faceCap:
                drawFaceCap(screen, member);
                break;
            case crewPanelStep::rank:
                writeField(screen, 16, valueColumn, rankText(member.rankCode), rankCells);
                break;
            case crewPanelStep::missions:
                writeField(screen, 17, valueColumn, numberText(member.missions), byteNumberCells);
                break;
            case crewPanelStep::condition:
                writeField(screen, 18, valueColumn, conditionText(member.condition),
                           conditionCells);
                break;
            case crewPanelStep::recovery:
                writeField(screen, 19, valueColumn, numberText(member.recovery), byteNumberCells);
                break;
            case crewPanelStep::abilities:
                drawAbilities(screen, member);
                break;
            default:
                break;  // step 2 is drawn with step 1
        }
    }
}

}  // namespace crewdesk
