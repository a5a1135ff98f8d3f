// Another program's hold on a campaign or its backup (Windows' sharing and lock
// violations, EBUSY and ETXTBSY on POSIX), told in its own words on the message line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fault_files.h"
#include "support/program_harness.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

using testing::ProgramHarness;

// A save the hold bars changes nothing on disk and keeps the edits for another F10: on
// every way a save places its image, whichever placing call the holder makes fail.
TEST(FileInUse, ASaveTheHolderBarsSaysSoAndTheNextOneAfterItLetsGoSaves) {
    struct Case {
        const char* what;
        bool exchange;  // the file system swaps two names in one step
        bool replace;   // it replaces a file keeping a backup in one call (Windows)
        FileOperation barred;
    };
    const Case cases[] = {
        {"the swap of the names", true, false, FileOperation::exchange},
        {"the replace with its backup, as on Windows", false, true,
         FileOperation::replaceKeepingBackup},
        {"a rename over the backup", false, false, FileOperation::renameReplacing},
        {"the second name of the campaign", false, false, FileOperation::linkNoReplace},
    };
    const std::string inUse = "Not saved: file in use   ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramHarness program;
        program.files.putFile("CAMP1.BSG", testing::campaignWithLeftovers());
        program.faults.setExchangeSupported(c.exchange);
        program.files.setReplaceKeepingBackupSupported(c.replace);
        std::vector<std::string> lines;
        std::vector<std::vector<std::string>> names;
        const bool ended =
            program.run(" CAMP1{Enter}{Down}+",
                        {{[&] { program.faults.failEvery(c.barred, FileFault::inUse); }, "{F10}"},
                         {[&] {
                              lines.push_back(program.messageLine());
                              names.push_back(program.files.names());
                              program.faults.clearFailures();
                          },
                          "{F10}"},
                         {[&] { lines.push_back(program.messageLine()); }, ""}});
        EXPECT_FALSE(ended) << "editing goes on";
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], inUse);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0], std::vector<std::string>{"CAMP1.BSG"}) << "nothing left on disk";
        EXPECT_EQ(lines[1], std::string(25, ' ')) << "the second save went through";
        EXPECT_EQ(program.files.bytes("CAMP}.BSG"), testing::campaignWithLeftovers());
        EXPECT_NE(program.files.bytes("CAMP1.BSG"), testing::campaignWithLeftovers());
    }
}

// A campaign another program holds so that no one else may open it (Windows' sharing
// violation) is refused at the prompt in its own words, not as a failure to open; once it
// is let go, the same name loads.
TEST(FileInUse, ACampaignAnotherProgramHoldsIsRefusedAtThePromptUntilItIsLetGo) {
    ProgramHarness program;
    program.files.putFile("CAMP1.BSG", testing::campaignWithLeftovers());
    program.faults.failEvery(FileOperation::openExisting, FileFault::inUse);
    std::vector<std::string> lines;
    bool promptAgain = false;
    program.run(" CAMP1{Enter}", {{[&] {
                                       lines.push_back(program.messageLine());
                                       promptAgain = program.promptShown();
                                       program.faults.clearFailures();
                                   },
                                   "CAMP1{Enter}"},
                                  {[&] { lines.push_back(program.messageLine()); }, ""}});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "In use by another program");
    EXPECT_TRUE(promptAgain);
    EXPECT_EQ(lines[1], std::string(25, ' '));
    ASSERT_FALSE(program.platform.titles().empty());
    EXPECT_EQ(program.platform.titles().back(), "CREWDESK - CAMP1.BSG");
}

}  // namespace
}  // namespace crewdesk
