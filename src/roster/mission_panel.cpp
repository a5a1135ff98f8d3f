#include "roster/mission_panel.h"

#include "roster/layout.h"

namespace crewdesk {

// Not built yet: only the star of the first display.
void drawMissionPanel(Context& ctx) {
    if (!ctx.shell.firstDisplayDone) {
        ctx.shell.currentLine = 1;
        clearStars(ctx.screen);
        ctx.screen.setCursor(lineTable[1].row, lineTable[1].column);
        ctx.screen.setColour(highlightColour);
        ctx.screen.printText("*", false);
    }
}

}  // namespace crewdesk
