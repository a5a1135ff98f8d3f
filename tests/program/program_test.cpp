// The spine end to end: start-up, the quit question, F10 and the error handler, on the
// headless backend over an in-memory directory. The leading blank of each script passes
// the title.
#include "program/program.h"

#include <gtest/gtest.h>

#include "editing/navigation.h"
#include "roster/layout.h"
#include "savefile/codec.h"
#include "savefile/demo_campaign.h"
#include "support/printing.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::cellsAt;
using testing::ProgramHarness;

// The demo campaign changed, as a file: a date outside the calendar, say.
testing::Bytes demoWith(void (*change)(SaveGame&)) {
    // Starting from the decoded demo keeps the rest of the campaign valid, so a test that fails on
    // the result fails on the one change made. The altered file still loads; a bad date shows
    // itself when the panels are drawn.
    SaveGame game = decodeSaveGame(demoCampaignImage());
    change(game);
    return testing::fileOf(game);
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { run.files.putFile("DEMO.BSG", testing::demoBytes()); }

    // Reads the full 25 cells of the message field, which is why the expected texts are padded
    // with blanks: the remains of a longer message would be noticed.
    std::string messageLine() { return cellsAt(run.ctx.screen, messageRow, messageColumn, 25); }

    ProgramHarness run;
};

TEST_F(ProgramTest, StartUpSetsThePaletteFramesThePanelsAndPrompts) {
    // run returns false when the keys run out with the program still going, and true when the
    // program has ended by itself.
    EXPECT_FALSE(run.run(" "));
    const Screen& screen = run.ctx.screen;
    EXPECT_EQ(screen.palette()[0], (PaletteEntry{18, 25, 18}));
    EXPECT_EQ(screen.palette()[15], (PaletteEntry{55, 55, 55}));
    EXPECT_EQ(screen.pixel(2, 5), 13);      // header frame
    EXPECT_EQ(screen.pixel(2, 120), 13);    // crew frame
    EXPECT_EQ(screen.pixel(403, 120), 13);  // mission frame
    EXPECT_EQ(screen.pixel(403, 360), 13);  // key hints frame
    EXPECT_EQ(cellsAt(screen, 2, 5, 17), "File *.BSG     : ");
    EXPECT_EQ(cellsAt(screen, 2, 22, 8), "░░░░░░░░") << "the file-name field";
}

TEST_F(ProgramTest, TheFirstDisplayLeavesTheStarOnThePlayerNameAlone) {
    EXPECT_FALSE(run.run(" DEMO{Enter}"));
    const Screen& screen = run.ctx.screen;
    EXPECT_EQ(run.ctx.shell.currentLine, Line::playerName);
    EXPECT_EQ(cellsAt(screen, 3, 21, 1), "*");
    EXPECT_EQ(testing::rowColours(screen, 3).substr(20, 1), "7") << "in the highlight colour";
    EXPECT_EQ(cellsAt(screen, 9, 23, 1), " ") << "the selectors' stars are cleared";
    EXPECT_EQ(cellsAt(screen, 9, 71, 1), " ");
    // The numbers beside the star cells show that both selectors were drawn, so the blanks checked
    // above are not just places the display never reached.
    EXPECT_EQ(cellsAt(screen, 9, 24, 3), " 1 ") << "crew member 1";
    EXPECT_EQ(cellsAt(screen, 9, 72, 3), " 1 ") << "mission 1";
}

TEST_F(ProgramTest, LaterTheMissionSelectorLeavesTheLineAndTheStar) {
    std::string keys = " DEMO{Enter}";
    // Builds one {Down} for each step from the player's name to the result, following lineBelow,
    // so the script keeps fitting if lines are added between them.
    for (Line line = Line::playerName; line != Line::result; line = lineBelow(line)) {
        keys += "{Down}";
    }
    EXPECT_FALSE(run.run(keys + "M"));
    EXPECT_EQ(run.ctx.shell.currentLine, Line::result);
    // The display starts on mission 1, and M moves on to the next.
    EXPECT_EQ(run.ctx.editing.selectedMission, 2);
    EXPECT_EQ(cellsAt(run.ctx.screen, 17, 70, 1), "*");
    EXPECT_EQ(cellsAt(run.ctx.screen, 3, 21, 1), " ");
}

