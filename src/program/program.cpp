#include "program/program.h"

#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "core/messages.h"
#include "pictures/title_screen.h"
#include "program/file_prompt.h"
#include "program/key_loop.h"
#include "program/recovery.h"
#include "program/spoken_page.h"
#include "program/startup.h"
#include "roster/layout.h"
#include "savefile/loaded_file.h"

namespace crewdesk {

namespace {

// Where the error handler resumes.
enum class RecoveryPoint { promptWithLabels, prompt, keyLoop };

// The error handler: says what kind of error it was and tells where to resume. What was
// being drawn stays unfinished; the SaveGame keeps every change made so far, and the
// loaded campaign stays open and locked, so that it can still be saved (a save holds
// what it builds on and reports its own failures).
void reportError(Context& ctx, std::string_view message, bool endLine) {
    ctx.screen.setCursor(messageRow, messageColumn);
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

// Loading returns here once a file is shown; only then does the key loop run.
[[noreturn]] void resumeAt(Context& ctx, RecoveryPoint resume) {
    if (resume != RecoveryPoint::keyLoop) {
        loadSaveGame(ctx, resume == RecoveryPoint::promptWithLabels);
    }
    keyLoop(ctx);
}

// The page's narrator given to a platform that takes announcements, for the run.
class NarratedRun {
  public:
    explicit NarratedRun(Platform& platform) : platform_(platform) {
        if (platform_.takesAnnouncements()) {
            platform_.setNarrator(&spoken_);
        }
    }
    NarratedRun(const NarratedRun&) = delete;
    NarratedRun& operator=(const NarratedRun&) = delete;
    ~NarratedRun() {
        if (platform_.narrator() == &spoken_) {
            platform_.setNarrator(nullptr);
        }
    }

  private:
    Platform& platform_;
    SpokenPage spoken_;
};

}  // namespace

int runProgram(Context& ctx) {
    const NarratedRun narrated(ctx.platform);
    Screen& screen = ctx.screen;
    ctx.shell.step = 1;
    RecoveryPoint resume = RecoveryPoint::promptWithLabels;
    try {
        // Errors during the title or the framing have no recovery point of their
        // own: the prompt with its labels follows them in any case.
        try {
            if (std::optional<OpenRequest> dropped = showTitleScreen(screen, ctx.platform)) {
                ctx.shell.openRequest = std::move(dropped);  // as though started with it
            }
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
                resumeAt(ctx, resume);
            } catch (const FileOpenError&) {
                resume = trapFileError(ctx);
            } catch (const InternalError&) {
                resume = trapInternalError(ctx);
            } catch (const std::bad_alloc&) {
                resume = trapInternalError(ctx);
            }
        }
    } catch (const ProgramEnd& end) {
        endRecovery(ctx);
        releaseCampaign(ctx.files, ctx.loaded);
        if (end.screenReset) {
            screen.resetPalette();
            screen.clearScreen();
        }
    }
    return 0;
}

}  // namespace crewdesk
