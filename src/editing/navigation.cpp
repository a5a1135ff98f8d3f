/*
 * Moves the star between the lines of the screen and applies a step to the value it stands on. A
 * move looks up the neighbouring line, stores it as the shell's current line and draws the star
 * there; nextField chooses a part within that line. changeValue reads the line, the chosen part
 * and the shell's step, has the plane, crew or mission rules alter the game, and redraws the
 * panels they report. The selectors take a path of their own, since they choose the record shown
 * instead of altering one.
 */
#include "editing/navigation.h"

#include <algorithm>
#include <string>

#include "editing/crew_rules.h"
#include "editing/mission_rules.h"
#include "editing/plane_rules.h"
#include "editing/text_entry.h"
#include "roster/crew_panel.h"
#include "roster/field_rows.h"
#include "roster/header_panel.h"
#include "roster/layout.h"
#include "roster/mission_panel.h"

namespace crewdesk {

namespace {

void resetSubFields(EditingState& editing) {
    editing.birthField = 0;
    editing.faceCapField = 0;
    editing.selectedMedal = 0;
}

void jumpTo(Context& ctx, Line line) {
    ctx.shell.currentLine = line;
    drawStar(ctx.screen, line);
    // The star now marks a line, not a part; a part left here would get a second star at the next
    // redrawCrewPanel.
    ctx.editing.partStar = Line::none;
}

// The star of a part of line 13 or 14, which the crew panel's lines cover.
void drawPartStar(Context& ctx, Line part) {
    drawStar(ctx.screen, part);
    const bool covered = part == Line::birthMonth || part == Line::birthDay || part == Line::cap;
    // Remembered only for the parts a crew panel redraw wipes out, so that redrawCrewPanel can
    // write the star again.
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

Line lineRightOf(Line line) {
    // Without a jump to the right the line below is taken, so a caller that must tell the two
    // apart asks isJumpRight first.
    return isJumpRight(line) ? screenLine(line).right : lineBelow(line);
}

Line lineLeftOf(Line line) {
    return isJumpLeft(line) ? screenLine(line).left : lineAbove(line);
}

// Steps round 1..crewCount: "+" from the last position gives 1, and "+" from an unset 0 gives 1 as
// well.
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
    // With a count of 3, "+" from 3 makes 4 and wraps to 1, and "-" from 1 makes 0 and wraps to 3.
    const int next = mission + step;
    if (next > count) {
        return 1;
    }
    if (next < 1) {
        return count;
    }
    return next;
}

void redrawCrewPanel(Context& ctx, Field from) {
    Screen& screen = ctx.screen;
    drawCrewPanel(screen, shownCrewMember(ctx), shownPositionNumber(ctx.editing), from);
    // Must follow the panel's drawing, which would cover the star. The colour is put back so that
    // the extra star does not show in later output.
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

void moveToCell(Context& ctx, int row, int column) {
    const Line line = lineAtPointer(row, column);
    // A cell that belongs to no line changes nothing: the star and the Tab choices both stay.
    if (line == Line::none) {
        return;
    }
    jumpTo(ctx, line);
    resetSubFields(ctx.editing);
}

// The jumps keep the Tab choices: only the plain moves up and down reset them.
void moveRight(Context& ctx) {
    if (isJumpRight(ctx.shell.currentLine)) {
        jumpTo(ctx, lineRightOf(ctx.shell.currentLine));
    } else {
        // No jump from this line, so it is a plain move down, which also resets the Tab choices.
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

// Steps to the next part of the current line, going back to part 0 after the last. The current
// line itself stays; changeValue later finds the part through the stored choice. Lines without
// parts ignore the call.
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
        // No star moves here: the hint text shows the chosen medal, whose number applyRule passes
        // on as the bit to switch.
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

namespace {

void redrawPanel(Context& ctx, Panel panel, Field from) {
    switch (panel) {
        case Panel::header:
            drawHeaderValues(ctx.screen, ctx.game);  // always whole
            break;
        case Panel::crew:
            redrawCrewPanel(ctx, from);
            break;
        case Panel::mission:
            redrawMissionPanel(ctx);  // always whole
            break;
    }
}

// The rule of the row, for the record its panel shows.
Changed applyRule(Context& ctx, const FieldRow& row) {
    const int step = ctx.shell.step;
    switch (row.panel) {
        case Panel::header:
            return stepPlaneValue(ctx.game, shownMission(ctx), row.field, step);
        case Panel::crew:
            return stepCrewValue(shownCrewMember(ctx),
                                 {.field = row.field,
                                  .step = step,
                                  .position = shownPositionNumber(ctx.editing),
                                  .selectedMedal = ctx.editing.selectedMedal,
                                  .missionsStarted = ctx.game.plane.missionsStarted});
        case Panel::mission:
            return stepMissionValue(ctx.game, shownMissionNumber(ctx.editing), row.field, step);
    }
    // Reached only by a panel value outside the three cases, which changes nothing.
    return {};
}

// A name row: the entry's text replaces the name, unless the entry was left through the
// help or Escape, which yield no text; the name is then kept (after the help, the header
// labels and key hints it wiped are put back).
void enterName(Context& ctx, const FieldRow& row) {
    // The entry reports how it ended through the shell's quitAsked and helpReturn, so both are
    // tested before the text is stored; otherwise an abandoned entry would overwrite the name.
    const std::string entered = enterRowText(ctx, row);
    if (ctx.shell.quitAsked) {
        return;
    }
    if (ctx.shell.helpReturn == HelpReturn::fromTextEntry) {
        drawLabels(ctx.screen, true);
        return;
    }
    storeEnteredName(ctx.game.plane, row.field, entered);
}

// A selector's number at its row's cell, in colour 15, then colour 8.
void drawSelector(Context& ctx, Field selector, int number) {
    const FieldRow& row = fieldRow(selector);
    ctx.screen.setColour(valueColour);
    writeField(ctx.screen, row.value.row, row.value.column, numberText(number), row.cells);
    ctx.screen.setColour(labelColour);
}

}  // namespace

void changeValue(Context& ctx) {
    const Line line = ctx.shell.currentLine;
    if (line == Line::positionSelector) {
        // Jumping to the line it is already on redraws the star and forgets a part's star, so the
        // crew panel's redraw will not bring that one back.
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
    // The birth date and face/cap lines each stand for several fields, and the Tab choice decides
    // which of them is changed.
    const FieldRow& row =
        fieldRow(fieldOfLine(line, ctx.editing.birthField, ctx.editing.faceCapField));
    // Names are typed, not stepped, so they must branch off before applyRule. The header values
    // are drawn again however the entry ended, also when the old name was kept.
    if (row.format == Format::name) {
        enterName(ctx, row);
        drawHeaderValues(ctx.screen, ctx.game);
        return;
    }
    const Changed changed = applyRule(ctx, row);
    // Drawn whole, from its first field, because redrawFrom refers to the row's own panel only.
    if (changed.otherPanel) {
        redrawPanel(ctx, *changed.otherPanel, firstFieldOf(*changed.otherPanel));
    }
    redrawPanel(ctx, row.panel, changed.redrawFrom);
}

void stepPosition(Context& ctx) {
    // Stored before anything is drawn, since redrawCrewPanel looks up the member by the selected
    // position.
    ctx.editing.selectedPosition = nextPosition(ctx.editing.selectedPosition, ctx.shell.step);
    drawSelector(ctx, Field::positionSelector, ctx.editing.selectedPosition);
    redrawCrewPanel(ctx, Field::position);
}

void stepMission(Context& ctx) {
    // The bound is the plane's completed missions at this moment, so a changed count takes effect
    // at the next step. The new number is stored first because redrawMissionPanel finds its entry
    // through it.
    ctx.editing.selectedMission =
        nextMission(ctx.editing.selectedMission, ctx.game.plane.missionsCompleted, ctx.shell.step);
    drawSelector(ctx, Field::missionSelector, ctx.editing.selectedMission);
    redrawMissionPanel(ctx);
}

}  // namespace crewdesk
