// The crewdesk page: the editor in a browser tab, on a directory of the page's own in the
// browser's storage that the page fills from the player's files, or on the game's folder.

#include <emscripten.h>

#include <exception>
#include <string>

#include "platform/web/web_directory_files.h"
#include "platform/web/web_platform.h"
#include "platform/web/web_user_files.h"
#include "program/program.h"
#include "session/context.h"

namespace {

// The page's own directory, as the files layer names it.
constexpr const char* saveDirectory = "/crewdesk";

}  // namespace

EM_JS(void, crewdesk_failed, (const char* reason), { crewdeskPage.failed(UTF8ToString(reason)); });

int main() {
    try {
        crewdesk::WebDirectoryFiles files;
        crewdesk::WebPlatform platform(saveDirectory);
        crewdesk::WebUserFiles userFiles;  // the recovery of unsaved edits, across reloads
        crewdesk::Context context(platform, files);
        context.userFiles = &userFiles;
        const int status = crewdesk::runProgram(context);
        platform.ended();
        return status;
    } catch (const std::exception& error) {
        // Nothing should get here: the program handles its own errors.
        crewdesk_failed(error.what());
        return 1;
    }
}
