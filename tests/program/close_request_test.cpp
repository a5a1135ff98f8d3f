// Close requests (the window's close button) through the whole program: where Escape
// leaves or quits, a close does exactly what Escape does; at a question on the message
// line it does nothing, however often it comes, and the question is then answered as
// before.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/memory_user_files.h"
#include "support/program_harness.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

using testing::Bytes;
using testing::ProgramHarness;

// Everything a run leaves that a player or the game could see.
struct Outcome {
    bool ended = false;
    std::vector<std::string> names;
    std::vector<Bytes> contents;
    std::size_t recoveries = 0;  // files in the user's state folder
    std::vector<std::uint8_t> page;
    Palette palette{};
    std::string message;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// What comes before the keys of a case: nothing, another program writing the campaign
// anew between two keys, or an earlier run killed with an edit unsaved.
enum class Before : std::uint8_t { nothing, changedOnDisk, editsLeft };

// The demo campaign, `keys` typed, then (on changedOnDisk) another program writes the
// campaign anew, then `more` typed.
Outcome outcomeOf(const std::string& keys, Before before, const std::string& more) {
    MemoryFiles disk;
    disk.putFile("DEMO.BSG", testing::demoBytes());
    MemoryUserFiles userFiles;
    if (before == Before::editsLeft) {
        ProgramHarness killed(disk);
        killed.ctx.userFiles = &userFiles;
        killed.run(" DEMO{Enter}{Right}+");
        disk.closeAll();
    }
    ProgramHarness run(disk);
    run.ctx.userFiles = &userFiles;
    if (before == Before::changedOnDisk) {
        const Bytes newer = testing::toBytes(testing::canaryImage());
        run.run(keys, {{[&] { disk.putFile("DEMO.BSG", newer); }, more}});
    } else {
        run.run(keys + more);
    }
    Outcome outcome;
    outcome.ended = run.ended;
    outcome.names = disk.names();
    for (const std::string& name : outcome.names) {
        outcome.contents.push_back(disk.bytes(name));
    }
    outcome.recoveries = userFiles.names(UserFiles::Folder::state).size();
    outcome.page = run.ctx.screen.page();
    outcome.palette = run.ctx.screen.palette();
    outcome.message = run.messageLine();
    return outcome;
}

const std::string edited = " DEMO{Enter}{Down}+";  // missions started, one up
const std::string saveQuestion = "Save ? Y/N               ";

TEST(CloseRequest, WhereEscapeLeavesOrQuitsACloseDoesTheSame) {
    struct Case {
        const char* where;
        std::string keys;     // up to the Escape or the close
        bool endsAtOnce;      // what Escape does there, checked on both
        const char* message;  // the message line then, when the program goes on
    };
    const Case cases[] = {
        {"the file-name prompt", " DE", true, ""},
        {"the roster, nothing edited", " DEMO{Enter}", false, "Save ? Y/N               "},
        {"the roster, edited", edited, false, "Save ? Y/N               "},
        {"the player's name", edited + "{Up}+Ab", false, "Save ? Y/N               "},
        {"the plane's name", edited + "{Up}{Right}{Up}+Ab", false, "Save ? Y/N               "},
        {"the manual from the roster", edited + "{F1}{Down}", false, "                         "},
        {"the manual from the prompt", " DE{F1}{Down}", false, "                         "},
    };
    for (const Case& c : cases) {
        const Outcome escaped = outcomeOf(c.keys + "{Esc}", Before::nothing, "");
        EXPECT_EQ(escaped.ended, c.endsAtOnce) << c.where;
        if (!c.endsAtOnce) {
            EXPECT_EQ(escaped.message, c.message) << c.where;
        }
        // And whatever follows: the answers to the question, or the next keys.
        for (const char* then : {"", "n", "y", "{Down}+", "{Esc}n"}) {
            EXPECT_TRUE(outcomeOf(c.keys + "{Close}", Before::nothing, then) ==
                        outcomeOf(c.keys + "{Esc}", Before::nothing, then))
                << c.where << ", then " << then;
        }
    }
}

TEST(CloseRequest, AtAQuestionAnyNumberOfClosesAnswersNothing) {
    struct Case {
        const char* question;
        std::string keys;  // typed before another program may change the campaign
        Before before;
        std::string asking;  // the keys then that bring up the question
        const char* shown;
    };
    const Case cases[] = {
        {"the save question", edited, Before::nothing, "{Esc}", "Save ? Y/N               "},
        {"the save question a close asked", edited, Before::nothing, "{Close}",
         "Save ? Y/N               "},
        {"the save question from a name", edited, Before::nothing, "{Up}+Ab{Close}",
         "Save ? Y/N               "},
        {"the question before saving over a changed campaign", edited, Before::changedOnDisk,
         "{F10}", "Changed on disk! Save?Y/N"},
        {"that question on the way out", edited, Before::changedOnDisk, "{Esc}y",
         "Changed on disk! Save?Y/N"},
        {"the question after a load whose edits a kill left", " DEMO", Before::editsLeft, "{Enter}",
         "Recover unsaved edits?Y/N"},
    };
    for (const Case& c : cases) {
        const Outcome asked = outcomeOf(c.keys, c.before, c.asking);
        EXPECT_FALSE(asked.ended) << c.question;
        EXPECT_EQ(asked.message, c.shown) << c.question;
        for (const char* closes : {"{Close}", "{Close}{Close}", "{Close}x{Close}{Close}"}) {
            const Outcome closed = outcomeOf(c.keys, c.before, c.asking + closes);
            EXPECT_TRUE(closed == asked) << c.question << ": " << closes << " answered it";
            for (const char* answer : {"n", "y", "{Esc}"}) {
                EXPECT_TRUE(outcomeOf(c.keys, c.before, c.asking + closes + answer) ==
                            outcomeOf(c.keys, c.before, c.asking + answer))
                    << c.question << ": " << closes << " then " << answer;
            }
        }
    }
}

// The case the close button met before: two clicks 0.3 s apart. The first asks, the
// second must leave the question up and the edits unsaved but not lost.
TEST(CloseRequest, TwoClosesInARowNeverQuitWithoutSaving) {
    ProgramHarness run;
    run.files.putFile("DEMO.BSG", testing::demoBytes());
    EXPECT_FALSE(run.run(edited + "{Close}{Close}"));
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.messageLine(), saveQuestion);
    EXPECT_EQ(run.files.names(), std::vector<std::string>{"DEMO.BSG"});
    EXPECT_FALSE(run.ctx.game == run.ctx.stored) << "the edit is still there to save";
}

}  // namespace
}  // namespace crewdesk
