// The crewdesk program on Windows: the editor in a window of its own.

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_command.h"
#include "platform/win32/files/utf8_arguments.h"
#include "platform/win32/files/whole_file.h"
#include "platform/win32/files/wide_text.h"
#include "platform/win32/files/win32_files.h"
#include "platform/win32/files/win32_user_files.h"
#include "platform/win32/window/wall_clock.h"
#include "platform/win32/window/win32_window.h"
#include "platform/window/command_line.h"
#include "program/program.h"
#include "session/context.h"

namespace {

bool hasStandardHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A windowed program started from the desktop has no standard streams: what it would
// print there (the help, the version, why a path cannot be opened) is shown in a box.
void tell(std::string_view text, bool isError) {
    if (text.empty()) {
        return;
    }
    if (hasStandardHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE)) {
        DWORD written = 0;
        WriteFile(GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), text.data(),
                  static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    MessageBoxW(nullptr, crewdesk::wideFromUtf8(text).c_str(), L"CREWDESK",
                MB_OK | (isError ? MB_ICONERROR : MB_ICONINFORMATION));
}

// What is printed, to standard output where there is one, else in a box.
bool print(std::string_view text) {
    if (text.empty()) {
        return true;
    }
    if (!hasStandardHandle(STD_OUTPUT_HANDLE)) {
        tell(text, false);
        return true;
    }
    if (crewdesk::printToStandardOutput(text)) {
        return true;
    }
    tell("crewdesk: cannot write to standard output\n", true);
    return false;
}

// --history and --restore: answered with no window.
int answerHistory(const crewdesk::HistoryAsked& asked) {
    crewdesk::HistoryCommandOutcome outcome;
    try {
        crewdesk::Win32Files files(asked.campaign.directory);
        crewdesk::Win32UserFiles userFiles;
        crewdesk::ShellPlatform platform(crewdesk::systemWallClock);
        crewdesk::Context context(platform, files);
        context.userFiles = &userFiles;
        outcome =
            crewdesk::runHistoryCommand(context, {asked.path, asked.campaign.name, asked.restore});
    } catch (const std::exception& error) {
        tell("crewdesk: " + asked.path + ": " + error.what() + "\n", true);
        return crewdesk::historyStatus::failed;
    }
    tell(outcome.standardError, true);
    return print(outcome.standardOutput) ? outcome.exitCode : crewdesk::historyStatus::failed;
}

}  // namespace

int main() {
    crewdesk::Utf8Arguments arguments;
    // The command line is answered before the window opens, as on every system.
    const crewdesk::CommandLineOutcome command = crewdesk::interpretCommandLine(
        std::vector<std::string>(arguments.values() + 1, arguments.values() + arguments.count()),
        crewdesk::pathKind);
    tell(command.standardError, true);
    if (!print(command.standardOutput)) {
        return 1;
    }
    if (command.history) {
        return answerHistory(*command.history);
    }
    if (!command.runEditor) {
        return command.exitCode;
    }
    try {
        crewdesk::Win32Files files(command.directory);
        crewdesk::Win32UserFiles userFiles;
        crewdesk::Win32Platform platform;
        crewdesk::Context context(platform, files);
        context.userFiles = &userFiles;
        context.shell.openRequest = command.openRequest;
        return crewdesk::runProgram(context);
    } catch (const std::exception& error) {
        // Only opening the directory or the window gets here: the program handles its
        // own errors.
        tell(std::string("crewdesk: ") + error.what() + "\n", true);
        return 1;
    }
}
