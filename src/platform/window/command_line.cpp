#include "platform/window/command_line.h"

#include <variant>

#include "platform/window/open_path.h"

namespace crewdesk {

namespace {

constexpr const char* usageLine =
    "usage: crewdesk [-h | --help | -V | --version] [DIRECTORY | FILE.BSG]\n";

constexpr const char* helpText =
    "Edits the campaign save files (*.BSG) of B-17 Flying Fortress, in a window of its\n"
    "own. Started bare it works in the current directory; given a DIRECTORY it works\n"
    "there; given a save file, NAME.BSG (any case), it works in that file's directory and\n"
    "opens the file after the title, as though NAME were typed at the file-name prompt.\n"
    "A save file dropped on the window at the prompt opens the same way.\n"
    "\n"
    "  -h, --help      print this text and exit\n"
    "  -V, --version   print the version and exit\n"
    "\n"
    "Keys: arrows move the star, + and - change a value, Tab picks a part of a line,\n"
    "P and M show the next crew member and mission, F10 saves, F1 shows the manual,\n"
    "Escape quits, Alt+Enter switches fullscreen on and off.\n"
// Windows players have the read-me beside the programs, not the manual pages.
#ifdef _WIN32
    "Saving keeps the previous file under a backup name: see README.txt beside\n"
    "crewdesk.exe.\n";
#else
    "Saving keeps the previous file under a backup name: see crewdesk(6).\n";
#endif

CommandLineOutcome usageError(const std::string& message, bool withUsage) {
    CommandLineOutcome outcome;
    outcome.standardError = "crewdesk: " + message + "\n" + (withUsage ? usageLine : "");
    outcome.exitCode = 2;
    return outcome;
}

}  // namespace

CommandLineOutcome interpretCommandLine(
    const std::vector<std::string>& arguments,
    const std::function<PathKind(const std::string&)>& kindOf,
    const std::function<std::string(const std::string&)>& followLink) {
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            paths.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument != "-h" && argument != "--help" && argument != "-V" &&
                   argument != "--version") {
            return usageError("unknown option '" + argument + "'", true);
        }
    }
    for (const std::string& argument : arguments) {
        if (argument == "--") {
            break;
        }
        CommandLineOutcome outcome;
        if (argument == "-h" || argument == "--help") {
            outcome.standardOutput = std::string(usageLine) + helpText;
            return outcome;
        }
        if (argument == "-V" || argument == "--version") {
            outcome.standardOutput = "crewdesk " CREWDESK_VERSION "\n";
            return outcome;
        }
    }
    if (paths.size() > 1) {
        return usageError("one directory or save file at most, not " + std::to_string(paths.size()),
                          true);
    }
    CommandLineOutcome outcome;
    outcome.runEditor = true;
    if (paths.empty()) {
        return outcome;
    }
    const std::string& path = paths.front();
    if (path.empty()) {
        return usageError("an empty path", true);
    }
    const std::string lookedAt = followLink ? followLink(path) : path;
    PathMeaning meaning = interpretPath(lookedAt, kindOf(lookedAt));
    if (const PathRefused* refused = std::get_if<PathRefused>(&meaning)) {
        return usageError(path + ": " + refused->reason, false);
    }
    if (const StartDirectory* start = std::get_if<StartDirectory>(&meaning)) {
        outcome.directory = start->directory;
    } else {
        OpenRequest& request = std::get<OpenRequest>(meaning);
        outcome.directory = request.directory;
        outcome.openRequest = std::move(request);
    }
    return outcome;
}

}  // namespace crewdesk
