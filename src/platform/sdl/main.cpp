// The crewdesk program: the editor in a window.

// main stays ours on every system; SdlPlatform tells SDL so before starting it.
#define SDL_MAIN_HANDLED

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/posix/posix_files.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window/command_line.h"
#include "program/program.h"
#include "session/context.h"

int main(int argc, char** argv) {
    // --help and --version answer before any window opens, so they work without a
    // display.
    const crewdesk::CommandLineOutcome command =
        crewdesk::interpretCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    std::cout << command.standardOutput;
    std::cerr << command.standardError;
    if (!command.runEditor) {
        return command.exitCode;
    }
    try {
        crewdesk::SdlPlatform platform;
        crewdesk::PosixFiles files;
        crewdesk::Context context(platform, files);
        return crewdesk::runProgram(context);
    } catch (const std::exception& error) {
        // Only opening the window or the current directory gets here: the program
        // handles its own errors.
        std::cerr << "crewdesk: " << error.what() << '\n';
        return 1;
    }
}
