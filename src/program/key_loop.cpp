#include "program/key_loop.h"

#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "core/messages.h"
#include "editing/navigation.h"
#include "help/help_viewer.h"
#include "history/history_page.h"
#include "history/keeping.h"
#include "program/recovery.h"
#include "program/startup.h"
#include "program/window_title.h"
#include "program/yes_or_no.h"
#include "roster/field_rows.h"
#include "roster/header_panel.h"
#include "roster/layout.h"
#include "savefile/save.h"

namespace crewdesk {

namespace {

// A save as the user asks for one: over a campaign another program changed or removed
// since it was loaded or last saved, only once the user says so, and then over exactly
// what the user was asked about: should it change again before the save is done, the user
// is asked again. A campaign that cannot be read is not asked about: a save is refused
// for the reason it cannot be read.
SaveResult saveAsked(Context& ctx) {
    if (!ctx.loaded.isLoaded()) {
        // Only after a load cut short by an error: nothing to save, as with a file not open.
        throw FileOpenError("no campaign is loaded", FileFault::notOpen);
    }
    const DiskLook look = lookAtCampaign(ctx.files, ctx.loaded, ctx.loaded.onDisk);
    if (look.check == DiskCheck::unreadable) {
        return saveFailureOf(look.fault);
    }
    SeenCampaign accepted = ctx.loaded.onDisk;
    if (look.check != DiskCheck::asLoaded) {
        if (look.seen) {
            keepInHistory(ctx, *look.seen, HistoryReason::changedOnDisk);
        }
        if (!askYesOrNo(ctx, messages::changedOnDisk)) {
            return SaveResult::cancelled;
        }
        accepted = look.seen;
    }
    SaveReport report = saveSaveGame(ctx.files, ctx.platform, ctx.game, ctx.loaded, accepted);
    while (report.result == SaveResult::changedOnDisk) {
        if (report.seen) {
            keepInHistory(ctx, *report.seen, HistoryReason::changedOnDisk);
        }
        if (!askYesOrNo(ctx, messages::changedOnDisk)) {
            return SaveResult::cancelled;
        }
        accepted = report.seen;
        report = saveSaveGame(ctx.files, ctx.platform, ctx.game, ctx.loaded, accepted);
    }
    if (isPlaced(report.result)) {
        ctx.stored = ctx.game;  // what is on disk now: no edit is left unsaved
        // What the save put aside (under the backup's name, or its own when that failed).
        if (accepted) {
            keepInHistory(ctx, *accepted, HistoryReason::replaced);
        }
        ctx.platform.fileSaved(ctx.loaded.diskName, report.backupName);
    }
    return report.result;
}

// The message line after a save: why it did not happen, or a warning, or nothing.
void showSaveResult(Context& ctx, SaveResult result) {
    const std::string_view message = saveMessage(result);
    ctx.screen.setColour(valueColour);
    writeAt(ctx.screen, messageRow, messageColumn, message.empty() ? messages::wipe : message);
}

void save(Context& ctx) {
    const SaveResult result = saveAsked(ctx);
    showSaveResult(ctx, result);
    if (saveMessage(result).empty()) {
        showHistoryFailure(ctx);
    }
}

void showHelpFromKeyLoop(Context& ctx) {
    ctx.shell.helpReturn = HelpReturn::fromKeyLoop;
    showHelp(ctx.screen, ctx.platform);
    drawLabels(ctx.screen, true);
    drawHeaderValues(ctx.screen, ctx.game);
}

// The roster again over the whole page, as the records and the selectors now stand: the
// frames, labels and values, both selectors' numbers and the star. The parts Tab chose are
// left, as a move up or down leaves them.
void drawRosterAgain(Context& ctx) {
    Screen& screen = ctx.screen;
    screen.clearScreen();
    drawPanelFrames(screen);
    drawLabels(screen, false);
    drawHeaderValues(screen, ctx.game);
    screen.setColour(valueColour);
    for (const auto& [selector, number] :
         {std::pair{Field::positionSelector, shownPositionNumber(ctx.editing)},
          std::pair{Field::missionSelector, shownMissionNumber(ctx.editing)}}) {
        const FieldRow& row = fieldRow(selector);
        writeField(screen, row.value.row, row.value.column, numberText(number), row.cells);
    }
    ctx.editing.birthField = 0;
    ctx.editing.faceCapField = 0;
    ctx.editing.selectedMedal = 0;
    ctx.editing.partStar = Line::none;
    redrawCrewPanel(ctx, Field::position);
    redrawMissionPanel(ctx);
    drawStar(screen, ctx.shell.currentLine);
}

void showHistoryFromKeyLoop(Context& ctx) {
    showHistoryPage(ctx);
    drawRosterAgain(ctx);
}

// The key loop's dispatch table: what each key does on the roster screen, and the step
// the change keys and the selector letters set first (0: step is left as it is). No key
// stands twice; a key not in the table, none included, does nothing.
struct KeyAction {
    Key key;
    int step;
    void (*act)(Context&);
};

constexpr KeyAction keyActions[] = {
    {Key::character(keys::escape), 0, savePrompt},
    {Key::closeRequest(), 0, savePrompt},
    {Key::extended(keys::scanDown), 0, moveDown},
    {Key::extended(keys::scanUp), 0, moveUp},
    {Key::extended(keys::scanRight), 0, moveRight},
    {Key::extended(keys::scanLeft), 0, moveLeft},
    {Key::character(keys::plus), 1, changeValue},
    {Key::character(keys::minus), -1, changeValue},
    {Key::character(keys::tab), 0, nextField},
    {Key::character('p'), 1, stepPosition},
    {Key::character('P'), 1, stepPosition},
    {Key::character('m'), 1, stepMission},
    {Key::character('M'), 1, stepMission},
    {Key::extended(keys::scanF10), 0, save},
    {Key::extended(keys::scanF1), 0, showHelpFromKeyLoop},
    {Key::extended(keys::scanF2), 0, showHistoryFromKeyLoop},
};

static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(keyActions); ++i) {
            for (std::size_t j = i + 1; j < std::size(keyActions); ++j) {
                if (keyActions[i].key == keyActions[j].key) {
                    return false;
                }
            }
        }
        return true;
    }(),
    "a key stands twice in the dispatch table");

}  // namespace

