#include "platform/window/command_line.h"

#include <gtest/gtest.h>

namespace crewdesk {
namespace {

enum class Prints { nothing, help, version, usage };

TEST(CommandLine, RunsBarePrintsHelpOrVersionAndRefusesAnythingElse) {
    struct Case {
        std::vector<std::string> arguments;
        bool runEditor;
        Prints prints;
        int exitCode;
    };
    const Case cases[] = {
        {{}, true, Prints::nothing, 0},
        {{"--help"}, false, Prints::help, 0},
        {{"--version"}, false, Prints::version, 0},
        {{"--version", "--help"}, false, Prints::version, 0},
        {{"--help", "--help"}, false, Prints::help, 0},
        {{"-h"}, false, Prints::usage, 2},
        {{"DEMO"}, false, Prints::usage, 2},
        {{""}, false, Prints::usage, 2},
        {{"--help", "DEMO"}, false, Prints::usage, 2},
        {{"--Help"}, false, Prints::usage, 2},
        {{"--version="}, false, Prints::usage, 2},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += "[" + argument + "]";
        }
        SCOPED_TRACE(shown.empty() ? "no arguments" : shown);
        const CommandLineOutcome outcome = interpretCommandLine(c.arguments);
        EXPECT_EQ(outcome.runEditor, c.runEditor);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        switch (c.prints) {
            case Prints::nothing:
                EXPECT_EQ(outcome.standardOutput, "");
                EXPECT_EQ(outcome.standardError, "");
                break;
            case Prints::help:
                EXPECT_EQ(outcome.standardOutput.rfind("usage: crewdesk [--help | --version]\n", 0),
                          0u);
                EXPECT_NE(outcome.standardOutput.find("crewdesk(6)"), std::string::npos);
                EXPECT_EQ(outcome.standardError, "");
                break;
            case Prints::version:
                EXPECT_EQ(outcome.standardOutput, "crewdesk " CREWDESK_VERSION "\n");
                EXPECT_EQ(outcome.standardError, "");
                break;
            case Prints::usage:
                EXPECT_EQ(outcome.standardOutput, "");
                EXPECT_NE(outcome.standardError.find("'" + c.arguments.back() + "'"),
                          std::string::npos);
                EXPECT_NE(outcome.standardError.find("\nusage: crewdesk [--help | --version]\n"),
                          std::string::npos);
                break;
        }
    }
}

}  // namespace
}  // namespace crewdesk
