// The names a save keeps on a disk that ignores case, and campaigns reached through
// symbolic links, in the in-memory directory (the real ones: tests/e2e/case_ignoring.sh and
// tests/e2e/linked_campaigns.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "program/window_title.h"
#include "savefile/load_file.h"
#include "savefile/save.h"
#include "session/context.h"
#include "support/memory_files.h"
#include "support/player_names.h"
#include "support/program_harness.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

using namespace crewdesk::testing;

// Loads campaigns whose listed name differs from the one given, by case, by encoding or through a
// symbolic link, then saves them and checks which names and bytes each directory ends up with. The
// load settles the listed name in ctx.loaded.diskName and, for a link, binds the target's
// directory. The save then works in the bound directory under the listed names. Tests that look
// into another directory afterwards close the open files and bind that one first.
class CaseIgnoringDisk : public ::testing::Test {
  protected:
    void SetUp() override { program.files.setIgnoresCase(true); }

    ProgramHarness program;
    MemoryFiles& files = program.files;
    Context& ctx = program.ctx;
    const Bytes campaign = toBytes(canaryImage());
};

// Checks the in-memory directory itself, since the next test relies on it. A rename that used the
// typed spelling would change the listed name, so a save that did so would be caught.
TEST_F(CaseIgnoringDisk, TheDirectoryFindsEveryCaseAndANameGivenReplacesTheSpelling) {
    files.putFile("DEMO.BSG", Bytes{1});
    EXPECT_TRUE(files.exists("demo.bsg"));
    EXPECT_EQ(files.resolveName("demo.BSG"), "DEMO.BSG") << "the listed spelling";
    files.putFile("new", Bytes{2});
    files.renameReplacing("new", "demo.BSG");
    EXPECT_EQ(files.names(), std::vector<std::string>{"demo.BSG"})
        << "a rename over an entry gives it the name as written, as exFAT does";
}

TEST_F(CaseIgnoringDisk, ASaveKeepsTheNamesTheDirectoryLists) {
    files.putFile("DEMO.BSG", campaign);
    // The backup is listed in a mixed case that cannot be derived from DEMO.BSG, so the save has
    // to look its spelling up to keep it.
    files.putFile("Dem}.Bsg", Bytes{7});
    ASSERT_EQ(program.load("demo"), OpenOutcome::loaded);
    EXPECT_EQ(ctx.loaded.diskName, "DEMO.BSG");
    EXPECT_EQ(ctx.game.fileName, "demo") << "the header shows what was typed";
    ctx.game.plane.status = 3;
    ASSERT_EQ(program.save(), SaveResult::saved);
    EXPECT_EQ(files.names(), (std::vector<std::string>{"DEMO.BSG", "Dem}.Bsg"}));
    EXPECT_EQ(files.bytes("Dem}.Bsg"), campaign) << "the old campaign is the backup";
    EXPECT_NE(files.bytes("DEMO.BSG"), campaign);
}

// The players' names, typed in another case, named by a path or dropped: the save keeps
// the names the directory lists, the campaign's and its backup's, in their encoding (the
// real directories: tests/savefile/file_names_test.cpp, tests/win32_files/).
TEST(PlayersNames, EveryWayInFindsTheCampaignAndTheSaveKeepsTheListedNames) {
    const Bytes campaign = toBytes(canaryImage());
    for (const PlayerName& name : playerNames()) {
        for (const WayIn way : waysIn) {
            SCOPED_TRACE(std::string(name.what) + ", " + describe(way));
            ProgramHarness program;
            program.files.putFileIn("games", name.listed, campaign);
            program.files.putFileIn("games", "OTHER.BSG", campaign);
            // The prompt takes a name without a directory, so games must be bound beforehand. The
            // other ways start without this binding.
            if (way == WayIn::prompt) {
                program.files.bindDirectory("games");
            }
            openEditAndSave(program, way, "games", name);
            EXPECT_EQ(program.ctx.loaded.diskName, name.listed);
            // A message line of 25 blanks means that neither the load nor the save had anything to
            // report.
            EXPECT_EQ(program.messageLine(), std::string(25, ' '));
            program.files.closeAll();
            program.files.bindDirectory("games");
            std::vector<std::string> expected{name.listed, name.backup, "OTHER.BSG"};
            // The backup's place among the three names depends on the player's name, so the
            // expected list is sorted to match the order of the listing.
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(program.files.names(), expected);
            EXPECT_EQ(program.files.bytes(name.backup), campaign);
            EXPECT_NE(program.files.bytes(name.listed), campaign);
            EXPECT_EQ(program.platform.titles().back(), "CREWDESK - " + name.listed);
        }
    }
}

