/*
 * Runs a whole program from a key script and reads its screen, and builds campaign bytes for tests
 * to load. The keys are queued before the program starts, and running out of them is a normal end
 * of a run.
 */
#include "reliability/faulty_program.h"

#include <algorithm>

#include "platform/headless/key_script.h"
#include "program/program.h"
#include "roster/layout.h"
#include "support/program_run.h"
#include "support/screen_reading.h"

namespace crewdesk::testing {

bool FaultyProgram::run(std::string_view keyScript) {
    platform.addKeys(parseKeyScript(keyScript));
    try {
        runProgram(ctx);
        return true;
    } catch (const ScriptExhausted&) {
        return false;
    }
}

std::string FaultyProgram::messageLine() const {
    return cellsAt(ctx.screen, messageRow, messageColumn, 25);
}

bool FaultyProgram::promptShown() const {
    return cellsAt(ctx.screen, 2, 22, 8) == "░░░░░░░░";
}

std::vector<std::uint8_t> campaignWithLeftovers() {
    std::vector<std::uint8_t> bytes = demoBytes();
    // The first seven log entries stay as they are; everything from there to the crew records is
    // overwritten.
    constexpr std::size_t firstUnused = missionLogOffset + 7 * missionEntrySize;
    std::fill(bytes.begin() + firstUnused, bytes.begin() + crewOffset, std::uint8_t{0x5A});
    return bytes;
}

SaveImage imageOf(const std::vector<std::uint8_t>& file) {
    SaveImage image{};
    // The smaller size keeps the copy inside both file and image.
    std::copy_n(file.begin(), std::min(file.size(), saveImageSize), image.begin());
    return image;
}

}  // namespace crewdesk::testing
