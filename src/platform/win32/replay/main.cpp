#include "platform/headless/replay.h"
#include "platform/win32/files/utf8_arguments.h"

// The runner on Windows: the same as elsewhere, with the command line in UTF-8.
int main() {
    crewdesk::Utf8Arguments arguments;
    return crewdesk::runReplay(arguments.count(), arguments.values());
}
