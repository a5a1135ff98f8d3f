#include "program/key_loop.h"

#include <cstddef>
#include <iterator>

#include "core/errors.h"
#include "core/messages.h"
#include "editing/navigation.h"
#include "help/help_viewer.h"
#include "roster/header_panel.h"
#include "roster/layout.h"
#include "savefile/save.h"

namespace crewdesk {

namespace {

void save(Context& ctx) {
    saveSaveGame(ctx.files, ctx.platform, ctx.game, ctx.loaded);
}

void quitAsking(Context& ctx) {
    savePrompt(ctx);
    ctx.files.closeAll();
    throw ProgramEnd{true};
}

void showHelpFromKeyLoop(Context& ctx) {
    ctx.shell.helpReturn = HelpReturn::fromKeyLoop;
    showHelp(ctx.screen, ctx.platform);
    drawLabels(ctx.screen, true);
    drawHeaderValues(ctx.screen, ctx.game);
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
    {Key::character(keys::escape), 0, quitAsking},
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
    for (const KeyAction& action : keyActions) {
        if (action.key == key) {
            if (action.step != 0) {
                ctx.shell.step = action.step;
            }
            action.act(ctx);
            break;
        }
    }
    // Escape in a name entry asks the question Escape asks here.
    if (ctx.shell.quitAsked) {
        ctx.shell.quitAsked = false;
        quitAsking(ctx);
    }
}

void savePrompt(Context& ctx) {
    ctx.screen.setCursor(messageRow, messageColumn);
    ctx.screen.setColour(15);
    ctx.screen.printText(messages::saveQuestion, true);
    for (;;) {
        const Key key = ctx.platform.readKey(ctx.screen);
        if (key.isCharacter('y') || key.isCharacter('Y')) {
            save(ctx);
            ctx.files.closeAll();
            throw ProgramEnd{false};
        }
        if (key.isCharacter('n') || key.isCharacter('N') || key.isCharacter(keys::escape)) {
            return;
        }
    }
}

void keyLoop(Context& ctx) {
    ctx.shell.firstDisplayDone = true;
    // An error that cut the first display short can leave no line chosen; the
    // player name is where the first display would have put the star.
    if (!isArrowLine(ctx.shell.currentLine)) {
        ctx.shell.currentLine = Line::playerName;
    }
    for (;;) {
        dispatchKey(ctx, ctx.platform.readKey(ctx.screen));
    }
}

}  // namespace crewdesk
