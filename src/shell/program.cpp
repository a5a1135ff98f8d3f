#include "shell/program.h"

#include <cstddef>
#include <iterator>
#include <new>

#include "core/errors.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/platform.h"
#include "editing/navigation.h"
#include "help/help_viewer.h"
#include "pictures/bevel_frame.h"
#include "pictures/title_screen.h"
#include "roster/header_panel.h"
#include "roster/layout.h"
#include "savefile/load.h"
#include "savefile/save.h"

namespace crewdesk {

namespace {

struct PaletteValue {
    int attribute;
    int red;
    int green;
    int blue;
};

// Attribute 3 is missing on purpose: it keeps the colour the title gave it.
constexpr PaletteValue startupPalette[] = {
    {0, 18, 25, 18}, {1, 6, 0, 31},   {2, 0, 36, 60},  {4, 55, 3, 2},   {5, 18, 0, 32},
    {6, 23, 17, 1},  {7, 0, 45, 5},   {8, 4, 12, 5},   {9, 0, 8, 42},   {10, 17, 5, 0},
    {11, 27, 10, 0}, {12, 37, 15, 0}, {13, 47, 20, 0}, {14, 47, 40, 9}, {15, 55, 55, 55},
};

struct FrameArguments {
    int x, y, width, height;
};

constexpr FrameArguments panelFrames[] = {
    {2, 5, 632, 110},      // plane header
    {2, 120, 395, 350},    // crew member
    {403, 120, 231, 235},  // mission
    {403, 360, 231, 110},  // key hints
};

// Where the error handler resumes.
enum class RecoveryPoint { promptWithLabels, prompt, keyLoop };

void endWithoutSaving(Context& ctx) {
    ctx.files.closeAll();
    throw ProgramEnd{true};
}

void showHelpFromKeyLoop(Context& ctx) {
    ctx.shell.helpReturn = HelpReturn::fromKeyLoop;
    showHelp(ctx);
    drawLabels(ctx.screen, true);
    drawHeaderValues(ctx);
}

// The error handler: closes every file, says what kind of error it was and tells
// where to resume. What was being drawn stays unfinished; the SaveGame keeps every
// change made so far.
void reportError(Context& ctx, std::string_view message, bool endLine) {
    ctx.screen.setCursor(messageRow, messageColumn);
    ctx.files.closeAll();
    ctx.loadedFile = -1;
    ctx.screen.printText(message, endLine);
}

RecoveryPoint trapFileError(Context& ctx) {
    reportError(ctx, messages::errorOpeningFile, true);
    return RecoveryPoint::prompt;
}

RecoveryPoint trapInternalError(Context& ctx) {
    reportError(ctx, messages::internalError, false);
    return RecoveryPoint::keyLoop;
}

void quitAsking(Context& ctx) {
    savePrompt(ctx);
    endWithoutSaving(ctx);
}

void saveFromKeyLoop(Context& ctx) {
    saveSaveGame(ctx);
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
    {Key::extended(keys::scanF10), 0, saveFromKeyLoop},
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
    for (const KeyAction& action : keyActions) {
        if (action.key == key) {
            if (action.step != 0) {
                ctx.shell.step = action.step;
            }
            action.act(ctx);
            return;
        }
    }
}

void setStartupPalette(Screen& screen) {
    for (const PaletteValue& entry : startupPalette) {
        screen.setPaletteEntry(entry.attribute, entry.red, entry.green, entry.blue);
    }
}

void drawPanelFrames(Screen& screen) {
    for (const FrameArguments& frame : panelFrames) {
        drawBevelFrame(screen, frame.x, frame.y, frame.width, frame.height, 10, 13, 2);
    }
}

void savePrompt(Context& ctx) {
    ctx.screen.setCursor(messageRow, messageColumn);
    ctx.screen.setColour(15);
    ctx.screen.printText(messages::saveQuestion, true);
    for (;;) {
        const Key key = ctx.platform.readKey(ctx.screen);
        if (key.isCharacter('y') || key.isCharacter('Y')) {
            saveSaveGame(ctx);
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

int runProgram(Context& ctx) {
    Screen& screen = ctx.screen;
    ctx.shell.step = 1;
    RecoveryPoint resume = RecoveryPoint::promptWithLabels;
    try {
        // Errors during the title or the framing have no recovery point of their
        // own: the prompt with its labels follows them in any case.
        try {
            showTitleScreen(screen, ctx.platform);
            setStartupPalette(screen);
            screen.clearScreen();
            drawPanelFrames(screen);
        } catch (const FileOpenError&) {
            trapFileError(ctx);
        } catch (const InternalError&) {
            trapInternalError(ctx);
        }
        for (;;) {
            try {
                switch (resume) {
                    case RecoveryPoint::promptWithLabels:
                        loadSaveGame(ctx, true);
                        break;
                    case RecoveryPoint::prompt:
                        loadSaveGame(ctx, false);
                        break;
                    case RecoveryPoint::keyLoop:
                        keyLoop(ctx);
                }
            } catch (const FileOpenError&) {
                resume = trapFileError(ctx);
            } catch (const InternalError&) {
                resume = trapInternalError(ctx);
            } catch (const std::bad_alloc&) {
                resume = trapInternalError(ctx);
            }
        }
    } catch (const ProgramEnd& end) {
        ctx.files.closeAll();
        ctx.loadedFile = -1;
        if (end.screenReset) {
            screen.resetPalette();
            screen.clearScreen();
        }
    }
    return 0;
}

}  // namespace crewdesk