TEST_F(ProgramTest, AFirstDisplayCutShortInTheMissionPanelLeavesThePlayerNameCurrent) {
    const testing::Bytes bad = demoWith([](SaveGame& game) { game.missionLog[0].date = 600; });
    run.files.putFile("BAD.BSG", bad);
    EXPECT_FALSE(run.run(" BAD{Enter}"));
    EXPECT_EQ(messageLine(), "Internal error           ");
    EXPECT_EQ(run.ctx.shell.currentLine, Line::playerName);
    EXPECT_EQ(run.ctx.editing.selectedMission, 1);
    // The mission panel fails partway: the target is drawn before the bad date is reached, while
    // the star, which comes last, is missing.
    EXPECT_EQ(cellsAt(run.ctx.screen, 12, 52, 6), "Antwer") << "the target stands";
    EXPECT_EQ(cellsAt(run.ctx.screen, 3, 21, 1), " ") << "no star yet";
    // A second run from the start, because the first has used up its keys. One {Down} lands on the
    // line below the player's name, which proves that the key loop began there.
    ProgramHarness next;
    next.files.putFile("BAD.BSG", bad);
    EXPECT_FALSE(next.run(" BAD{Enter}{Down}"));
    EXPECT_EQ(next.ctx.shell.currentLine, Line::missionsStarted);
}

TEST_F(ProgramTest, EscapeAndNoEndsWithoutWritingAndResetsTheScreen) {
    for (const char* answer : {"n", "N", "{Esc}"}) {
        // Each answer ends its program, so each needs a harness and a directory of its own.
        ProgramHarness quit;
        quit.files.putFile("DEMO.BSG", testing::demoBytes());
        // The {Down}+ changes a value before the question, so the unchanged bytes below show that
        // the edit was dropped and not merely that there was nothing to write.
        ASSERT_TRUE(quit.run(std::string(" DEMO{Enter}{Down}+{Esc}") + answer)) << answer;
        EXPECT_EQ(quit.files.names(), std::vector<std::string>{"DEMO.BSG"}) << answer;
        EXPECT_EQ(quit.files.bytes("DEMO.BSG"), testing::demoBytes()) << answer;
        EXPECT_EQ(quit.ctx.screen.palette(), standardPalette) << answer;
        EXPECT_EQ(std::count(quit.ctx.screen.page().begin(), quit.ctx.screen.page().end(), 0),
                  640 * 480)
            << answer;
        // The campaign's file is held open while it is loaded; quitting has to release it.
        EXPECT_EQ(quit.files.openFileCount(), 0u) << answer;
    }
}

TEST_F(ProgramTest, QuestionIgnoresOtherKeysAndStays) {
    EXPECT_FALSE(run.run(" DEMO{Enter}{Esc}x{F10}{Down}1"));
    EXPECT_EQ(messageLine().substr(0, 17), "Save ? Y/N       ");
    // DEM}.BSG is the backup a save leaves, named by putting } in place of the last letter of
    // DEMO. Its absence is the sign that no save took place.
    EXPECT_FALSE(run.files.exists("DEM}.BSG")) << "F10 at the question does not save";
}

TEST_F(ProgramTest, QuestionStillTakesNoAfterIgnoredKeys) {
    // The same keys as in the test before, with n added: the ignored ones neither answer the
    // question nor spoil the next answer.
    EXPECT_TRUE(run.run(" DEMO{Enter}{Esc}x{F10}{Down}1n"));
    EXPECT_FALSE(run.files.exists("DEM}.BSG"));
}

