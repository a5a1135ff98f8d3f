// crewdesk's command line as a table: what each set of arguments starts, prints or
// refuses, over a made-up file system of the paths each case names.
#include "platform/window/command_line.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/window/open_path.h"
#include "support/player_names.h"

namespace crewdesk {
namespace {

// Keys are matched letter for letter, with no change of case or separator, and a path left out
// counts as missing; the cases for "nowhere" and "DEMO" need those two to stay out. The drop test
// walks this table too, so a new entry is checked there as well.
const std::map<std::string, PathKind> paths = {
    {"games", PathKind::directory},
    {"/home/ray/b17", PathKind::directory},
    {"FOO.BSG", PathKind::directory},  // a directory of that name is a directory
    {"CAMP1.BSG", PathKind::file},
    {"/home/ray/b17/camp1.bsg", PathKind::file},
    {"/home/ray/b17/Camp2.Bsg", PathKind::file},
    {"/ROOT.BSG", PathKind::file},
    {"b17/12345678.BSG", PathKind::file},
    {"b17/123456789.BSG", PathKind::file},
    {"b17/MY CAMP.BSG", PathKind::file},
    {"b17/.BSG", PathKind::file},
    {"b17/CAMP1.BSG.txt", PathKind::file},
    {"b17/CAMP1", PathKind::file},
    {"fifo.BSG", PathKind::other},
    {"-h.BSG", PathKind::file},
    {"-", PathKind::directory},
};

PathKind kindOf(const std::string& path) {
    const auto found = paths.find(path);
    return found == paths.end() ? PathKind::missing : found->second;
}

// One value fixes a case's whole outcome: nothing starts the editor with exit code 0, help and
// version write to standard output with 0, usage and oneLine write to standard error with 2 and
// leave standard output empty.
enum class Prints { nothing, help, version, usage, oneLine };

constexpr const char* usageLine =
    "usage: crewdesk [-h | --help | -V | --version] [DIRECTORY | FILE.BSG]\n";

TEST(CommandLine, StartsInADirectoryOpensASaveFilePrintsHelpOrVersionAndRefusesTheRest) {
    // Rows are filled by position, so a refusal writes "." and {} just to reach errorHas;
    // directory and request are compared only in cases that start the editor.
    struct Case {
        std::vector<std::string> arguments;
        Prints prints;
        std::string directory = ".";
        std::optional<OpenRequest> request = std::nullopt;
        std::string errorHas = "";
    };
    // Order matters: "--version" before "--help" prints the version, "-h" before "-V" the help,
    // and "-x" before "--help" is an error. The kind counts before the name: FOO.BSG is a
    // directory here and is started in, while fifo.BSG, neither file nor directory, is refused. A
    // save file's directory is what precedes the last separator, "." when there is none and "/"
    // for "/ROOT.BSG". After "--", "-h.BSG" is a path; a lone "-" is one without it.
    const Case cases[] = {
        {{}, Prints::nothing},
        {{"--help"}, Prints::help},
        {{"-h"}, Prints::help},
        {{"--version"}, Prints::version},
        {{"-V"}, Prints::version},
        {{"--version", "--help"}, Prints::version},
        {{"-h", "-V"}, Prints::help},
        {{"--help", "nowhere"}, Prints::help},  // the help does not look at paths
        {{"games"}, Prints::nothing, "games"},
        {{"/home/ray/b17"}, Prints::nothing, "/home/ray/b17"},
        {{"FOO.BSG"}, Prints::nothing, "FOO.BSG"},
        {{"CAMP1.BSG"}, Prints::nothing, ".", OpenRequest{".", "CAMP1"}},
        {{"/home/ray/b17/camp1.bsg"},
         Prints::nothing,
         "/home/ray/b17",
         OpenRequest{"/home/ray/b17", "camp1"}},
        {{"/home/ray/b17/Camp2.Bsg"},
         Prints::nothing,
         "/home/ray/b17",
         OpenRequest{"/home/ray/b17", "Camp2"}},
        {{"/ROOT.BSG"}, Prints::nothing, "/", OpenRequest{"/", "ROOT"}},
        {{"b17/12345678.BSG"}, Prints::nothing, "b17", OpenRequest{"b17", "12345678"}},
        {{"--", "-h.BSG"}, Prints::nothing, ".", OpenRequest{".", "-h"}},
        {{"-"}, Prints::nothing, "-"},
        {{"b17/123456789.BSG"}, Prints::oneLine, ".", {}, "longer than the 8 characters"},
        {{"b17/MY CAMP.BSG"}, Prints::oneLine, ".", {}, "a blank or a control character"},
        {{"b17/.BSG"}, Prints::oneLine, ".", {}, "not a directory or a *.BSG file"},
        {{"b17/CAMP1.BSG.txt"}, Prints::oneLine, ".", {}, "not a directory or a *.BSG file"},
        {{"b17/CAMP1"}, Prints::oneLine, ".", {}, "not a directory or a *.BSG file"},
        {{"fifo.BSG"}, Prints::oneLine, ".", {}, "not a directory or a *.BSG file"},
        {{"nowhere"}, Prints::oneLine, ".", {}, "nowhere: no such file or directory"},
        {{"DEMO"}, Prints::oneLine, ".", {}, "DEMO: no such file or directory"},
        {{""}, Prints::usage, ".", {}, "an empty path"},
        {{"games", "CAMP1.BSG"}, Prints::usage, ".", {}, "one directory or save file at most"},
        {{"--Help"}, Prints::usage, ".", {}, "unknown option '--Help'"},
        {{"--version="}, Prints::usage, ".", {}, "unknown option '--version='"},
        {{"-x", "--help"}, Prints::usage, ".", {}, "unknown option '-x'"},
    };
    for (const Case& c : cases) {
        // Brackets show where each argument ends: {"games", "CAMP1.BSG"} reads [games][CAMP1.BSG],
        // and a single empty argument reads [], which differs from no arguments.
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += "[" + argument + "]";
        }
        SCOPED_TRACE(shown.empty() ? "no arguments" : shown);
        const CommandLineOutcome outcome = interpretCommandLine(c.arguments, kindOf);
        const bool runs = c.prints == Prints::nothing;
        EXPECT_EQ(outcome.runEditor, runs);
        EXPECT_EQ(outcome.exitCode,
                  c.prints == Prints::usage || c.prints == Prints::oneLine ? 2 : 0);
        if (runs) {
            EXPECT_EQ(outcome.directory, c.directory);
            EXPECT_EQ(outcome.openRequest, c.request);
        }
        switch (c.prints) {
            case Prints::nothing:
                EXPECT_EQ(outcome.standardOutput, "");
                EXPECT_EQ(outcome.standardError, "");
                break;
            case Prints::help:
                // rfind from position 0 can match only at index 0, so this tests for a prefix; a
                // usage line further down gives npos and fails.
                EXPECT_EQ(outcome.standardOutput.rfind(usageLine, 0), 0u);
#ifdef _WIN32
                EXPECT_NE(outcome.standardOutput.find("README.txt beside\ncrewdesk.exe"),
                          std::string::npos);
#else
                EXPECT_NE(outcome.standardOutput.find("crewdesk(6)"), std::string::npos);
#endif
                EXPECT_EQ(outcome.standardError, "");
                break;
            case Prints::version:
                // Neighbouring string literals are joined by the compiler, so CREWDESK_VERSION has
                // to be a macro that expands to a string literal.
                EXPECT_EQ(outcome.standardOutput, "crewdesk " CREWDESK_VERSION "\n");
                EXPECT_EQ(outcome.standardError, "");
                break;
            case Prints::usage:
                EXPECT_EQ(outcome.standardOutput, "");
                EXPECT_NE(outcome.standardError.find(c.errorHas), std::string::npos)
                    << outcome.standardError;
                // The newline in front makes sure that the usage line starts a line of its own,
                // below the message.
                EXPECT_NE(outcome.standardError.find(std::string("\n") + usageLine),
                          std::string::npos);
                break;
            case Prints::oneLine:
                // A path that cannot be used: one line that names it and says why.
                EXPECT_EQ(outcome.standardOutput, "");
                // The last argument is the refused path, which holds because each oneLine row has
                // exactly one argument; back() on an empty list would be undefined.
                EXPECT_EQ(outcome.standardError.rfind("crewdesk: " + c.arguments.back() + ": ", 0),
                          0u)
                    << outcome.standardError;
                EXPECT_NE(outcome.standardError.find(c.errorHas), std::string::npos)
                    << outcome.standardError;
                EXPECT_EQ(
                    std::count(outcome.standardError.begin(), outcome.standardError.end(), '\n'),
                    1);
                break;
        }
    }
}

// --history PATH and --restore N PATH name a save file (gone or not) and open no window;
// N is the history's to judge. Anything else about them is a usage error.
TEST(CommandLine, HistoryAndRestoreNameASaveFileAndOpenNoWindow) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<HistoryAsked> asked;  // none: a usage error
        std::string errorHas = "";
    };
    // HistoryAsked holds the path as typed, then its directory and name, then N. N stays text, so
    // "x" is accepted here just as "3" is. What follows an option is taken as its operand:
    // "-h.BSG" after --history is a path and needs no "--", and in {"--restore", "CAMP1.BSG"} one
    // operand is too few for both N and a path. A directory such as "games" is refused although it
    // exists.
    const Case cases[] = {
        {{"--history", "CAMP1.BSG"}, HistoryAsked{"CAMP1.BSG", {".", "CAMP1"}, std::nullopt}},
        {{"--restore", "3", "/home/ray/b17/camp1.bsg"},
         HistoryAsked{"/home/ray/b17/camp1.bsg", {"/home/ray/b17", "camp1"}, "3"}},
        {{"--restore", "x", "CAMP1.BSG"}, HistoryAsked{"CAMP1.BSG", {".", "CAMP1"}, "x"}},
        // A campaign that has gone may still have its history.
        {{"--history", "b17/GONE.BSG"}, HistoryAsked{"b17/GONE.BSG", {"b17", "GONE"}, {}}},
        {{"--history", "-h.BSG"}, HistoryAsked{"-h.BSG", {".", "-h"}, {}}},
        {{"--history"}, std::nullopt, "--history needs a save file's path"},
        {{"--restore", "CAMP1.BSG"}, std::nullopt, "--restore needs N and a save file's path"},
        {{"--history", "games"}, std::nullopt, "games: not a *.BSG file"},
        {{"--history", "b17/CAMP1"}, std::nullopt, "not a directory or a *.BSG file"},
        {{"--history", ""}, std::nullopt, "an empty path"},
        {{"--history", "CAMP1.BSG", "games"}, std::nullopt, "a path beside --history: games"},
        {{"--history", "CAMP1.BSG", "--restore", "1", "CAMP1.BSG"},
         std::nullopt,
         "given once, alone"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += "[" + argument + "]";
        }
        SCOPED_TRACE(shown);
        const CommandLineOutcome outcome = interpretCommandLine(c.arguments, kindOf);
        EXPECT_FALSE(outcome.runEditor);
        EXPECT_EQ(outcome.standardOutput, "");
        if (!c.asked) {
            EXPECT_EQ(outcome.history, std::nullopt);
            EXPECT_EQ(outcome.exitCode, 2);
            EXPECT_NE(outcome.standardError.find(c.errorHas), std::string::npos)
                << outcome.standardError;
            continue;
        }
        // ASSERT leaves the whole test on failure, so the following lines never dereference an
        // empty optional; the rows after a failing one are then not run.
        ASSERT_TRUE(outcome.history);
        EXPECT_EQ(outcome.history->path, c.asked->path);
        EXPECT_EQ(outcome.history->campaign, c.asked->campaign);
        EXPECT_EQ(outcome.history->restore, c.asked->restore);
        EXPECT_EQ(outcome.directory, c.asked->campaign.directory);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.standardError, "");
    }
    // The help still comes first, and tells of both.
    const CommandLineOutcome help = interpretCommandLine({"--history", "CAMP1.BSG", "-h"}, kindOf);
    EXPECT_EQ(help.history, std::nullopt);
    EXPECT_NE(help.standardOutput.find("--restore N FILE.BSG"), std::string::npos);
}

