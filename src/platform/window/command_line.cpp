/*
 * Turns the program's arguments into one outcome for the caller to carry out: a text with an exit
 * code, a question about a campaign's history, or a start of the editor. interpretCommandLine
 * first walks the arguments, gathering paths and options and stopping at the first malformed one,
 * and decides only afterwards: printing comes before history, history before plain paths. A path
 * goes through followLink, when there is one, then kindOf and interpretPath. Nothing here prints
 * or opens a window; the outcome only says what is to be done.
 */
#include "platform/window/command_line.h"

#include <variant>

#include "platform/window/open_path.h"

namespace crewdesk {

namespace {

// Stands at the head of the help and at the end of a usage error, so it carries its own final
// newline.
constexpr const char* usageLine =
    "usage: crewdesk [-h | --help | -V | --version] [DIRECTORY | FILE.BSG]\n"
    "       crewdesk --history FILE.BSG | --restore N FILE.BSG\n";

// Printed straight after usageLine, so the argument forms are not repeated. The literals run on
// into the platform branch below, and each branch has to end the declaration. The exit status 2
// named here is the one usageError sets.
constexpr const char* helpText =
    "Edits the campaign save files (*.BSG) of B-17 Flying Fortress, in a window of its\n"
    "own. Started bare it works in the current directory; given a DIRECTORY it works\n"
    "there; given a save file, NAME.BSG (any case), it works in that file's directory and\n"
    "opens the file after the title, as though NAME were typed at the file-name prompt.\n"
    "A save file dropped on the window at the prompt opens the same way.\n"
    "\n"
    "  --history FILE.BSG    list the versions of the campaign kept in its history,\n"
    "                        oldest first: number, local time, why it was kept, what\n"
    "                        differs from the campaign now\n"
    "  --restore N FILE.BSG  put version N back in place of the campaign, saved as the\n"
    "                        editor saves (what it replaces goes to the backup)\n"
    "  -h, --help            print this text and exit\n"
    "  -V, --version         print the version and exit\n"
    "\n"
    "Keys: arrows move the star, + and - change a value, Tab picks a part of a line,\n"
    "P and M show the next crew member and mission, F10 saves, F1 shows the manual,\n"
    "Escape quits, Alt+Enter switches fullscreen on and off.\n"
    "\n"
    "Every version of a campaign the editor loads, or a save puts aside, is kept in its\n"
    "history (the last 1000), which --history lists and --restore gives back. Exit\n"
    "status there: 0 done, 1 not read or not saved, 2 usage, 3 no history kept,\n"
    "4 no such version, 5 in use by another editor.\n"
// Windows players have the read-me beside the programs, not the manual pages.
#ifdef _WIN32
    "Saving keeps the previous file under a backup name: see README.txt beside\n"
    "crewdesk.exe.\n";
#else
    "Saving keeps the previous file under a backup name: see crewdesk(6).\n";
#endif

// Leaves runEditor false and history empty, so the outcome does nothing but report. withUsage is
// false where a path was refused for what it is: the argument forms would not help there.
CommandLineOutcome usageError(const std::string& message, bool withUsage) {
    CommandLineOutcome outcome;
    outcome.standardError = "crewdesk: " + message + "\n" + (withUsage ? usageLine : "");
    outcome.exitCode = 2;
    return outcome;
}

}  // namespace

// Shares interpretPath with the plain path argument, so a campaign gets the same directory and
// prompt name either way. Only the treatment of a missing path differs.
std::variant<OpenRequest, std::string> historyCampaign(
    const std::string& path, const std::function<PathKind(const std::string&)>& kindOf,
    const std::function<std::string(const std::string&)>& followLink) {
    // Tested first, so that neither callback is given an empty path and the message does not begin
    // with a blank name.
    if (path.empty()) {
        return std::string("an empty path");
    }
    const std::string lookedAt = followLink ? followLink(path) : path;
    const PathKind kind = kindOf(lookedAt);
    // Passing a missing path as a file still has its name judged: a vanished old/ACE.BSG gives
    // directory "old" and name "ACE", while a vanished old/ACE.TXT is refused for its ending.
    PathMeaning meaning =
        interpretPath(lookedAt, kind == PathKind::missing ? PathKind::file : kind);
    if (OpenRequest* request = std::get_if<OpenRequest>(&meaning)) {
        return std::move(*request);
    }
    if (const PathRefused* refused = std::get_if<PathRefused>(&meaning)) {
        // The words name the path as typed, though the link's target was the one judged.
        return path + ": " + refused->reason;
    }
    // Only a StartDirectory is left here: a directory is a fine place to start in but has no
    // history.
    return path + ": not a *.BSG file";
}

CommandLineOutcome interpretCommandLine(
    const std::vector<std::string>& arguments,
    const std::function<PathKind(const std::string&)>& kindOf,
    const std::function<std::string(const std::string&)>& followLink) {
    std::vector<std::string> paths;
    // Unset until one of the two options is met, which is also how a second one is noticed. Holds
    // the path alone, or N and then the path.
    std::optional<std::vector<std::string>> historyValues;  // --history's or --restore's
    bool restore = false;
    std::string printOption;  // the first of --help and --version
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" and an empty argument count as paths, as does everything after "--".
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            paths.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--history" || argument == "--restore") {
            const std::size_t count = argument == "--restore" ? 2 : 1;
            if (historyValues) {
                return usageError("--history and --restore are given once, alone", true);
            }
            // Counts what follows the option. For --restore 3 A.BSG at i = 0, 3 - 0 - 1 = 2
            // arguments remain, which is just enough.
            if (arguments.size() - i - 1 < count) {
                return usageError(argument + (count == 2 ? " needs N and a save file's path"
                                                         : " needs a save file's path"),
                                  true);
            }
            // The values are taken as they stand, even with a leading '-', so a later option can
            // be swallowed as a value.
            historyValues.emplace(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                  arguments.begin() + static_cast<std::ptrdiff_t>(i + count) + 1);
            restore = count == 2;
            // Steps over the values, so that they are not read again as paths or options; the
            // loop's own increment passes the option itself.
            i += count;
        } else if (argument == "-h" || argument == "--help" || argument == "-V" ||
                   argument == "--version") {
            if (printOption.empty()) {
                printOption = argument;  // the first decides
            }
        } else {
            return usageError("unknown option '" + argument + "'", true);
        }
    }
    // Decided after the whole walk, so an unknown option beside --help is still a usage error,
    // while extra paths are ignored.
    if (!printOption.empty()) {
        CommandLineOutcome outcome;
        outcome.standardOutput = printOption == "-h" || printOption == "--help"
                                     ? std::string(usageLine) + helpText
                                     : std::string("crewdesk " CREWDESK_VERSION "\n");
        return outcome;
    }
    if (historyValues) {
        if (!paths.empty()) {
            return usageError("a path beside " + std::string(restore ? "--restore" : "--history") +
                                  ": " + paths.front(),
                              true);
        }
        // The path is the last value for both options; for --restore the first is N, which is
        // handed on as text without being checked here.
        const std::string& path = historyValues->back();
        std::variant<OpenRequest, std::string> campaign = historyCampaign(path, kindOf, followLink);
        if (const std::string* refused = std::get_if<std::string>(&campaign)) {
            return usageError(*refused, false);
        }
        CommandLineOutcome outcome;
        outcome.history =
            HistoryAsked{path, std::get<OpenRequest>(std::move(campaign)),
                         restore ? std::optional(historyValues->front()) : std::nullopt};
        // The editor's directory follows the campaign's, so both name the same place.
        outcome.directory = outcome.history->campaign.directory;
        return outcome;
    }
    if (paths.size() > 1) {
        return usageError("one directory or save file at most, not " + std::to_string(paths.size()),
                          true);
    }
    CommandLineOutcome outcome;
    outcome.runEditor = true;
    // With no path the directory keeps its default ".", and no file is opened.
    if (paths.empty()) {
        return outcome;
    }
    const std::string& path = paths.front();
    if (path.empty()) {
        return usageError("an empty path", true);
    }
    const std::string lookedAt = followLink ? followLink(path) : path;
    // Here the kind is passed on unchanged, so a missing path is refused, unlike in
    // historyCampaign.
    PathMeaning meaning = interpretPath(lookedAt, kindOf(lookedAt));
    if (const PathRefused* refused = std::get_if<PathRefused>(&meaning)) {
        return usageError(path + ": " + refused->reason, false);
    }
    if (const StartDirectory* start = std::get_if<StartDirectory>(&meaning)) {
        outcome.directory = start->directory;
    } else {
        OpenRequest& request = std::get<OpenRequest>(meaning);
        // The directory is copied before the request is moved away; the other order would read a
        // moved-from string.
        outcome.directory = request.directory;
        outcome.openRequest = std::move(request);
    }
    return outcome;
}

}  // namespace crewdesk
