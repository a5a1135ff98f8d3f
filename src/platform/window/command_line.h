#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/platform.h"

namespace crewdesk {

// What crewdesk does with the arguments it was started with: run the editor, in a
// directory and perhaps with a file to open after the title, or print a text and stop
// without opening a window.
struct CommandLineOutcome {
    bool runEditor = false;
    std::string directory = ".";             // where the editor's files are
    std::optional<OpenRequest> openRequest;  // opened at the first file-name prompt
    std::string standardOutput;
    std::string standardError;
    int exitCode = 0;
};

// -h/--help and -V/--version print and exit 0 (the first of them decides when both are
// given, and paths beside them are not looked at); "--" ends the options. One path may
// follow: a directory to start in, or a save file (NAME.BSG in any case) to open (see
// interpretPath). kindOf tells what a path names. An unknown option, a second path or a
// path that is neither is a usage error, exit 2. arguments exclude the program name.
// followLink, where given, turns the path into the one it is looked at under (the target
// of a symbolic link); messages name the path as given.
CommandLineOutcome interpretCommandLine(
    const std::vector<std::string>& arguments,
    const std::function<PathKind(const std::string&)>& kindOf,
    const std::function<std::string(const std::string&)>& followLink = {});

}  // namespace crewdesk
