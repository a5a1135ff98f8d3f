#include "savefile/load.h"

#include "core/messages.h"
#include "core/platform.h"
#include "editing/navigation.h"
#include "editing/text_entry.h"
#include "roster/header_panel.h"
#include "roster/layout.h"
#include "savefile/load_file.h"
#include "shell/program.h"

namespace crewdesk {

namespace {

void runFirstDisplay(Context& ctx) {
    // As though "+" had been pressed on each selector's line: crew member 1, then
    // mission 1; the mission panel then puts the star on the player name.
    ctx.shell.step = 1;
    ctx.shell.currentLine = Line::positionSelector;
    changeValue(ctx);
    ctx.shell.currentLine = Line::missionSelector;
    changeValue(ctx);
}

}  // namespace

void loadSaveGame(Context& ctx, bool drawLabelsFirst) {
    Screen& screen = ctx.screen;
    bool withLabels = drawLabelsFirst;
    for (;;) {
        if (withLabels) {
            drawLabels(screen, false);
        }
        const std::string typed = enterText(ctx, fileNameLength, 2, 20);
        if (ctx.shell.helpReturn == HelpReturn::fromTextEntry) {
            withLabels = true;
            continue;
        }
        if (openAndReadSaveGame(ctx, typed) == OpenOutcome::loaded) {
            break;
        }
        writeAt(screen, messageRow, messageColumn, messages::saveFileNotFound);
        withLabels = false;
    }
    ctx.platform.showFileName(ctx.loadedFileName);
    drawHeaderValues(ctx);
    if (!ctx.shell.firstDisplayDone) {
        runFirstDisplay(ctx);
    }
    keyLoop(ctx);
}

}  // namespace crewdesk