void dispatchKey(Context& ctx, Key key) {
    ctx.shell.quitAsked = false;  // an entry an error cut short asks nothing later
    if (key.isPointer()) {
        // Its cell, not one key, says what it does: the table cannot hold it.
        moveToCell(ctx, key.pointerRow(), key.pointerColumn());
        return;
    }
    for (const KeyAction& action : keyActions) {
        if (action.key == key) {
            if (action.step != 0) {
                ctx.shell.step = action.step;
            }
            action.act(ctx);
            break;
        }
    }
    // Escape (or a close request) in a name entry asks the question Escape asks here.
    if (ctx.shell.quitAsked) {
        ctx.shell.quitAsked = false;
        savePrompt(ctx);
    }
}

void savePrompt(Context& ctx) {
    if (!askYesOrNo(ctx, messages::saveQuestion)) {
        discardRecovery(ctx);  // the player's own choice: the edits are given up
        releaseCampaign(ctx.files, ctx.loaded);
        throw ProgramEnd{true};
    }
    const SaveResult result = saveAsked(ctx);
    if (isPlaced(result)) {
        releaseCampaign(ctx.files, ctx.loaded);
        throw ProgramEnd{false};
    }
    showSaveResult(ctx, result);  // not saved: the edits wait for another try
}

void keyLoop(Context& ctx) {
    ctx.shell.firstDisplayDone = true;
    // An error that cut the first display short can leave no line chosen; the
    // player name is where the first display would have put the star.
    if (!isArrowLine(ctx.shell.currentLine)) {
        ctx.shell.currentLine = Line::playerName;
    }
    for (;;) {
        keepRecovery(ctx);
        showTitle(ctx);
        dispatchKey(ctx, readKeyRefusingOpenRequests(ctx.platform, ctx.screen));
    }
}

}  // namespace crewdesk
