// A file opened from outside, named on the command line or dropped on the window: at the
// file-name prompt its directory becomes the current one and its name is typed there with
// Enter, so that everything follows as though the user had typed it; everywhere else it
// is refused with the refusal tone and nothing changes, but on the title, which a drop
// leaves as a key would, the file then opening as though the program had been started
// with it. Each case is checked against the
// same run with the name typed by hand, or without the drop.
#include <gtest/gtest.h>

#include "platform/headless/key_script.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::cellsAt;
using testing::ProgramHarness;

const std::string games = "/home/ray/b17";

// The demo campaign as CAMP1.BSG in the games directory, and DEMO.BSG where the program
// starts.
void putCampaigns(ProgramHarness& run) {
    run.files.putFile("DEMO.BSG", testing::demoBytes());
    run.files.putFileIn(games, "CAMP1.BSG", testing::demoBytes());
}

// Runs the keys before, the drop, the keys after (a drop of std::nullopt: something no
// prompt can take).
void runWithDrop(ProgramHarness& run, std::string_view before,
                 const std::optional<OpenRequest>& drop, std::string_view after) {
    run.platform.addKeys(parseKeyScript(before));
    run.platform.addDrop(drop);
    run.platform.addKeys(parseKeyScript(after));
    run.run("");
}

// The run of the same keys over the campaign in the directory the program starts in.
void runTyped(ProgramHarness& run, std::string_view keys) {
    run.files.putFile("CAMP1.BSG", testing::demoBytes());
    run.run(keys);
}

void expectSamePage(const ProgramHarness& run, const ProgramHarness& reference) {
    EXPECT_EQ(run.ctx.screen.page(), reference.ctx.screen.page()) << "the page differs";
    EXPECT_EQ(run.ctx.screen.palette(), reference.ctx.screen.palette());
}

TEST(OpenRequest, FromTheCommandLineItOpensAfterTheTitleAsThoughItsNameWereTyped) {
    ProgramHarness run;
    putCampaigns(run);
    run.ctx.shell.openRequest = OpenRequest{games, "CAMP1"};
    EXPECT_FALSE(run.run(" "));
    ProgramHarness typed;
    runTyped(typed, " CAMP1{Enter}");

    expectSamePage(run, typed);
    EXPECT_EQ(cellsAt(run.ctx.screen, 2, 22, 8), "CAMP1   ") << "the name stands in the field";
    EXPECT_EQ(run.files.boundDirectory(), games);
    EXPECT_EQ(run.ctx.loaded.diskName, "CAMP1.BSG");
    EXPECT_EQ(run.ctx.game, typed.ctx.game);
    EXPECT_EQ(run.platform.titles(), std::vector<std::string>{"CREWDESK - CAMP1.BSG"});
    EXPECT_FALSE(run.ctx.shell.openRequest) << "taken once";
}

