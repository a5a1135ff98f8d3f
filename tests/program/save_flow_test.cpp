// F10 and Escape-Y through the whole program, with other programs acting on the directory
// between keys: a campaign changed on disk, permissions, a full or read-only disk, a
// blocked backup. A failed save loses nothing, says why, and the same edits are saved by
// the next F10 once the cause is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/layout.h"
#include "savefile/codec.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::Bytes;
using testing::ProgramHarness;

// The space passes the title, DEMO and Enter load the campaign, and Down leaves the player's name
// for the line below. Keys a test adds after these therefore start on missions started, with one
// edit not yet saved.
constexpr const char* edit = " DEMO{Enter}{Down}+";  // missions started, one up
// As wide as the message line, so that comparing with it means no message at all.
const std::string blank(25, ' ');

class SaveFlow : public ::testing::Test {
  protected:
    void SetUp() override { run.files.putFile("DEMO.BSG", testing::demoBytes()); }

    // The campaign as the edit leaves it, written over the demo campaign.
    Bytes edited() {
        SaveGame game = decodeSaveGame(testing::imageOf(testing::demoBytes()));
        game.fileName = "DEMO";
        // A second program with its own directory types the same keys but never saves. Its game in
        // memory is then encoded over the demo image, so the expected bytes do not depend on the
        // save being tested.
        ProgramHarness reference;
        reference.files.putFile("DEMO.BSG", testing::demoBytes());
        reference.run(edit);
        return testing::toBytes(
            encodeSaveGame(reference.ctx.game, testing::imageOf(testing::demoBytes())));
    }

    std::string message() const { return run.messageLine(); }

    ProgramHarness run;
    // Differs from the demo campaign, so putting it in place after loading counts as a change on
    // disk.
    const Bytes newer = testing::toBytes(testing::canaryImage());
};

TEST_F(SaveFlow, ACampaignChangedOnDiskIsSavedOverOnlyAfterYesAndTheNewerFileIsKept) {
    std::string asked;
    // Each step is an action and then the keys typed after it. The newer file thus arrives between
    // the edit and F10, and the question is read before y answers it. The result is false because
    // the keys run out while the program still waits for one.
    EXPECT_FALSE(run.run(edit, {{[&] { run.files.putFile("DEMO.BSG", newer); }, "{F10}"},
                                {[&] { asked = message(); }, "y"}}));
    EXPECT_EQ(asked, "Changed on disk! Save?Y/N");
    EXPECT_EQ(message(), blank);
    EXPECT_EQ(run.files.bytes("DEMO.BSG"), edited()) << "built on the campaign as loaded";
    EXPECT_EQ(run.files.bytes("DEM}.BSG"), newer) << "the newer file is the backup";
}

TEST_F(SaveFlow, NoOrEscapeAtTheQuestionSavesNothingAndEditingGoesOn) {
    for (const char* answer : {"n", "N", "{Esc}"}) {
        ProgramHarness program;
        program.files.putFile("DEMO.BSG", testing::demoBytes());
        // Only the last Down may move: it leads from missions started to missions completed. Had
        // the x or the first Down been kept for later or obeyed at the question, the line or the
        // campaign would end up different.
        EXPECT_FALSE(program.run(edit, {{[&] { program.files.putFile("DEMO.BSG", newer); },
                                         std::string("{F10}x{Down}") + answer + "{Down}"}}))
            << answer;
        // One name in the directory means neither a backup nor a half-made file was left behind.
        EXPECT_EQ(program.files.names(), std::vector<std::string>{"DEMO.BSG"}) << answer;
        EXPECT_EQ(program.files.bytes("DEMO.BSG"), newer) << answer;
        EXPECT_EQ(program.messageLine(), blank) << answer;
        EXPECT_EQ(program.ctx.shell.currentLine, Line::missionsCompleted)
            << "keys at the question are ignored, editing goes on after it";
    }
}

TEST_F(SaveFlow, OnTheWayOutNoToTheQuestionKeepsTheProgramEditing) {
    // The first y agrees to save on leaving. The save then finds the campaign gone and asks its
    // own question, which n answers, so both the save and the exit are called off.
    EXPECT_FALSE(
        run.run(edit, {{[&] { run.files.remove("DEMO.BSG"); }, "{Esc}y"}, {nullptr, "n"}}));
    EXPECT_FALSE(run.ended);
    EXPECT_FALSE(run.files.exists("DEMO.BSG")) << "a campaign gone stays gone on no";
    ProgramHarness yes;
    yes.files.putFile("DEMO.BSG", testing::demoBytes());
    // Here the first y answers the question on leaving and the second the one about the disk; the
    // true result shows that the program ended.
    EXPECT_TRUE(yes.run(edit, {{[&] { yes.files.remove("DEMO.BSG"); }, "{Esc}yy"}}));
    EXPECT_EQ(yes.files.bytes("DEMO.BSG"), edited()) << "and is written again on yes";
}

