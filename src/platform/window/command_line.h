#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/platform.h"

namespace crewdesk {

// What --history PATH and --restore N PATH ask of a campaign's history.
struct HistoryAsked {
    std::string path;                    // as given, for messages
    OpenRequest campaign;                // its directory and its name for the prompt
    std::optional<std::string> restore;  // N as given; none for --history
};

// What crewdesk does with the arguments it was started with: run the editor, in a
// directory and perhaps with a file to open after the title, answer a look at a
// campaign's history, or print a text and stop without opening a window.
struct CommandLineOutcome {
    bool runEditor = false;
    std::optional<HistoryAsked> history;     // to be answered in the shell, no window opened
    std::string directory = ".";             // where the editor's files are
    std::optional<OpenRequest> openRequest;  // opened at the first file-name prompt
    std::string standardOutput;
    std::string standardError;
    int exitCode = 0;
};

// -h/--help and -V/--version print and exit 0 (the first of them decides when both are
// given, and paths beside them are not looked at); "--" ends the options. One path may
// follow: a directory to start in, or a save file (NAME.BSG in any case) to open (see
// interpretPath). Instead of it, --history PATH or --restore N PATH names a save file
// whose history is to be listed or restored (historyCampaign). kindOf tells what a path
// names. An unknown option, a second path, a path that is neither, or an option without
// its values is a usage error, exit 2. arguments exclude the program name.
// followLink, where given, turns the path into the one it is looked at under (the target
// of a symbolic link); messages name the path as given.
CommandLineOutcome interpretCommandLine(
    const std::vector<std::string>& arguments,
    const std::function<PathKind(const std::string&)>& kindOf,
    const std::function<std::string(const std::string&)>& followLink = {});

// The save file a path of --history or --restore names, or why it names none (a usage
// error's words, the path first). A path that names nothing is taken for a save file that
// has gone, whose history may still be kept.
std::variant<OpenRequest, std::string> historyCampaign(
    const std::string& path, const std::function<PathKind(const std::string&)>& kindOf,
    const std::function<std::string(const std::string&)>& followLink = {});

}  // namespace crewdesk
