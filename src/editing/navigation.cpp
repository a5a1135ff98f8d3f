/*
 * Moves the star between lines, cycles the parts of a line with Tab and sends the change keys to
 * the rules of the panel that holds the line. The line links come from screenLine, the current
 * line and step from ctx.shell, and the selectors and Tab choices from ctx.editing. Handlers
 * update that state before they redraw, because the panel redraws look up the shown record from
 * it.
 */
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

constexpr int selectorNumberCells = 4;  // " 25 "

// Zero is the first choice of each: the birth year, the face and the medal of bit 0.
void resetSubFields(EditingState& editing) {
    editing.birthField = 0;
    editing.faceCapField = 0;
    editing.selectedMedal = 0;
}

// Forgets any part star as well, so that a later crew panel redraw does not write it again on a
// line the star has left.
void jumpTo(Context& ctx, Line line) {
    ctx.shell.currentLine = line;
    drawStar(ctx.screen, line);
    ctx.editing.partStar = Line::none;
}

// The star of a part of line 13 or 14, which the crew panel's lines cover.
void drawPartStar(Context& ctx, Line part) {
    drawStar(ctx.screen, part);
    // Only these parts are remembered for redrawCrewPanel to restore; on the year or the face
    // partStar goes back to none.
    const bool covered = part == Line::birthMonth || part == Line::birthDay || part == Line::cap;
    ctx.editing.partStar = covered ? part : Line::none;
}

}  // namespace

Line lineBelow(Line line) {
    return screenLine(line).down;
}

Line lineAbove(Line line) {
    return screenLine(line).up;
}

bool isJumpRight(Line line) {
    return screenLine(line).right != Line::none;
}

bool isJumpLeft(Line line) {
    return screenLine(line).left != Line::none;
}

// Falls back to the line below when there is no partner, so test isJumpRight first where the two
// cases must differ, as moveRight does.
Line lineRightOf(Line line) {
    return isJumpRight(line) ? screenLine(line).right : lineBelow(line);
}

Line lineLeftOf(Line line) {
    return isJumpLeft(line) ? screenLine(line).left : lineAbove(line);
}

// Wraps at both ends: "-" on 1 gives crewCount and "+" on crewCount gives 1. From 0, "+" gives 1.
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
    // With 7 missions completed, "+" on 7 gives 1 and "-" on 1 gives 7. With none completed the
    // count is 1, and both keys stay on entry 1.
    const int next = mission + step;
    if (next > count) {
        return 1;
    }
    if (next < 1) {
        return count;
    }
    return next;
}

void redrawCrewPanel(Context& ctx, int fromStep) {
    Screen& screen = ctx.screen;
    drawCrewPanel(screen, shownCrewMember(ctx), shownPositionNumber(ctx.editing), fromStep);
    // Drawing the panel covers the part star, so it is written again afterwards; the colour is
    // saved around it so that callers find the one the panel drawing left.
    if (ctx.editing.partStar != Line::none) {
        const int colour = screen.colour();
        writeStar(screen, ctx.editing.partStar);
        screen.setColour(colour);
    }
}

void redrawMissionPanel(Context& ctx) {
    drawMissionPanel(ctx.screen, shownMission(ctx));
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
        // Goes through moveDown, not just lineRightOf, so that a move without a partner also
        // resets the Tab choices.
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

// Tab steps through the parts and wraps by the size of each table. The index is also what
// stepCrewValue uses to pick the field or medal, so the order of the parts here must match the
// order of the fields there.
void nextField(Context& ctx) {
    EditingState& editing = ctx.editing;
    Screen& screen = ctx.screen;
    switch (ctx.shell.currentLine) {
        case Line::birthDate:
            editing.birthField = (editing.birthField + 1) % static_cast<int>(birthDateParts.size());
            drawPartStar(ctx, birthDateParts[static_cast<std::size_t>(editing.birthField)]);
            break;
        case Line::faceCap:
            editing.faceCapField =
                (editing.faceCapField + 1) % static_cast<int>(faceCapParts.size());
            drawPartStar(ctx, faceCapParts[static_cast<std::size_t>(editing.faceCapField)]);
            break;
        case Line::decorations:
            editing.selectedMedal =
                (editing.selectedMedal + 1) % static_cast<int>(medalHints.size());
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
    const Line line = ctx.shell.currentLine;
    // The selectors choose which record is shown and change no game data, so they are handled
    // before the dispatch to the panels' rules.
    if (line == Line::positionSelector) {
        jumpTo(ctx, line);
        stepPosition(ctx);
        return;
    }
    if (line == Line::missionSelector) {
        jumpTo(ctx, line);
        stepMission(ctx);
        return;
    }
    if (!isArrowLine(line)) {
        return;
    }
    // The panel decides whose rules apply; each of the three handlers does its own redrawing.
    switch (screenLine(line).panel) {
        case Panel::header:
            changePlaneField(ctx);
            break;
        case Panel::crew:
            changeCrewField(ctx);
            break;
        case Panel::mission:
            changeMissionField(ctx);
            break;
    }
}

// The new number is stored first, since the panel redraw reads the shown member from it. The label
// colour is set again before the panel is drawn.
void stepPosition(Context& ctx) {
    ctx.editing.selectedPosition = nextPosition(ctx.editing.selectedPosition, ctx.shell.step);
    Screen& screen = ctx.screen;
    screen.setColour(valueColour);
    writeField(screen, 9, 24, numberText(ctx.editing.selectedPosition), selectorNumberCells);
    screen.setColour(labelColour);
    redrawCrewPanel(ctx, crewPanelStep::position);
}

void stepMission(Context& ctx) {
    // The bound is the completed count at this moment, so the reachable entries follow changes of
    // that line.
    ctx.editing.selectedMission =
        nextMission(ctx.editing.selectedMission, ctx.game.plane.missionsCompleted, ctx.shell.step);
    Screen& screen = ctx.screen;
    screen.setColour(valueColour);
    writeField(screen, 9, 72, numberText(ctx.editing.selectedMission), selectorNumberCells);
    screen.setColour(labelColour);
    redrawMissionPanel(ctx);
}

}  // namespace crewdesk
