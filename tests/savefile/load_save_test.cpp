// Loading and saving over the in-memory directory: lengths, missing and empty files, the
// lock of a loaded campaign, what a save keeps and what it leaves behind.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "savefile/load_file.h"
#include "savefile/save.h"
#include "session/context.h"
#include "support/memory_files.h"
#include "support/program_harness.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

using namespace crewdesk::testing;

// Puts campaign files into an in-memory directory, loads them through a program harness, and
// compares the decoded game, the bytes on disk and the open and locked files with what is
// expected. The load comes first because it fills ctx.loaded with the disk name, the handle and
// the bytes read, and a save is built on those, with the edits taken from ctx.game. The fixture's
// tests drive one program. The LockedCampaign tests add a second program over the same directory,
// or use the faults layer to switch locks off or act between two file operations.
class LoadSave : public ::testing::Test {
  protected:
    ProgramHarness program;
    // These references reach into program, so it has to be declared before them: members are
    // initialised in the order of declaration.
    MemoryFiles& files = program.files;
    Context& ctx = program.ctx;
};

// An empty file gives the same outcome as a missing one, even when the typed name matches it. The
// zero open count shows that no handle is left behind on either path.
TEST_F(LoadSave, AMissingOrEmptyFileIsNotFoundAndNothingIsCreatedOrDeleted) {
    files.putFile("EMPTY.BSG", {});
    for (const char* typed : {"NOPE", "empty", "EMPTY"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(program.load(typed), OpenOutcome::notFound);
        EXPECT_EQ(files.names(), std::vector<std::string>{"EMPTY.BSG"});
        EXPECT_EQ(files.bytes("EMPTY.BSG"), Bytes{}) << "the game may be about to write it";
        EXPECT_EQ(files.openFileCount(), 0U);
        EXPECT_FALSE(ctx.loaded.isLoaded());
        EXPECT_EQ(ctx.game, SaveGame{}) << "nothing loaded";
    }
}

// A campaign image is 822 bytes, so this file has 178 bytes of 0xEE after it. Decoding ignores
// that tail, but ctx.loaded.onDisk keeps all 1000 bytes, since later disk checks and the backup
// concern the whole file.
TEST_F(LoadSave, LoadingDecodesTheFileAndKeepsItOpenAndLocked) {
    const SaveImage image = canaryImage();
    Bytes longer = toBytes(image);
    longer.resize(1000, 0xEE);
    files.putFile("Camp1.bsg", longer);

    ASSERT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
    SaveGame expected = decodeSaveGame(image);
    // The decoded bytes carry no name. The game takes it as typed, without the extension, while
    // diskName keeps the spelling found in the directory.
    expected.fileName = "CAMP1";
    EXPECT_EQ(ctx.game, expected);
    EXPECT_EQ(ctx.loaded.diskName, "Camp1.bsg");
    EXPECT_TRUE(files.names("Camp1.bsg", ctx.loaded.handle));
    EXPECT_EQ(ctx.loaded.onDisk, (FileContents{1000, longer}));
    // The probe opens a handle of its own, so heldElsewhere shows that the load's handle still has
    // the lock.
    EXPECT_EQ(files.lock(files.openExisting("Camp1.bsg")), FileSystem::Lock::heldElsewhere);
    EXPECT_EQ(files.bytes("Camp1.bsg"), longer);
}

// The 100 bytes present are decoded as if zeros followed up to the image's length, so the last
// crew record checked here comes out blank.
TEST_F(LoadSave, AShortFileReadsAsZerosPastItsEndAndIsSavedInFull) {
    const SaveImage canary = canaryImage();
    const Bytes shortFile(canary.begin(), canary.begin() + 100);
    files.putFile("SHORT.BSG", shortFile);

    ASSERT_EQ(program.load("SHORT"), OpenOutcome::loaded);
    SaveImage padded{};
    std::copy(shortFile.begin(), shortFile.end(), padded.begin());
    SaveGame expected = decodeSaveGame(padded);
    expected.fileName = "SHORT";
    EXPECT_EQ(ctx.game, expected);
    EXPECT_EQ(ctx.game.crew[19], CrewRecord{});

    EXPECT_EQ(program.save(), SaveResult::saved);
    // The save encodes over the padded image and writes the full length. The backup below still
    // has the 100 bytes of the original, not the padded ones.
    EXPECT_EQ(files.bytes("SHORT.BSG"), toBytes(encodeSaveGame(ctx.game, padded)));
    EXPECT_EQ(files.bytes("SHOR}.BSG"), shortFile);
}

TEST_F(LoadSave, SavingWritesExactlyTheImageAndLeavesNoFileOfItsOwn) {
    Bytes longer = toBytes(canaryImage());
    longer.resize(1000, 0xEE);
    files.putFile("CAMP1.BSG", longer, 0640);
    // The backup's name is the campaign's with the last character before the dot replaced by a
    // brace: CAMP1 gives CAMP}. This older one differs in length, content and mode, so leftovers
    // of it would show up in the checks below.
    files.putFile("CAMP}.BSG", Bytes(2000, 0xDD), 0444);  // an older, longer, read-only backup

    ASSERT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
    ctx.game.plane.date = 300;
    EXPECT_EQ(program.save(), SaveResult::saved);
    // The new file is the 822-byte image alone: the 0xEE tail is not carried over, though the
    // backup keeps it.
    const Bytes saved = toBytes(encodeSaveGame(ctx.game, canaryImage()));
    EXPECT_EQ(files.bytes("CAMP1.BSG"), saved);
    EXPECT_EQ(files.bytes("CAMP}.BSG"), longer);
    EXPECT_EQ(files.names(), (std::vector<std::string>{"CAMP1.BSG", "CAMP}.BSG"}));
    EXPECT_EQ(files.mode("CAMP1.BSG"), 0640u) << "the campaign's permissions stay";
    // Counted before the lock probes below, which open files themselves and would raise the
    // number.
    EXPECT_EQ(files.openFileCount(), 1u);
    EXPECT_TRUE(files.names("CAMP1.BSG", ctx.loaded.handle)) << "the saved file is held now";
    EXPECT_EQ(ctx.loaded.onDisk, (FileContents{822, saved}));
    EXPECT_EQ(files.lock(files.openExisting("CAMP1.BSG")), FileSystem::Lock::heldElsewhere)
        << "the lock moved with the campaign";
    EXPECT_EQ(files.lock(files.openExisting("CAMP}.BSG")), FileSystem::Lock::taken)
        << "and left the backup";
}

// Three contents are in play: the canary image that was loaded, the 0x11 bytes now on disk, and
// the edited game. Without an accepted content, the save goes ahead only if the disk still matches
// what was loaded.
TEST_F(LoadSave, ASaveBuildsOnTheBytesItHoldsNotOnTheFileAsItIsNow) {
    files.putFile("CAMP1.BSG", toBytes(canaryImage()));
    ASSERT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
    files.putFile("CAMP1.BSG", Bytes(822, 0x11));  // the game writes a newer campaign
    EXPECT_EQ(checkCampaignOnDisk(files, ctx.loaded), DiskCheck::changed);
    // Not what the save was to replace: nothing changes, and the report says what is there.
    const SaveReport refused = saveSaveGame(files, ctx.platform, ctx.game, ctx.loaded);
    EXPECT_EQ(refused.result, SaveResult::changedOnDisk);
    ASSERT_TRUE(refused.seen.has_value());
    EXPECT_EQ(refused.seen->bytes, Bytes(822, 0x11));
    EXPECT_EQ(files.names(), std::vector<std::string>{"CAMP1.BSG"});
    // Accepted as it is, it is replaced.
    EXPECT_EQ(saveSaveGame(files, ctx.platform, ctx.game, ctx.loaded, refused.seen).result,
              SaveResult::saved);
    EXPECT_EQ(files.bytes("CAMP1.BSG"), toBytes(encodeSaveGame(ctx.game, canaryImage())));
    EXPECT_EQ(files.bytes("CAMP}.BSG"), Bytes(822, 0x11)) << "the newer file kept as the backup";
    EXPECT_EQ(checkCampaignOnDisk(files, ctx.loaded), DiskCheck::asLoaded);
}

TEST_F(LoadSave, TheDiskCheckTellsChangedAndGoneCampaigns) {
    files.putFile("CAMP1.BSG", toBytes(canaryImage()));
    ASSERT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
    EXPECT_EQ(checkCampaignOnDisk(files, ctx.loaded), DiskCheck::asLoaded);
    Bytes longer = toBytes(canaryImage());
    longer.push_back(0);
    files.putFile("CAMP1.BSG", longer);
    EXPECT_EQ(checkCampaignOnDisk(files, ctx.loaded), DiskCheck::changed) << "a byte longer";
    // Putting the same bytes back gives asLoaded again, so the check goes by content and does not
    // remember an earlier difference.
    files.putFile("CAMP1.BSG", toBytes(canaryImage()));
    EXPECT_EQ(checkCampaignOnDisk(files, ctx.loaded), DiskCheck::asLoaded) << "the same again";
    files.remove("CAMP1.BSG");
    EXPECT_EQ(checkCampaignOnDisk(files, ctx.loaded), DiskCheck::gone);
    // A directory under the name counts as changed, not gone, because something is there that is
    // not the campaign.
    files.putDirectory("CAMP1.BSG");
    EXPECT_EQ(checkCampaignOnDisk(files, ctx.loaded), DiskCheck::changed);
}

// Two programs over one directory, as two editors of one disk.
TEST(LockedCampaign, ASecondEditorIsRefusedUntilTheFirstLetsGo) {
    MemoryFiles disk;
    disk.putFile("CAMP1.BSG", demoBytes());
    // Both programs work on the same directory, so a lock taken by one is seen by the other.
    ProgramHarness first(disk);
    ProgramHarness second(disk);
    ASSERT_EQ(first.load("CAMP1"), OpenOutcome::loaded);
    EXPECT_EQ(second.load("camp1"), OpenOutcome::inUse) << "in any case of the name";
    EXPECT_FALSE(second.ctx.loaded.isLoaded());
    // A value to recognise the first program's save by, once the second can load it.
    first.ctx.game.plane.insignia = 4;
    ASSERT_EQ(first.save(), SaveResult::saved);
    // A save puts a new file under the name. If the lock had stayed with the old one, now the
    // backup, the second program could load here.
    EXPECT_EQ(second.load("CAMP1"), OpenOutcome::inUse) << "the saved campaign is held too";
    EXPECT_EQ(disk.openFileCount(), 1u);
    releaseCampaign(first.faults, first.ctx.loaded);
    ASSERT_EQ(second.load("CAMP1"), OpenOutcome::loaded);
    EXPECT_EQ(second.ctx.game.plane.insignia, 4);
}

// Missing lock support is not treated as a campaign in use: both the load and the save go on
// without the lock.
TEST(LockedCampaign, WithoutLocksTheCampaignStillLoads) {
    ProgramHarness program;
    program.files.putFile("CAMP1.BSG", demoBytes());
    program.faults.setLocksSupported(false);
    EXPECT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
    EXPECT_EQ(program.save(), SaveResult::saved);
}

// Another editor's save can put a new file under the name between our open and our lock:
// the one we locked is then its backup, and the load starts again on the new one.
TEST(LockedCampaign, ALoadRacingAnotherSaveLocksTheFileThatEndsUnderTheName) {
    ProgramHarness program;
    MemoryFiles& disk = program.files;
    disk.putFile("CAMP1.BSG", demoBytes());
    const Bytes newer = toBytes(canaryImage());
    bool replaced = false;
    // The hook fires before the names query, which asks whether the opened file is still the one
    // under the name. Swapping the file at that moment makes the answer no. The flag lets the swap
    // happen once, so the second attempt finds a settled directory and can finish.
    program.faults.setBeforeOperation([&](FileOperation operation, int) {
        if (operation == FileOperation::names && !replaced) {
            replaced = true;
            disk.putFile("crewdesk-9-1.tmp", newer);
            // After the exchange the temporary name holds the old campaign, which the rename then
            // turns into the backup, as a save by another editor would.
            ASSERT_TRUE(disk.exchange("crewdesk-9-1.tmp", "CAMP1.BSG"));
            disk.renameReplacing("crewdesk-9-1.tmp", "CAMP}.BSG");
        }
    });
    ASSERT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
    EXPECT_TRUE(replaced);
    EXPECT_TRUE(disk.names("CAMP1.BSG", program.ctx.loaded.handle));
    EXPECT_EQ(program.ctx.loaded.onDisk.bytes, newer);
    EXPECT_EQ(disk.openFileCount(), 1u) << "the backup's file let go";
    // The lock can be taken on the backup, so the abandoned first attempt left none behind.
    EXPECT_EQ(disk.lock(disk.openExisting("CAMP}.BSG")), FileSystem::Lock::taken);
}

}  // namespace
}  // namespace crewdesk