// The directory spells the letter in UTF-8, as C3 91 for the capital and C3 B1 for the small one,
// while the typed name has the single byte A4, its small form in code page 437. The load must
// match across both encoding and case, and the save must find the lower-case backup rather than
// add an upper-case one beside it.
TEST(PlayersNames, ABackupListedInAnotherCaseKeepsItsName) {
    const Bytes campaign = toBytes(canaryImage());
    ProgramHarness program;
    program.files.putFile("NI\xC3\x91O.BSG", campaign);
    program.files.putFile("ni\xC3\xB1}.bsg", Bytes{7});
    ASSERT_EQ(program.load("Ni\xA4O"), OpenOutcome::loaded);
    program.ctx.game.plane.status = 3;
    ASSERT_EQ(program.save(), SaveResult::saved);
    EXPECT_EQ(program.files.names(),
              (std::vector<std::string>{"NI\xC3\x91O.BSG", "ni\xC3\xB1}.bsg"}));
    EXPECT_EQ(program.files.bytes("ni\xC3\xB1}.bsg"), campaign);
}

// A directory "games" with a link to a campaign kept in "store".
class LinkedCampaign : public ::testing::Test {
  protected:
    // The bound directory is the one a typed name is looked up in, so games is bound last. The
    // target in store can then be reached only through a link.
    void SetUp() override {
        files.putFileIn("store", "TARGET.BSG", campaign);
        files.putFileIn("games", "OTHER.BSG", campaign);
        files.bindDirectory("games");
    }

    ProgramHarness program;
    MemoryFiles& files = program.files;
    Context& ctx = program.ctx;
    const Bytes campaign = toBytes(canaryImage());
};

TEST_F(LinkedCampaign, OpensTheTargetAndSavesItInItsOwnDirectoryLeavingTheLink) {
    files.putLink("LINK.BSG", "store", "TARGET.BSG");
    ASSERT_EQ(program.load("link"), OpenOutcome::loaded);
    EXPECT_EQ(files.boundDirectory(), "store");
    EXPECT_EQ(ctx.loaded.diskName, "TARGET.BSG");
    // Unlike a name typed in another case, which stays as typed, a link's name gives way to its
    // target's.
    EXPECT_EQ(ctx.game.fileName, "TARGET") << "the header names the campaign saved";
    EXPECT_EQ(windowTitle(ctx.loaded.diskName, false), "CREWDESK - TARGET.BSG");

    ctx.game.plane.status = 3;
    ASSERT_EQ(program.save(), SaveResult::saved);
    // Both names are listed in store, which is still bound after the save, and no temporary file
    // is left there.
    EXPECT_EQ(files.names(), (std::vector<std::string>{"TARGET.BSG", "TARGE}.BSG"}))
        << "the private file and the backup beside the target";
    EXPECT_EQ(files.bytes("TARGE}.BSG"), campaign);
    EXPECT_NE(files.bytes("TARGET.BSG"), campaign);
    files.closeAll();
    files.bindDirectory("games");
    // The games directory gained no backup and no copy of the campaign. A save that replaced the
    // link itself would leave a plain file under LINK.BSG.
    EXPECT_EQ(files.names(), (std::vector<std::string>{"LINK.BSG", "OTHER.BSG"}));
    EXPECT_EQ(files.entry("LINK.BSG"), FileSystem::Entry::other) << "still the link";
}

