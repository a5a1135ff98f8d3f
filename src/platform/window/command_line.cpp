#include "platform/window/command_line.h"

namespace crewdesk {

namespace {

constexpr const char* usageLine = "usage: crewdesk [--help | --version]\n";

constexpr const char* helpText =
    "Edits the campaign save files (*.BSG) of B-17 Flying Fortress in the current\n"
    "directory, in a window of its own. Start it where the save files are.\n"
    "\n"
    "  --help      print this text and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "Keys: arrows move the star, + and - change a value, Tab picks a part of a line,\n"
    "P and M show the next crew member and mission, F10 saves, F1 shows the manual,\n"
    "Escape quits, Alt+Enter switches fullscreen on and off.\n"
    "Saving keeps the previous file under a backup name: see crewdesk(6).\n";

}  // namespace

CommandLineOutcome interpretCommandLine(const std::vector<std::string>& arguments) {
    CommandLineOutcome outcome;
    for (const std::string& argument : arguments) {
        if (argument != "--help" && argument != "--version") {
            outcome.standardError = "crewdesk: unknown argument '" + argument + "'\n" + usageLine;
            outcome.exitCode = 2;
            return outcome;
        }
    }
    if (arguments.empty()) {
        outcome.runEditor = true;
    } else if (arguments.front() == "--help") {
        outcome.standardOutput = std::string(usageLine) + helpText;
    } else {
        outcome.standardOutput = "crewdesk " CREWDESK_VERSION "\n";
    }
    return outcome;
}

}  // namespace crewdesk
