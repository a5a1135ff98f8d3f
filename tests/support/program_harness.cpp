/*
 * Builds a program's context over a directory seen through the fault layer, feeds it keys and
 * turns the way the run stops into ended or killed. Keys go to the platform first, then runProgram
 * works until it returns or an exception unwinds it.
 */
#include "support/program_harness.h"

#include <deque>
#include <memory>
#include <stdexcept>

#include "platform/headless/key_script.h"
#include "program/program.h"
#include "roster/layout.h"
#include "savefile/save.h"
#include "support/screen_reading.h"

namespace crewdesk::testing {

ProgramHarness::ProgramHarness(FileSystem* directory)
    : faults(directory != nullptr ? *directory : files), ctx(platform, faults) {
    ctx.userFiles = &userFiles;
}

bool ProgramHarness::run(std::string_view keyScript) {
    return run(parseKeyScript(keyScript));
}

bool ProgramHarness::run(const std::vector<Key>& keys) {
    if (started_) {
        throw std::logic_error("a program of the harness runs once");
    }
    // Set before the program starts, so that a run left by any exception cannot be repeated
    // either.
    started_ = true;
    platform.addKeys(keys);
    try {
        runProgram(ctx);
        ended = true;
    } catch (const ScriptExhausted&) {
    } catch (const ProcessKilled&) {
        killed = true;
    }
    return ended;
}

bool ProgramHarness::run(std::string_view keyScript, std::vector<Stage> stages) {
    // Shared, because the feed outlives this call's arguments and takes stages off the queue as it
    // is asked for more.
    auto waiting = std::make_shared<std::deque<Stage>>(stages.begin(), stages.end());
    platform.setKeyFeed([waiting]() -> std::vector<Key> {
        if (waiting->empty()) {
            return {};
        }
        const Stage next = waiting->front();
        waiting->pop_front();
        if (next.act) {
            next.act();
        }
        std::vector<Key> keys = parseKeyScript(next.keys);
        // An empty answer is kept for the end of the stages; one with an action but no keys hands
        // over Key::none() instead.
        return keys.empty() ? std::vector<Key>{Key::none()} : keys;
    });
    return run(keyScript);
}

OpenOutcome ProgramHarness::load(const std::string& typedName) {
    return openAndReadSaveGame(ctx.files, typedName, ctx.game, ctx.loaded);
}

SaveResult ProgramHarness::save() {
    return saveSaveGame(ctx.files, ctx.platform, ctx.game, ctx.loaded).result;
}

std::string ProgramHarness::messageLine() const {
    return cellsAt(ctx.screen, messageRow, messageColumn, 25);
}

bool ProgramHarness::promptShown() const {
    return cellsAt(ctx.screen, 2, 22, 8) == "░░░░░░░░";
}

}  // namespace crewdesk::testing