TEST_F(LinkedCampaign, AChainOfLinksEndsAtItsFile) {
    // The placeholder only brings the directory middle into being, so that it can be bound and
    // given a link.
    files.putFileIn("middle", "placeholder", {});
    files.bindDirectory("middle");
    files.putLink("HOP.BSG", "store", "TARGET.BSG");
    files.bindDirectory("games");
    // The path runs from LINK.BSG in games to HOP.BSG in middle to TARGET.BSG in store. The
    // program has to bind the last directory, not the one the first link points to.
    files.putLink("LINK.BSG", "middle", "HOP.BSG");
    ASSERT_EQ(program.load("LINK"), OpenOutcome::loaded);
    EXPECT_EQ(files.boundDirectory(), "store");
    EXPECT_EQ(ctx.loaded.diskName, "TARGET.BSG");
}

// The first three targets hold a valid campaign and are refused for their names alone: nine
// characters before the dot, a different extension, a blank. The others fail for what is found, or
// not found, at the end of the link.
TEST_F(LinkedCampaign, ALinkToNoCampaignTheProgramCouldTakeIsRefusedWithNothingBound) {
    files.putFileIn("store", "LONGNAME9.BSG", campaign);
    files.putFileIn("store", "NOTES.TXT", campaign);
    files.putFileIn("store", "AB CD.BSG", campaign);
    files.bindDirectory("store");
    files.putDirectory("FOLDER.BSG");
    files.putOther("PIPE.BSG");
    // This link points to itself, so following it never reaches a file.
    files.putLink("LOOP.BSG", "store", "LOOP.BSG");
    files.bindDirectory("games");
    const struct {
        const char* what;
        const char* target;
        FileFault fault;
    } cases[] = {
        {"a name too long", "LONGNAME9.BSG", FileFault::nameRefused},
        {"another extension", "NOTES.TXT", FileFault::nameRefused},
        {"a blank", "AB CD.BSG", FileFault::nameRefused},
        {"a directory", "FOLDER.BSG", FileFault::notPlainFile},
        {"a pipe", "PIPE.BSG", FileFault::notPlainFile},
        {"nothing", "GONE.BSG", FileFault::notFound},
        {"a loop of links", "LOOP.BSG", FileFault::notPlainFile},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.what);
        files.putLink("LINK.BSG", "store", refused.target);
        // No case expects this starting value, so a load that throws nothing fails the comparison
        // below instead of passing unnoticed.
        FileFault fault = FileFault::other;
        try {
            program.load("LINK");
        } catch (const FileOpenError& error) {
            fault = error.fault();
        }
        EXPECT_EQ(fault, refused.fault);
        // The directory must be unchanged after every refusal, since the next round puts its link
        // into whichever one is bound.
        EXPECT_EQ(files.boundDirectory(), "games");
        EXPECT_FALSE(ctx.loaded.isLoaded());
    }
    EXPECT_EQ(program.load("OTHER"), OpenOutcome::loaded) << "the prompt works on where it was";
}

// Following the link would bind store, but the campaign already loaded belongs to games and would
// be saved in the bound directory. The load is therefore refused with an exception, and both the
// binding and the loaded campaign stay as they were.
TEST_F(LinkedCampaign, ALinkTypedWhileACampaignIsLoadedLeavesItsDirectory) {
    files.putLink("LINK.BSG", "store", "TARGET.BSG");
    ASSERT_EQ(program.load("OTHER"), OpenOutcome::loaded);
    EXPECT_THROW(program.load("LINK"), FileOpenError);
    EXPECT_EQ(files.boundDirectory(), "games");
    EXPECT_EQ(ctx.loaded.diskName, "OTHER.BSG");
}

}  // namespace
}  // namespace crewdesk
