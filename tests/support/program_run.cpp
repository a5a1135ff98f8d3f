/*
 * Runs the program once on a parsed key script and tells an ordinary end from a wait for a key
 * beyond the script, which arrives as ScriptExhausted; other exceptions pass through to the
 * caller.
 */
#include "support/program_run.h"

#include "platform/headless/key_script.h"
#include "program/program.h"
#include "savefile/demo_campaign.h"

#include <stdexcept>

namespace crewdesk::testing {

bool ProgramRun::run(std::string_view keyScript) {
    if (started_) {
        throw std::logic_error("a ProgramRun runs once");
    }
    started_ = true;
    platform.addKeys(parseKeyScript(keyScript));
    try {
        runProgram(ctx);
        ended = true;
    } catch (const ScriptExhausted&) {
        ended = false;
    }
    return ended;
}

std::vector<std::uint8_t> demoBytes() {
    const SaveImage image = demoCampaignImage();
    return {image.begin(), image.end()};
}

}  // namespace crewdesk::testing
