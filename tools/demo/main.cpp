// crewdesk-demo [DIR]: writes a demonstration campaign to DIR/DEMO.BSG (default: the
// current directory), replacing a file of that name.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/posix/posix_files.h"
#include "savefile/demo_campaign.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: crewdesk-demo [DIR]\n");
        return 1;
    }
    if (argc == 2 && ::chdir(argv[1]) != 0) {
        std::fprintf(stderr, "crewdesk-demo: %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    try {
        // Written whole under a name of its own, then put in the place of DEMO.BSG.
        crewdesk::PosixFiles files;
        const std::string written = "crewdesk-demo-" + std::to_string(files.processNumber());
        const crewdesk::SaveImage image = crewdesk::demoCampaignImage();
        const crewdesk::FileSystem::Handle file = files.createExclusive(written);
        try {
            files.write(file, 0, image);
            files.flush(file);
            files.close(file);
            files.renameReplacing(written, "DEMO.BSG");
        } catch (const std::exception&) {
            files.close(file);
            try {
                files.remove(written);
            } catch (const std::exception&) {
            }
            throw;
        }
        files.flushDirectory();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewdesk-demo: %s\n", error.what());
        return 1;
    }
    return 0;
}
