#include "editing/navigation.h"

#include <algorithm>

#include "editing/crew_rules.h"
#include "editing/mission_rules.h"
#include "editing/plane_rules.h"
#include "roster/crew_panel.h"
#include "roster/layout.h"
#include "roster/mission_panel.h"

namespace crewdesk {

namespace {

constexpr int positionSelectorLine = 10;
constexpr int missionSelectorLine = 27;
constexpr int birthDateLine = 13;
constexpr int faceCapLine = 14;
constexpr int decorationsLine = 26;
constexpr int firstBirthStar = 32;
constexpr int firstFaceCapStar = 35;

void resetSubFields(EditingState& editing) {
    editing.birthField = 0;
    editing.faceCapField = 0;
    editing.selectedMedal = 0;
}

void jumpTo(Context& ctx, int line) {
    ctx.shell.currentLine = line;
    drawStar(ctx.screen, line);
}

}  // namespace

int lineBelow(int line) {
    return std::min(line + 1, arrowLineCount);
}

int lineAbove(int line) {
    return std::max(line - 1, 1);
}

bool isJumpRight(int line) {
    return (line >= 1 && line <= 4) || (line >= 10 && line <= 26);
}

bool isJumpLeft(int line) {
    return (line >= 5 && line <= 9) || (line >= 27 && line <= 31);
}

int lineRightOf(int line) {
    if (line >= 1 && line <= 4) {
        return line + 5;  // the right header column on the same row
    }
    if (line == 10) {
        return 27;
    }
    if (line == 11 || line == 12) {
        return 28;
    }
    if (line >= 13 && line <= 15) {
        return 29;
    }
    if (line >= 16 && line <= 18) {
        return 30;
    }
    if (line >= 19 && line <= 26) {
        return 31;
    }
    return lineBelow(line);
}

int lineLeftOf(int line) {
    switch (line) {
        case 5:
            return 1;  // the plane name on row 2 has no partner; the player name is nearest
        case 6:
        case 7:
        case 8:
        case 9:
            return line - 5;
        case 27:
            return 10;
        case 28:
            return 11;
        case 29:
            return 13;
        case 30:
            return 16;
        case 31:
            return 20;
        default:
            return lineAbove(line);
    }
}

int nextPosition(int position, int step) {
    const int next = position + step;
    if (next > crewCount) {
        return 1;
    }
    if (next < 1) {
        return crewCount;  // also "-" from an unset selector
    }
    return next;
}

int nextMission(int mission, int missionsCompleted, int step) {
    // The log has 25 entries whatever the file says it uses: a count of 0 or less
    // keeps the selector on entry 1, a count above 25 wraps at 25.
    const int count = std::clamp(missionsCompleted, 1, missionCount);
    const int next = mission + step;
    if (next > count) {
        return 1;
    }
    if (next < 1) {
        return count;
    }
    return next;
}

int shownPositionNumber(const EditingState& editing) {
    return std::clamp(editing.selectedPosition, 1, crewCount);
}

int shownMissionNumber(const EditingState& editing) {
    return std::clamp(editing.selectedMission, 1, missionCount);
}

CrewRecord& shownCrewMember(Context& ctx) {
    return ctx.game.crew[static_cast<std::size_t>(shownPositionNumber(ctx.editing) - 1)];
}

MissionRecord& shownMission(Context& ctx) {
    return ctx.game.missionLog[static_cast<std::size_t>(shownMissionNumber(ctx.editing) - 1)];
}

void moveDown(Context& ctx) {
    jumpTo(ctx, lineBelow(ctx.shell.currentLine));
    resetSubFields(ctx.editing);
}

void moveUp(Context& ctx) {
    jumpTo(ctx, lineAbove(ctx.shell.currentLine));
    resetSubFields(ctx.editing);
}

// The jumps keep the Tab choices: only the plain moves up and down reset them.
void moveRight(Context& ctx) {
    if (isJumpRight(ctx.shell.currentLine)) {
        jumpTo(ctx, lineRightOf(ctx.shell.currentLine));
    } else {
        moveDown(ctx);
    }
}

void moveLeft(Context& ctx) {
    if (isJumpLeft(ctx.shell.currentLine)) {
        jumpTo(ctx, lineLeftOf(ctx.shell.currentLine));
    } else {
        moveUp(ctx);
    }
}

void nextField(Context& ctx) {
    EditingState& editing = ctx.editing;
    Screen& screen = ctx.screen;
    switch (ctx.shell.currentLine) {
        case birthDateLine:
            editing.birthField = (editing.birthField + 1) % 3;
            drawStar(screen, firstBirthStar + editing.birthField);
            break;
        case faceCapLine:
            editing.faceCapField = (editing.faceCapField + 1) % 2;
            drawStar(screen, firstFaceCapStar + editing.faceCapField);
            break;
        case decorationsLine:
            editing.selectedMedal = (editing.selectedMedal + 1) % 7;
            screen.setCursor(decorationHintRow, decorationHintColumn);
            screen.setColour(labelColour);
            screen.printText(medalHints[static_cast<std::size_t>(editing.selectedMedal)], false);
            screen.setColour(valueColour);
            break;
        default:
            break;
    }
}

void changeValue(Context& ctx) {
    const int line = ctx.shell.currentLine;
    if (line >= 1 && line <= 9) {
        changePlaneField(ctx);
    } else if (line == positionSelectorLine) {
        drawStar(ctx.screen, positionSelectorLine);
        stepPosition(ctx);
    } else if (line >= 11 && line <= 26) {
        changeCrewField(ctx);
    } else if (line == missionSelectorLine) {
        drawStar(ctx.screen, missionSelectorLine);
        stepMission(ctx);
    } else if (line >= 28 && line <= 31) {
        changeMissionField(ctx);
    }
}

void stepPosition(Context& ctx) {
    ctx.editing.selectedPosition = nextPosition(ctx.editing.selectedPosition, ctx.shell.step);
    Screen& screen = ctx.screen;
    screen.setCursor(9, 24);
    screen.setColour(valueColour);
    screen.printNumber(ctx.editing.selectedPosition, true);
    screen.setColour(labelColour);
    drawCrewPanel(ctx, 1);
}

void stepMission(Context& ctx) {
    ctx.editing.selectedMission =
        nextMission(ctx.editing.selectedMission, ctx.game.plane.missionsCompleted, ctx.shell.step);
    Screen& screen = ctx.screen;
    screen.setCursor(9, 72);
    screen.setColour(valueColour);
    screen.printNumber(ctx.editing.selectedMission, true);
    screen.setColour(labelColour);
    drawMissionPanel(ctx);
}

}  // namespace crewdesk
