#include "roster/crew_panel.h"

#include <array>
#include <string_view>

#include "pictures/decorations.h"
#include "roster/layout.h"
#include "tables/code_tables.h"
#include "tables/crew_names.h"

namespace crewdesk {

namespace {

constexpr int valueColumn = 28;
constexpr int firstAbilityRow = 20;
constexpr int appointedCrewSize = 10;  // positions 11..20 are the substitutes

void writePicture(Screen& screen, int row, int column, std::string_view picture, int value) {
    screen.setCursor(row, column);
    screen.printPicture(picture, value, false);
}

void writeNumber(Screen& screen, int row, int column, int value) {
    screen.setCursor(row, column);
    screen.printNumber(value, false);
}

// Year, month and day, with columns 31 and 35 left free for the star of the month and
// the day.
void drawBirthDate(Screen& screen, const CrewRecord& member) {
    writePicture(screen, 14, 28, "##", member.birthYear);
    writeAt(screen, 14, 30, "/");
    writePicture(screen, 14, 32, "##", member.birthMonth);
    writeAt(screen, 14, 34, "/");
    writePicture(screen, 14, 36, "##", member.birthDay);
}

// Column 31 stays free for the star of the cap.
void drawFaceCap(Screen& screen, const CrewRecord& member) {
    writePicture(screen, 15, 28, "##", member.face);
    writeAt(screen, 15, 30, "/");
    writePicture(screen, 15, 32, "##", member.cap);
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
    screen.setCursor(row, valueColumn);
    screen.printPicture("### %", value, true);
    // The empty bar, 103 by 6 pixels in the middle of the row, then the filled part,
    // 4 pixels high; even 0 fills the first column.
    screen.fillRectangle(260, y - 12, 362, y - 7, labelColour);
    screen.fillRectangle(261, y - 11, 261 + value, y - 8, 2);
}

void drawCrewPanel(Screen& screen, const CrewRecord& member, int positionNumber, int fromStep) {
    screen.setColour(valueColour);
    for (int step = fromStep; step <= crewPanelStep::abilities; ++step) {
        switch (step) {
            case crewPanelStep::position:
                writeAt(screen, 11, valueColumn, positionText(member.position));
                writeAt(screen, 9, 36,
                        positionNumber <= appointedCrewSize ? "Appointed " : "Substitute");
                break;
            case crewPanelStep::decorations:
                drawDecorations(screen, member.decorations);
                break;
            case crewPanelStep::firstName:
                writeAt(screen, 12, valueColumn, firstNameText(member.firstName));
                break;
            case crewPanelStep::surname:
                writeAt(screen, 13, valueColumn, surnameText(member.surname));
                break;
            case crewPanelStep::birthDate:
                drawBirthDate(screen, member);
                break;
            case crewPanelStep::faceCap:
                drawFaceCap(screen, member);
                break;
            case crewPanelStep::rank:
                writeAt(screen, 16, valueColumn, rankText(member.rankCode));
                break;
            case crewPanelStep::missions:
                writeNumber(screen, 17, valueColumn, member.missions);
                break;
            case crewPanelStep::condition:
                writeAt(screen, 18, valueColumn, conditionText(member.condition));
                break;
            case crewPanelStep::recovery:
                writeNumber(screen, 19, valueColumn, member.recovery);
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