TEST_F(ProgramTest, EscapeAndYesSavesAndEndsWithoutClearing) {
    ASSERT_TRUE(run.run(" DEMO{Enter}{Esc}y"));
    EXPECT_TRUE(run.files.exists("DEM}.BSG"));
    // The backup holds the file as it was before the save.
    EXPECT_EQ(run.files.bytes("DEM}.BSG"), testing::demoBytes());
    EXPECT_EQ(run.ctx.screen.palette()[0], (PaletteEntry{18, 25, 18})) << "palette kept";
    EXPECT_EQ(run.ctx.screen.pixel(2, 5), 13) << "screen kept";
    // A single short tone, that of the save; a refusal would have added another.
    ASSERT_EQ(run.platform.tones().size(), 1u);
    EXPECT_EQ(run.platform.tones()[0].frequencyHz, 3000);
    EXPECT_DOUBLE_EQ(run.platform.tones()[0].ticks, 0.3);
}

TEST_F(ProgramTest, F10SavesAndEditingGoesOnOnTheSameLine) {
    EXPECT_FALSE(run.run(" DEMO{Enter}{Down}{Down}{F10}"));
    EXPECT_EQ(run.ctx.shell.currentLine, Line::missionsCompleted);
    // Asks for the handle kept from loading to still belong to DEMO.BSG after the save, so that
    // the next save goes to the file on disk and not to the backup.
    EXPECT_TRUE(run.files.names("DEMO.BSG", run.ctx.loaded.handle)) << "the saved file is held";
    EXPECT_TRUE(run.files.exists("DEM}.BSG"));
    // The file has its full length again after being written.
    EXPECT_EQ(run.files.bytes("DEMO.BSG").size(), saveImageSize);
    EXPECT_EQ(cellsAt(run.ctx.screen, 5, 26, 1), "*");
}

TEST_F(ProgramTest, RefusedNameGivesTheFileErrorAndThePromptAgain) {
    // A name with a path in it is refused before anything is created, so the directory listing
    // below is unchanged.
    EXPECT_FALSE(run.run(" ../x{Enter}"));
    EXPECT_EQ(messageLine(), "Error opening file       ");
    EXPECT_EQ(cellsAt(run.ctx.screen, 2, 22, 8), "░░░░░░░░");
    EXPECT_EQ(cellsAt(run.ctx.screen, 11, 2, 8), "Position") << "labels still in place";
    EXPECT_EQ(run.files.names(), std::vector<std::string>{"DEMO.BSG"});
}

TEST_F(ProgramTest, NameAfterARefusedOneLoads) {
    // The refused name and the good one go through the same run, so the error must leave the
    // prompt able to take and load another name.
    EXPECT_FALSE(run.run(" ../x{Enter}DEMO{Enter}"));
    EXPECT_EQ(cellsAt(run.ctx.screen, 2, 22, 4), "DEMO");
    EXPECT_EQ(cellsAt(run.ctx.screen, 3, 21, 1), "*");
}

TEST_F(ProgramTest, MissingNameIsReportedAndLeavesNothingBehind) {
    EXPECT_FALSE(run.run(" NOSUCH{Enter}"));
    EXPECT_EQ(messageLine(), "Save file not found      ");
    // Looking for a name must not create it: an empty NOSUCH.BSG would appear in this list.
    EXPECT_EQ(run.files.names(), std::vector<std::string>{"DEMO.BSG"});
    EXPECT_EQ(run.files.openFileCount(), 0u);
}

TEST_F(ProgramTest, EmptyFileIsReportedAndStays) {
    // An empty file gets the same message as a missing one, but unlike a name that was not there
    // before, it must not be removed.
    run.files.putFile("EMPTY.BSG", {});
    EXPECT_FALSE(run.run(" EMPTY{Enter}"));
    EXPECT_EQ(messageLine(), "Save file not found      ");
    ASSERT_TRUE(run.files.exists("EMPTY.BSG")) << "perhaps the game's, about to be written";
    EXPECT_TRUE(run.files.bytes("EMPTY.BSG").empty());
    EXPECT_TRUE(run.promptShown());
}

TEST_F(ProgramTest, ACampaignAnotherEditorHoldsIsRefusedAndThePromptComesBack) {
    // Works on the same in-memory directory as run. It has to live until the end of the test,
    // because the campaign counts as in use for as long as this harness holds it.
    ProgramHarness other(run.files);
    ASSERT_EQ(other.load("DEMO"), OpenOutcome::loaded);
    // Typed in lower case, the name still meets the file held as DEMO, since names are matched
    // without regard to case.
    EXPECT_FALSE(run.run(" demo{Enter}"));
    EXPECT_EQ(messageLine(), "In use by another editor ");
    EXPECT_TRUE(run.promptShown());
    EXPECT_TRUE(run.platform.titles().empty()) << "no campaign named in the title";
}

