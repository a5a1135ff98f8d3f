#pragma once

#include <string>
#include <vector>

namespace crewdesk {

// What crewdesk does with the arguments it was started with: run the editor (no
// arguments), or print a text and stop without opening a window.
struct CommandLineOutcome {
    bool runEditor = false;
    std::string standardOutput;
    std::string standardError;
    int exitCode = 0;
};

// --help and --version print and exit 0 (the first of them decides when both are
// given); any other argument is a usage error, exit 2. arguments exclude the program
// name.
CommandLineOutcome interpretCommandLine(const std::vector<std::string>& arguments);

}  // namespace crewdesk
