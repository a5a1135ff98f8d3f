#pragma once

#include "roster/field_rows.h"
#include "session/context.h"

namespace crewdesk {

// The handlers of the key loop for the star, Tab, the change keys and the two
// selectors. Each returns to the key loop after any redraw.
void moveDown(Context& ctx);
void moveUp(Context& ctx);
void moveRight(Context& ctx);
void moveLeft(Context& ctx);
// A pointer press at a cell of the grid (counted from 0): the star goes to the line there
// as Down or Up would have left it, on its first part; on no line nothing happens.
void moveToCell(Context& ctx, int row, int column);
void nextField(Context& ctx);
void changeValue(Context& ctx);
void stepPosition(Context& ctx);
void stepMission(Context& ctx);

// Pure parts, for the handlers and their tests.
Line lineBelow(Line line);
Line lineAbove(Line line);
Line lineRightOf(Line line);  // the partner to the right, or lineBelow
Line lineLeftOf(Line line);   // the partner to the left, or lineAbove
bool isJumpRight(Line line);
bool isJumpLeft(Line line);
int nextPosition(int position, int step);
int nextMission(int mission, int missionsCompleted, int step);

// The crew or mission panel drawn again for the shown record; the crew panel from the
// row `from` on.
void redrawCrewPanel(Context& ctx, Field from);
void redrawMissionPanel(Context& ctx);

}  // namespace crewdesk