// No expected values are written down: interpretPath's answer for the same path is the yardstick,
// so a change that altered both functions alike would pass here and has to be caught by the tables
// of the other tests.
TEST(CommandLine, ADropOpensASaveFileTheCommandLineWouldOpenAndNothingElse) {
    for (const auto& [path, kind] : paths) {
        const PathMeaning meaning = interpretPath(path, kind);
        const std::optional<OpenRequest> drop = openRequestForDrop(path, kind);
        if (const OpenRequest* request = std::get_if<OpenRequest>(&meaning)) {
            EXPECT_EQ(drop, *request) << path;
        } else {
            EXPECT_EQ(drop, std::nullopt) << path << ": a drop opens no directory";
        }
    }
}

// The players' names as paths give them, in either system's style (Windows' UTF-16 comes
// as UTF-8): the prompt's code page 437 text, counted in characters; a DOS program's
// bytes on a POSIX disk as they are; a name the code page cannot hold refused by name.
TEST(CommandLine, APathsNameBecomesThePromptsTextInCharacters) {
    struct Case {
        std::string path;
        PathStyle style;
        OpenRequest request;
    };
    // The rows are built at run time from playerNames(): each name gives one POSIX and one Windows
    // path holding its listed form, and the expected request holds its prompt form.
    std::vector<Case> cases;
    for (const testing::PlayerName& name : testing::playerNames()) {
        cases.push_back(
            {"/home/ray/b17/" + name.listed, PathStyle::posix, {"/home/ray/b17", name.prompt}});
        cases.push_back({"C:\\Games\\Names\\" + name.listed,
                         PathStyle::windows,
                         {"C:\\Games\\Names", name.prompt}});
    }
    // A lone \xA5 is not valid UTF-8, so the name is not converted and the same byte is expected
    // back.
    cases.push_back({"b17/NI\xA5O.BSG", PathStyle::posix, {"b17", "NI\xA5O"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const PathMeaning meaning = interpretPath(c.path, PathKind::file, c.style);
        ASSERT_TRUE(std::holds_alternative<OpenRequest>(meaning));
        EXPECT_EQ(std::get<OpenRequest>(meaning), c.request);
        EXPECT_EQ(openRequestForDrop(c.path, PathKind::file, c.style), c.request);
    }
}

TEST(CommandLine, ANameTheCodePageCannotHoldIsRefusedNamingIt) {
    const std::string path = "/home/ray/b17/" + testing::refusedName + ".BSG";
    // The lookup answers file for any path; kindOf would call this one missing, since it is not in
    // the table, and the refusal would then be a different one.
    const CommandLineOutcome outcome =
        interpretCommandLine({path}, [](const std::string&) { return PathKind::file; });
    EXPECT_FALSE(outcome.runEditor);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.standardError, "crewdesk: " + path + ": the name " + testing::refusedName +
                                         " holds " + testing::refusedLetter +
                                         ", which the file-name prompt does not take\n");
    // Dropped, it is refused on the prompt's message line, a '?' for each letter lacking,
    // a name too long for the line cut short.
    const OpenRequest refused{.directory = {},
                              .name = {},
                              .refusal =
                                  "Not a DOS name: ?\xA2"
                                  "d?     "};
    // This drop does not give none, as one with a name too long does: it gives a request whose
    // directory and name are empty and whose refusal holds the text to show. The name takes nine
    // places, here four characters and five blanks. The literal is split after \xA2 because the d
    // would otherwise be read as part of the hex number.
    EXPECT_EQ(openRequestForDrop(path, PathKind::file), refused);
    // The two UTF-8 bytes C3 B3 become the one byte A2, so "Krak", A2, "w-" and the first '?' make
    // eight characters; '~' in the ninth place marks the cut.
    const OpenRequest cut{.directory = {},
                          .name = {},
                          .refusal =
                              "Not a DOS name: Krak\xA2"
                              "w-?~"};
    EXPECT_EQ(openRequestForDrop("Krak\xC3\xB3w-" + testing::refusedName + ".BSG", PathKind::file),
              cut);
    // Five letters, the two bytes C3 91 counted as one character, and "A12" make nine. The split
    // keeps the A after \x91 out of the hex number.
    const std::string tooLong =
        "b17/CAMPA\xC3\x91"
        "A12.BSG";  // 9 characters
    const CommandLineOutcome longer =
        interpretCommandLine({tooLong}, [](const std::string&) { return PathKind::file; });
    EXPECT_NE(longer.standardError.find("the name CAMPA\xC3\x91"
                                        "A12 is longer than the 8"),
              std::string::npos)
        << longer.standardError;
}

}  // namespace
}  // namespace crewdesk