TEST_F(ProgramTest, InternalErrorResumesTheKeyLoop) {
    // A plane date outside the calendar fails the header in the middle: the name and
    // status are drawn, the counters are not, and the panels of the first display are
    // skipped.
    run.files.putFile("BAD.BSG", demoWith([](SaveGame& game) { game.plane.date = 600; }));
    EXPECT_FALSE(run.run(" BAD{Enter}"));
    EXPECT_EQ(messageLine(), "Internal error           ");
    EXPECT_EQ(cellsAt(run.ctx.screen, 3, 62, 11), "Operational");
    EXPECT_EQ(cellsAt(run.ctx.screen, 4, 27, 3), "   ") << "counters undrawn";
    // The first display counts as done although it was cut short.
    EXPECT_TRUE(run.ctx.shell.firstDisplayDone);
    EXPECT_EQ(run.ctx.shell.currentLine, Line::playerName) << "the key loop starts on a real line";
}

TEST_F(ProgramTest, KeysAfterAnInternalErrorAreReadNormally) {
    run.files.putFile("BAD.BSG", demoWith([](SaveGame& game) { game.plane.date = 600; }));
    // A single {Down} reaches the line below the player's name, so recovering from the error
    // swallowed no key.
    EXPECT_FALSE(run.run(" BAD{Enter}{Down}"));
    EXPECT_EQ(run.ctx.shell.currentLine, Line::missionsStarted);
    EXPECT_EQ(cellsAt(run.ctx.screen, 4, 26, 1), "*");
}

TEST_F(ProgramTest, AfterAnInternalErrorTheCampaignIsStillSaved) {
    const testing::Bytes bad = demoWith([](SaveGame& game) { game.plane.date = 600; });
    run.files.putFile("BAD.BSG", bad);
    // Two {Down} lead to the completed missions, + changes that counter and F10 saves, all after
    // the header failed to draw.
    EXPECT_FALSE(run.run(" BAD{Enter}{Down}{Down}+{F10}"));
    EXPECT_EQ(messageLine(), "                         ");
    // The backup keeps the loaded bytes, bad date included, while the new BAD.BSG carries the
    // edited counter. The date stops the drawing but not the saving.
    EXPECT_EQ(run.files.bytes("BA}.BSG"), bad);
    EXPECT_EQ(decodeSaveGame(testing::imageOf(run.files.bytes("BAD.BSG"))).plane.missionsCompleted,
              run.ctx.game.plane.missionsCompleted);
    EXPECT_FALSE(run.promptShown());
}

TEST_F(ProgramTest, F10WithNothingLoadedSendsBackToThePrompt) {
    // The load's read fails: the key loop runs, on nothing loaded.
    run.faults.failEvery(FileOperation::read, FileFault::ioError);
    // With nothing loaded, F10 has no campaign to write: it ends in the file error and the prompt,
    // and the listing below shows neither a backup nor a new file.
    EXPECT_FALSE(run.run(" DEMO{Enter}{F10}"));
    EXPECT_EQ(messageLine(), "Error opening file       ");
    EXPECT_TRUE(run.promptShown());
    EXPECT_EQ(run.files.names(), std::vector<std::string>{"DEMO.BSG"});
}

TEST_F(ProgramTest, EscapeInTheFileNamePromptEndsAtOnce) {
    // The script holds no key after {Esc}, so a true result also means that no save question was
    // asked; a question would have waited for an answer and made this false.
    EXPECT_TRUE(run.run(" DE{Esc}"));
    EXPECT_EQ(run.ctx.screen.palette(), standardPalette);
    EXPECT_EQ(run.files.names(), std::vector<std::string>{"DEMO.BSG"});
}

}  // namespace
}  // namespace crewdesk
