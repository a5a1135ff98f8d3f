// crewdesk-demo [DIR]: writes a demonstration campaign to DIR/DEMO.BSG (default: the
// current directory), replacing a file of that name.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "platform/headless/system_files.h"
#ifdef _WIN32
#include "platform/win32/files/utf8_arguments.h"
#endif
#include "savefile/demo_campaign.h"

namespace {

// Ends in a newline because it serves twice: before the help text, and after the message of a
// usage error.
constexpr const char* usage = "usage: crewdesk-demo [-h | --help | -V | --version] [DIR]\n";

// The adjacent literals join into one string whose last line depends on the platform, so each
// branch of the #if carries its own semicolon.
constexpr const char* helpText =
    "Writes a demonstration campaign, DEMO.BSG, to DIR (the current directory when none\n"
    "is given), replacing a file of that name, to try crewdesk on: start crewdesk there,\n"
    "press a key at the title, type DEMO and Enter.\n"
    "\n"
    "  -h, --help      print this text and exit\n"
    "  -V, --version   print the version and exit\n"
    "\n"
    "Exit status: 0 when the file is written, 1 when it cannot be, 2 on a usage error.\n"
#ifdef _WIN32
    "See README.txt beside crewdesk-demo.exe.\n";  // the manual pages are not shipped there
#else
    "See crewdesk-demo(6).\n";
#endif

// The result is an exit status, which runDemo returns as it stands.
int print(const std::string& text) {
    if (crewdesk::printToStandardOutput(text)) {
        return 0;
    }
    std::fprintf(stderr, "crewdesk-demo: cannot write to standard output\n");
    return 1;
}

// Arguments are taken from left to right and the first help or version option ends the run, so
// "DIR --help" writes no campaign, while "--bogus --help" stops at the unknown option with status
// 2.
int runDemo(int argc, char** argv) {
    std::string directory = ".";
    bool directoryGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            return print(std::string(usage) + "\n" + helpText);
        }
        if (argument == "-V" || argument == "--version") {
            // Joined at compile time, so CREWDESK_VERSION must expand to a string literal.
            return print("crewdesk-demo " CREWDESK_VERSION "\n");
        }
        // A lone "-" has size 1 and so counts as a directory. After a directory, "DIR -x" is
        // reported as a second directory, not as an unknown option.
        if ((argument.size() > 1 && argument[0] == '-') || directoryGiven) {
            std::fprintf(stderr, "crewdesk-demo: %s '%s'\n%s",
                         directoryGiven ? "one directory at most, not also" : "unknown option",
                         argv[i], usage);
            return 2;
        }
        directory = argument;
        directoryGiven = true;
    }
    try {
        // Written whole under a name of its own, then put in the place of DEMO.BSG.
        crewdesk::SystemFiles files(directory);
        // The process number keeps two runs at the same time from sharing a temporary name.
        const std::string written = "crewdesk-demo-" + std::to_string(files.processNumber());
        // Built before the file is created, so a failure here leaves nothing to remove.
        const crewdesk::SaveImage image = crewdesk::demoCampaignImage();
        const crewdesk::FileSystem::Handle file = files.createExclusive(written);
        try {
            files.write(file, 0, image);
            // Flushed before the rename, so that DEMO.BSG is not replaced by data whose flush
            // failed.
            files.flush(file);
            files.close(file);
            files.renameReplacing(written, "DEMO.BSG");
        } catch (const std::exception&) {
            files.close(file);
            try {
                // A failure to remove is swallowed, so that the rethrow below reports the error
                // that came first.
                files.remove(written);
            } catch (const std::exception&) {
            }
            throw;
        }
        // Reached only after the rename: an exception here gives status 1 although DEMO.BSG is
        // already replaced.
        files.flushDirectory();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewdesk-demo: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The directory in UTF-8, whatever the machine's code page could hold of it.
    (void)argc, (void)argv;
    // A named local, so it lives until runDemo, which reads the arguments through views, has
    // returned.
    crewdesk::Utf8Arguments arguments;
    return runDemo(arguments.count(), arguments.values());
#else
    return runDemo(argc, argv);
#endif
}
