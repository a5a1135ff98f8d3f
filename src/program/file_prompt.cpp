#include "program/file_prompt.h"

#include <string>

#include "core/messages.h"
#include "editing/navigation.h"
#include "editing/text_entry.h"
#include "history/keeping.h"
#include "program/recovery.h"
#include "roster/header_panel.h"
#include "roster/layout.h"
#include "savefile/load_file.h"

namespace crewdesk {

namespace {

// As though "+" had been pressed on each selector's line: crew member 1, then mission 1;
// then the star goes to the player name. The player name is the current line before the
// mission panel is drawn, so that an error there (a date outside the calendar) leaves the
// key loop on it.
void runFirstDisplay(Context& ctx) {
    ctx.shell.step = 1;
    ctx.shell.currentLine = Line::positionSelector;
    changeValue(ctx);
    drawStar(ctx.screen, Line::missionSelector);
    ctx.shell.currentLine = Line::playerName;
    stepMission(ctx);
    clearStars(ctx.screen);
    writeStar(ctx.screen, Line::playerName);
}

static_assert(fieldRow(Field::fileName).range.high == fileNameLength,
              "the file name's row marks its entry as the file name's");

}  // namespace

void loadSaveGame(Context& ctx, bool drawLabelsFirst) {
    Screen& screen = ctx.screen;
    bool withLabels = drawLabelsFirst;
    for (;;) {
        if (withLabels) {
            drawLabels(screen, false);
        }
        const std::string typed = enterRowText(ctx, fieldRow(Field::fileName));
        if (ctx.shell.helpReturn == HelpReturn::fromTextEntry) {
            withLabels = true;
            continue;
        }
        if (ctx.shell.openRequest) {
            // A file opened from outside: its directory becomes the current one, for
            // good, whether or not the file then loads.
            const std::string directory = std::move(ctx.shell.openRequest->directory);
            ctx.shell.openRequest.reset();
            ctx.files.bindDirectory(directory);
        }
        const OpenOutcome outcome = openAndReadSaveGame(ctx.files, typed, ctx.game, ctx.loaded);
        if (outcome == OpenOutcome::loaded) {
            break;
        }
        writeAt(screen, messageRow, messageColumn,
                outcome == OpenOutcome::inUse           ? messages::inUse
                : outcome == OpenOutcome::heldByProgram ? messages::heldByProgram
                                                        : messages::saveFileNotFound);
        withLabels = false;
    }
    ctx.stored = ctx.game;
    const bool recovered = offerRecovery(ctx);
    keepInHistory(ctx, ctx.loaded.onDisk, HistoryReason::loaded);
    drawHeaderValues(screen, ctx.game);
    if (!ctx.shell.firstDisplayDone) {
        runFirstDisplay(ctx);
    } else if (recovered) {
        // The panels show the records of the selectors' choice, now the recovered ones.
        redrawCrewPanel(ctx, Field::position);
        redrawMissionPanel(ctx);
    }
    showHistoryFailure(ctx);
}

}  // namespace crewdesk
