// The crewdesk program: the editor in a window.

// main stays ours on every system; SdlPlatform tells SDL so before starting it.
#define SDL_MAIN_HANDLED

#include <cstdio>
#include <exception>

#include "platform/posix_files.h"
#include "platform/sdl/sdl_window.h"
#include "shell/context.h"
#include "shell/program.h"

int main() {
    try {
        crewdesk::SdlPlatform platform;
        crewdesk::PosixFiles files;
        crewdesk::Context context(platform, files);
        return crewdesk::runProgram(context);
    } catch (const std::exception& error) {
        // Only opening the window or the current directory gets here: the program
        // handles its own errors.
        std::fprintf(stderr, "crewdesk: %s\n", error.what());
        return 1;
    }
}
