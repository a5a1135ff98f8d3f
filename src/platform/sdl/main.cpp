// The crewdesk program: the editor in a window.

// main stays ours on every system; SdlPlatform tells SDL so before starting it.
#define SDL_MAIN_HANDLED

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "history/history_command.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_user_files.h"
#include "platform/posix/wall_clock.h"
#include "platform/posix/whole_file.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window/command_line.h"
#include "program/program.h"
#include "session/context.h"

namespace {

// --history and --restore: answered in the shell, with no window.
int answerHistory(const crewdesk::HistoryAsked& asked) {
    crewdesk::HistoryCommandOutcome outcome;
    try {
        crewdesk::PosixFiles files(asked.campaign.directory);
        crewdesk::PosixUserFiles userFiles;
        crewdesk::ShellPlatform platform(crewdesk::systemWallClock);
        crewdesk::Context context(platform, files);
        context.userFiles = &userFiles;
        outcome =
            crewdesk::runHistoryCommand(context, {asked.path, asked.campaign.name, asked.restore});
    } catch (const std::exception& error) {
        std::cerr << "crewdesk: " << asked.path << ": " << error.what() << '\n';
        return crewdesk::historyStatus::failed;
    }
    std::cerr << outcome.standardError;
    if (!crewdesk::printToStandardOutput(outcome.standardOutput)) {
        std::cerr << "crewdesk: cannot write to standard output\n";
        return crewdesk::historyStatus::failed;
    }
    return outcome.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is answered before any window opens, so that --help, --version
    // and a wrong path need no display.
    const crewdesk::CommandLineOutcome command =
        crewdesk::interpretCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                       crewdesk::pathKind, crewdesk::linkFollowed);
    std::cerr << command.standardError;
    if (!crewdesk::printToStandardOutput(command.standardOutput)) {
        std::cerr << "crewdesk: cannot write to standard output\n";
        return 1;
    }
    if (command.history) {
        return answerHistory(*command.history);
    }
    if (!command.runEditor) {
        return command.exitCode;
    }
    try {
        crewdesk::PosixFiles files(command.directory);
        crewdesk::PosixUserFiles userFiles;
        crewdesk::SdlPlatform platform;
        crewdesk::Context context(platform, files);
        context.userFiles = &userFiles;
        context.shell.openRequest = command.openRequest;
        return crewdesk::runProgram(context);
    } catch (const std::exception& error) {
        // Only opening the directory or the window gets here: the program handles its
        // own errors.
        std::cerr << "crewdesk: " << error.what() << '\n';
        return 1;
    }
}