// The failures a save reports, each fixed between two keys: then F10 saves the same edits.
TEST_F(SaveFlow, AFailedSaveSaysWhyAndTheNextF10SavesTheSameEdits) {
    struct Case {
        const char* what;
        std::function<void(MemoryFiles&)> breakIt;
        std::function<void(MemoryFiles&)> mendIt;
        // Padded to the full 25 cells, because the whole message line is compared.
        const char* shown;
        std::size_t entriesAfterFailure;  // nothing of the save's own among them
        // Where the old campaign lies after the second F10. Only the case whose surviving backup
        // is spelt differently sets it.
        const char* backup = "DEM}.BSG";
    };
    const Case cases[] = {
        {"a read-only campaign", [](MemoryFiles& files) { files.setMode("DEMO.BSG", 0444); },
         [](MemoryFiles& files) { files.setMode("DEMO.BSG", 0644); }, "Not saved: read-only     ",
         1},
        {"a read-only disk", [](MemoryFiles& files) { files.setReadOnlyMedium(true); },
         [](MemoryFiles& files) { files.setReadOnlyMedium(false); }, "Not saved: read-only     ",
         1},
        {"a directory as the backup", [](MemoryFiles& files) { files.putDirectory("DEM}.BSG"); },
         [](MemoryFiles& files) { files.erase("DEM}.BSG"); }, "Not saved: backup blocked", 2},
        {"a link as the backup", [](MemoryFiles& files) { files.putOther("DEM}.BSG"); },
         [](MemoryFiles& files) { files.erase("DEM}.BSG"); }, "Not saved: backup blocked", 2},
        {"two backups differing in case",
         [](MemoryFiles& files) {
             // Both names could serve as the backup of DEMO.BSG, so the save refuses to choose.
             // Mending removes one, and the other keeps its lower-case spelling when the old
             // campaign takes its place.
             files.putFile("dem}.bsg", {1});
             files.putFile("DEM}.bsg", {2});
         },
         [](MemoryFiles& files) { files.remove("DEM}.bsg"); }, "Not saved: backup blocked", 3,
         "dem}.bsg"},
    };
    for (const Case& c : cases) {
        ProgramHarness program;
        program.files.putFile("DEMO.BSG", testing::demoBytes());
        std::string shown;
        std::vector<std::string> namesAfterFailure;
        EXPECT_FALSE(program.run(edit, {{[&] { c.breakIt(program.files); }, "{F10}"},
                                        {[&] {
                                             // Message and names are copied before the mending and
                                             // the second F10, which change both.
                                             shown = program.messageLine();
                                             namesAfterFailure = program.files.names();
                                             c.mendIt(program.files);
                                         },
                                         "{F10}"}}))
            << c.what;
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(std::count(namesAfterFailure.begin(), namesAfterFailure.end(), "DEMO.BSG"), 1)
            << c.what;
        // The campaign alone makes 1, with a blocking entry 2, with the two rival backups 3. A
        // higher number would be a leftover of the failed save.
        EXPECT_EQ(namesAfterFailure.size(), c.entriesAfterFailure) << c.what;
        EXPECT_EQ(program.messageLine(), blank) << c.what;
        EXPECT_EQ(program.files.bytes("DEMO.BSG"), edited()) << c.what;
        // The backup must be the campaign as loaded: had the failed attempt already put the edited
        // one in place, the second save would have backed that up instead.
        EXPECT_EQ(program.files.bytes(c.backup), testing::demoBytes()) << c.what;
    }
}

TEST_F(SaveFlow, AFailedSaveOnTheWayOutKeepsEditingAndAWorkingOneEndsTheProgram) {
    // Set before loading, which a read-only campaign still allows; only the save is refused.
    run.files.setMode("DEMO.BSG", 0444);
    std::string shown;
    // The first Escape-Y fails and the program reads on, so Down is obeyed and the second Escape-Y
    // can end it. Down changes no value, which is why the result still equals the single edit.
    EXPECT_TRUE(run.run(edit, {{nullptr, "{Esc}y"},
                               {[&] {
                                    shown = run.messageLine();
                                    run.files.setMode("DEMO.BSG", 0600);
                                },
                                "{Down}{Esc}y"}}));
    EXPECT_EQ(shown, "Not saved: read-only     ");
    EXPECT_EQ(run.files.bytes("DEMO.BSG"), edited());
    // The save puts new contents under the name but must keep the permissions the campaign had
    // just before it.
    EXPECT_EQ(run.files.mode("DEMO.BSG"), 0600u);
}

TEST_F(SaveFlow, AReadOnlyBackupIsReplaced) {
    // Unlike a read-only campaign, which stops the save, a read-only backup gives way to the new
    // one.
    run.files.putFile("DEM}.BSG", {1, 2, 3}, 0444);
    EXPECT_FALSE(run.run(std::string(edit) + "{F10}"));
    EXPECT_EQ(message(), blank);
    EXPECT_EQ(run.files.bytes("DEM}.BSG"), testing::demoBytes());
}

TEST_F(SaveFlow, ASecondEditorIsKeptOutWhileTheFirstSavesAgainAndAgain) {
    // Shares the first program's directory, so both reach for the same campaign.
    ProgramHarness second(run.files);
    // The plus between the saves gives the second one something new to write. This program stays
    // waiting for a key, so it still holds the campaign when the other asks for it.
    EXPECT_FALSE(run.run(std::string(edit) + "{F10}+{F10}"));
    EXPECT_FALSE(second.run(" DEMO{Enter}"));
    EXPECT_EQ(second.messageLine(), "In use by another editor ");
    EXPECT_TRUE(second.promptShown());
}

}  // namespace
}  // namespace crewdesk