TEST(OpenRequest, ItIsTheTypedNameThatIsLookedUpIgnoringCaseWithTheSameMessages) {
    struct Case {
        std::string name;
        const char* typedKeys;  // the same by hand
        std::string message;
    };
    const Case cases[] = {
        {"camp1", " camp1{Enter}", "                         "},
        {"NOSUCH", " NOSUCH{Enter}", "Save file not found      "},
        {"A\\B", " A\\B{Enter}", "Error opening file       "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHarness run;
        putCampaigns(run);
        run.ctx.shell.openRequest = OpenRequest{games, c.name};
        run.run(" ");
        ProgramHarness typed;
        runTyped(typed, c.typedKeys);
        expectSamePage(run, typed);
        EXPECT_EQ(run.messageLine(), c.message);
        EXPECT_EQ(run.files.boundDirectory(), games) << "the directory is current all the same";
        EXPECT_EQ(run.files.exists("NOSUCH.BSG"), false) << "a missing name leaves nothing";
    }
}

TEST(OpenRequest, ADirectoryThatCannotBeBoundIsAFileErrorAndTheOldDirectoryStays) {
    ProgramHarness run;
    putCampaigns(run);
    run.ctx.shell.openRequest = OpenRequest{"/gone", "CAMP1"};
    EXPECT_FALSE(run.run(" "));
    EXPECT_EQ(run.messageLine(), "Error opening file       ");
    EXPECT_TRUE(run.promptShown());
    EXPECT_EQ(run.files.boundDirectory(), "");
    EXPECT_FALSE(run.ctx.shell.openRequest) << "not tried again";
}

TEST(OpenRequest, DroppedAtThePromptItReplacesWhatWasTypedAndLoads) {
    for (const char* before : {" ", " DE", " NOSUCH{Enter}", " {F1}{Esc}X"}) {
        SCOPED_TRACE(before);
        ProgramHarness run;
        putCampaigns(run);
        runWithDrop(run, before, OpenRequest{games, "CAMP1"}, "{Down}");
        ProgramHarness typed;
        runTyped(typed,
                 std::string(before) + "{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}CAMP1{Enter}{Down}");
        expectSamePage(run, typed);
        EXPECT_EQ(run.files.boundDirectory(), games);
        EXPECT_EQ(run.ctx.loaded.diskName, "CAMP1.BSG");
        EXPECT_TRUE(run.platform.tones().empty());
    }
}

TEST(OpenRequest, DroppedOnTheTitleItLeavesItAndOpensAsTheFileTheProgramStartedWith) {
    ProgramHarness run;
    putCampaigns(run);
    runWithDrop(run, "", OpenRequest{games, "CAMP1"}, "{Down}");
    ProgramHarness started;
    putCampaigns(started);
    started.ctx.shell.openRequest = OpenRequest{games, "CAMP1"};
    started.run(" {Down}");

    expectSamePage(run, started);
    EXPECT_EQ(run.files.boundDirectory(), games);
    EXPECT_EQ(run.ctx.loaded.diskName, "CAMP1.BSG");
    EXPECT_EQ(run.ctx.game, started.ctx.game);
    EXPECT_TRUE(run.platform.tones().empty());
}

// A save file whose name has a letter the prompt lacks: at the prompt the message line
// names it, after the refusal tone; the next letter typed wipes it as any message.
TEST(OpenRequest, ADropOfANameThePromptCannotHoldIsRefusedNamingIt) {
    // Łódź as a drop has it: ó is 0xA2 in the code page, Ł and ź have no code.
    const OpenRequest refused{.directory = {},
                              .name = {},
                              .refusal =
                                  "Not a DOS name: ?\xA2"
                                  "d?     "};
    ProgramHarness run;
    putCampaigns(run);
    runWithDrop(run, " DE", refused, "");
    EXPECT_EQ(run.messageLine(),
              "Not a DOS name: ?\xC3\xB3"
              "d?     ");
    ASSERT_EQ(run.platform.tones().size(), 1U);
    EXPECT_EQ(run.platform.tones().back().frequencyHz, 8000);
    EXPECT_EQ(cellsAt(run.ctx.screen, 2, 22, 2), "DE") << "what was typed stays";

    ProgramHarness typedOn;
    putCampaigns(typedOn);
    runWithDrop(typedOn, " DE", refused, "MO{Enter}");
    ProgramHarness undisturbed;
    putCampaigns(undisturbed);
    undisturbed.run(" DEMO{Enter}");
    expectSamePage(typedOn, undisturbed);

    ProgramHarness atTitle;
    putCampaigns(atTitle);
    runWithDrop(atTitle, "", refused, " DEMO{Enter}");
    expectSamePage(atTitle, undisturbed);
    EXPECT_EQ(atTitle.platform.tones().size(), undisturbed.platform.tones().size() + 1);
}

// Where no file can be opened, and at the prompt for a drop of something no prompt can
// take: the refusal tone, and the run goes on as though nothing had been dropped.
TEST(OpenRequest, ADropAnywhereElseIsRefusedWithTheToneAndChangesNothing) {
    struct Case {
        const char* where;
        const char* before;
        const char* after;
        bool openable = true;
    };
    const Case cases[] = {
        {"the title, nothing openable", "", " DE", false},
        {"the roster", " DEMO{Enter}{Down}", "+"},
        {"the roster, edited", " DEMO{Enter}{Down}+", "{Down}"},
        {"the help from the roster", " DEMO{Enter}{F1}{Down}", "{Esc}"},
        {"the help from the prompt", " {F1}", "{Esc}DEMO{Enter}"},
        {"the save question", " DEMO{Enter}{Esc}", "x"},
        {"the player's name", " DEMO{Enter}+Ka", "te{Enter}"},
        {"the plane's name", " DEMO{Enter}{Right}{Up}{Up}{Up}{Up}+", "Sue{Enter}"},
        {"the prompt, nothing openable", " DE", "MO{Enter}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ProgramHarness run;
        putCampaigns(run);
        const std::optional<OpenRequest> drop =
            c.openable ? std::optional<OpenRequest>(OpenRequest{games, "CAMP1"}) : std::nullopt;
        runWithDrop(run, c.before, drop, c.after);
        ProgramHarness undisturbed;
        putCampaigns(undisturbed);
        undisturbed.run(std::string(c.before) + c.after);

        expectSamePage(run, undisturbed);
        EXPECT_EQ(run.ctx.game, undisturbed.ctx.game);
        EXPECT_EQ(run.files.boundDirectory(), "");
        EXPECT_EQ(run.ctx.loaded.diskName, undisturbed.ctx.loaded.diskName);
        ASSERT_EQ(run.platform.tones().size(), undisturbed.platform.tones().size() + 1);
        EXPECT_EQ(run.platform.tones().back().frequencyHz, 8000);
        EXPECT_EQ(run.platform.tones().back().ticks, 3);
    }
}

}  // namespace
}  // namespace crewdesk
