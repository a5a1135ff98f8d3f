// Saving on a real directory, with every file operation of the save failing in turn: the
// save changes nothing and says why, or puts the new image in place and says so.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>

#include "core/errors.h"
#include "platform/posix/posix_files.h"
#include "savefile/load_file.h"
#include "savefile/save.h"
#include "session/context.h"
#include "support/fault_files.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/save_promises.h"
#include "support/temporary_directory.h"

namespace crewdesk {
namespace {

using namespace crewdesk::testing;

// The three ways a save puts its image in place, by what the file system offers, and the
// backup name made a second name of the campaign by hand.
struct SavePath {
    const char* name;
    // Whether the fault layer lets two names swap files in one operation; with this off the save
    // must take one of the other two routes.
    bool exchange;
    bool links;
    bool backupLinked;
};
// The first three rows start with a backup that is a file of its own. The last two repeat the
// exchange and hard link routes with one file under both names, so the old image is already under
// the backup name before the save begins.
constexpr SavePath savePaths[] = {
    {"exchange", true, true, false},
    {"hard link", false, true, false},
    {"copy", false, false, false},
    {"exchange, backup linked to the campaign", true, true, true},
    {"hard link, backup linked to the campaign", false, true, true},
};

// CAMP1.BSG loaded and edited, ready to be saved through the fault layer.
struct LoadedCampaign {
    // The order matters: both files must be on the disk before the load, the edits must come
    // before the expected image is encoded, and the listing comes last so that it shows the
    // directory just as the save will find it.
    explicit LoadedCampaign(const SavePath& path) {
        writeDiskFile("CAMP1.BSG", toBytes(oldImage));
        ::chmod("CAMP1.BSG", 0640);
        if (path.backupLinked) {
            std::filesystem::create_hard_link("CAMP1.BSG", "CAMP}.BSG");
        } else {
            // Three bytes that no campaign image could be taken for, so the checks can tell an old
            // backup left alone from one replaced by the old campaign.
            writeDiskFile("CAMP}.BSG", Bytes{1, 2, 3});
        }
        EXPECT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
        ctx.game.plane.status = 3;
        ctx.game.crew[4].morale = 1;
        // What the save has to write: the edited game encoded over the image that was loaded,
        // which supplies whatever the game's own fields do not cover.
        newImage = toBytes(encodeSaveGame(ctx.game, oldImage));
        files.setExchangeSupported(path.exchange);
        files.setLinksSupported(path.links);
        // The load went through the same fault layer. Counting anew makes operation 1 the first
        // one of the save, whatever the load needed.
        files.resetCount();
        before = listingOfCurrentDirectory();
    }

    // Members are built in this order and destroyed in reverse, so the directory outlasts the
    // program and the files open in it.
    TemporaryDirectory directory;  // first: the others work in it
    PosixFiles disk;
    ProgramHarness program{disk};
    // This reference and the next point into the program, so they have to be declared after it.
    FaultFiles& files = program.faults;
    Context& ctx = program.ctx;
    // Set before the constructor's body runs, which writes it to the disk as the campaign.
    const SaveImage oldImage = withMissionsCompleted(canaryImage(), 3);
    Bytes newImage;
    Listing before;
};

// What a save that meets one failing operation answers: why it did not happen, unless the
// failure came once the new image was in place (the directory's flush, the removal of a
// name the backup's file has twice), when it saved.
SaveResult expectedResult(const std::vector<FileOperation>& log, std::size_t failing,
                          FileFault fault) {
    // Searching from the end finds the last rename, and its distance from rend() is its index plus
    // one. With that rename at index 4 the distance is 5, so failures from index 5 on come after
    // the image is in place, while a failure of the rename itself still counts as not saved.
    const auto lastRename = std::find(log.rbegin(), log.rend(), FileOperation::renameReplacing);
    const auto placedFrom = static_cast<std::size_t>(log.rend() - lastRename);
    // Tested before the position, because a failed directory flush has a result of its own and
    // would otherwise be expected as a plain save.
    if (log[failing] == FileOperation::flushDirectory) {
        return SaveResult::savedNotFlushed;
    }
    return failing >= placedFrom ? SaveResult::saved : saveFailureOf(fault);
}

// Turns either alternative into text, so that a failed comparison prints the broken promise in
// words or the number of the effect.
std::string describe(const std::variant<SaveEffect, std::string>& effect) {
    if (const std::string* broken = std::get_if<std::string>(&effect)) {
        return *broken;
    }
    return "effect " + std::to_string(static_cast<int>(std::get<SaveEffect>(effect)));
}

// A clean save on each path first records which operations it performs. Then every one of them
// fails once with every disk fault, each time on a newly made campaign, and the answer, the
// directory and the program's own handle are checked against each other.
TEST(SaveFaults, AFailingOperationChangesNothingOrSavesAndTheResultSaysWhich) {
    int failuresTried = 0;
    for (const SavePath& path : savePaths) {
        std::vector<FileOperation> log;
        {
            // The inner block ends this campaign, and its temporary directory with it, before the
            // failing runs make their own.
            LoadedCampaign clean(path);
            ASSERT_EQ(clean.program.save(), SaveResult::saved) << path.name;
            ASSERT_EQ(describe(saveEffect(clean.before, listingOfCurrentDirectory(), "CAMP1.BSG",
                                          "CAMP}.BSG", clean.newImage)),
                      describe(SaveEffect::saved))
                << path.name;
            log = clean.files.operationLog();
        }
        // With an empty log the loops below would run no case at all and the test would pass
        // without having tried anything.
        ASSERT_FALSE(log.empty()) << path.name << ": the clean save logged no operation to fail";
        for (const FileFault fault : diskFaults) {
            for (std::size_t failing = 0; failing < log.size(); ++failing) {
                SCOPED_TRACE(std::string(path.name) + ": " + operationName(log[failing]) +
                             " (operation " + std::to_string(failing + 1) + ") fails, fault " +
                             std::to_string(static_cast<int>(fault)));
                LoadedCampaign run(path);
                // The log counts from 0 and the fault layer from 1, so log[0] is failed as
                // operation 1.
                run.files.failOperationNumber(static_cast<int>(failing) + 1, fault);
                const SaveResult result = run.program.save();
                ++failuresTried;
                // The expected result is worked out from the clean log, so it only holds if this
                // run met the same operation at that place. If the run stopped earlier, at()
                // throws instead of reading past the end.
                ASSERT_EQ(run.files.operationLog().at(failing), log[failing]);
                const SaveResult expected = expectedResult(log, failing, fault);
                EXPECT_EQ(result, expected);
                // No third state is accepted: a single failure may not leave a half-done save or a
                // stray file behind.
                const SaveEffect effect =
                    isPlaced(expected) ? SaveEffect::saved : SaveEffect::nothing;
                EXPECT_EQ(describe(saveEffect(run.before, listingOfCurrentDirectory(), "CAMP1.BSG",
                                              "CAMP}.BSG", run.newImage)),
                          describe(effect));
                // Holds for both outcomes: after a failure the handle must still be on the old
                // file, and after a save it must have moved to the new one.
                EXPECT_TRUE(run.disk.names("CAMP1.BSG", run.ctx.loaded.handle))
                    << "the program holds the file under the campaign's name";
                // What the program remembers as being on the disk must follow a placed save, since
                // a later save compares the disk with it and encodes over it.
                if (isPlaced(result)) {
                    EXPECT_EQ(run.ctx.loaded.onDisk.bytes, run.newImage);
                }
            }
        }
    }
    std::cout << "failures injected into saves on a real directory: " << failuresTried << '\n';
}

// One failing rename is undone and nothing changes, as the test above shows. Here the operation
// that would undo it fails too, so the new image stays in place and the old one must survive under
// another name.
TEST(SaveFaults, TheLastResortKeepsTheOldCampaignAsideWhenItCannotBeBackedUpOrPutBack) {
    for (const SavePath& path : savePaths) {
        if (path.backupLinked) {
            continue;
        }
        SCOPED_TRACE(path.name);
        std::vector<FileOperation> log;
        {
            LoadedCampaign clean(path);
            ASSERT_EQ(clean.program.save(), SaveResult::saved);
            log = clean.files.operationLog();
        }
        // The backup's rename, then what would put the old campaign back.
        const auto rename = std::find(log.rbegin(), log.rend(), FileOperation::renameReplacing);
        // The distance from rend() is already the number counted from 1: a last rename at index 4
        // gives 5, and operations 5 and 6 fail.
        const int backupRename = static_cast<int>(log.rend() - rename);
        LoadedCampaign run(path);
        run.files.failOperationNumber(backupRename, FileFault::ioError);
        run.files.failOperationNumber(backupRename + 1, FileFault::ioError);
        EXPECT_EQ(run.program.save(), SaveResult::savedBackupNotUpdated);
        EXPECT_EQ(describe(saveEffect(run.before, listingOfCurrentDirectory(), "CAMP1.BSG",
                                      "CAMP}.BSG", run.newImage)),
                  describe(SaveEffect::savedOldKeptAside));
    }
}

// Each kind of entry stands under the backup's name in a new directory, and the save must refuse
// it before changing anything.
TEST(SaveFaults, ABackupNameThatIsNoPlainFileBlocksTheSaveAndNothingChanges) {
    for (const char* kind : {"directory", "symbolic link", "dangling link", "fifo"}) {
        SCOPED_TRACE(kind);
        TemporaryDirectory directory;
        PosixFiles disk;
        ProgramHarness program{disk};
        writeDiskFile("CAMP1.BSG", demoBytes());
        writeDiskFile("OTHER", demoBytes());
        const std::string what = kind;
        if (what == "directory") {
            std::filesystem::create_directory("CAMP}.BSG");
        } else if (what == "symbolic link") {
            std::filesystem::create_symlink("OTHER", "CAMP}.BSG");
        } else if (what == "dangling link") {
            // The target lies outside the directory and does not exist, so a save that followed
            // the link would create a file there.
            std::filesystem::create_symlink("../NOWHERE", "CAMP}.BSG");
        } else {
            // Opening a fifo normally waits for its other end, so a save that simply opened the
            // backup name could hang here.
            ASSERT_EQ(::mkfifo("CAMP}.BSG", 0600), 0);
        }
        ASSERT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
        program.ctx.game.plane.insignia = 6;
        // Taken after the load, so that only the save can account for a difference.
        const Listing before = listingOfCurrentDirectory();
        EXPECT_EQ(program.save(), SaveResult::backupBlocked);
        EXPECT_EQ(listingOfCurrentDirectory(), before);
        EXPECT_EQ(readDiskFile("OTHER"), demoBytes()) << "nothing followed";
    }
}

TEST(SaveFaults, TwoSavesLeaveTheFirstSaveInTheBackupOnEveryPath) {
    for (const SavePath& path : savePaths) {
        SCOPED_TRACE(path.name);
        LoadedCampaign run(path);
        ASSERT_EQ(run.program.save(), SaveResult::saved);
        // Encoded before the next edit, because the game changes in place. It is both the expected
        // backup and the image the second save encodes over.
        const SaveImage firstImage = encodeSaveGame(run.ctx.game, run.oldImage);
        run.ctx.game.plane.insignia = 5;
        ASSERT_EQ(run.program.save(), SaveResult::saved);

        EXPECT_EQ(readDiskFile("CAMP1.BSG"), toBytes(encodeSaveGame(run.ctx.game, firstImage)));
        EXPECT_EQ(readDiskFile("CAMP}.BSG"), toBytes(firstImage));
        // The exact list also shows that no private file of either save is left.
        EXPECT_EQ(run.directory.names(), (std::vector<std::string>{"CAMP1.BSG", "CAMP}.BSG"}));
        struct stat status {};
        ASSERT_EQ(::stat("CAMP1.BSG", &status), 0);
        // The mask drops the file type bits from the mode and keeps the permission bits with
        // set-user, set-group and sticky.
        EXPECT_EQ(status.st_mode & 07777, 0640u) << "the campaign's permissions stay";
        EXPECT_EQ(status.st_size, 822);
        ASSERT_EQ(run.program.platform.tones().size(), 2u) << "one tone a save";
        for (const ToneEvent& tone : run.program.platform.tones()) {
            EXPECT_EQ(tone.frequencyHz, 3000.0);
            EXPECT_EQ(tone.ticks, 0.3);
        }
    }
}

// A crash can leave files of a save behind under private names, of this process's number
// or another's, and the old order's swap file: none is touched, and none stops a save.
TEST(SaveFaults, LeftoversOfCrashedSavesAreNeverTouchedAndNeverStopASave) {
    for (const SavePath& path : savePaths) {
        SCOPED_TRACE(path.name);
        LoadedCampaign run(path);
        const unsigned long ours = run.disk.processNumber();
        // Two names of this process, one of the next process number, and the swap file.
        const std::vector<std::string> leftovers = {
            privateFileName(ours, 1), privateFileName(ours, 2), privateFileName(ours + 1, 1), "{}"};
        for (const std::string& name : leftovers) {
            writeDiskFile(name, Bytes{4, 5, 6});
        }
        // A directory in the way is a different obstacle from a file: the name is taken, but it
        // cannot be opened for writing.
        std::filesystem::create_directory(privateFileName(ours, 3));
        ASSERT_EQ(run.program.save(), SaveResult::saved);
        for (const std::string& name : leftovers) {
            EXPECT_EQ(readDiskFile(name), (Bytes{4, 5, 6})) << name;
        }
        EXPECT_TRUE(std::filesystem::is_directory(privateFileName(ours, 3)));
        // The campaign and its backup, four leftover files and one directory: 2 + 4 + 1 = 7 names.
        EXPECT_EQ(run.directory.names().size(), 2 + leftovers.size() + 1) << "none added";
        EXPECT_EQ(readDiskFile("CAMP1.BSG"), run.newImage);
    }
}

TEST(SaveFaults, TheLockOfOneEditorKeepsAnotherOutOfItsCampaignOnARealDisk) {
    TemporaryDirectory directory;
    PosixFiles firstDisk;
    PosixFiles secondDisk;  // its own descriptors, as another process has
    ProgramHarness first{firstDisk};
    ProgramHarness second{secondDisk};
    writeDiskFile("CAMP1.BSG", demoBytes());
    ASSERT_EQ(first.load("CAMP1"), OpenOutcome::loaded);
    EXPECT_EQ(second.load("CAMP1"), OpenOutcome::inUse);
    // The save puts another file under the campaign's name, so a lock held only on the old file
    // would let the second editor in.
    ASSERT_EQ(first.save(), SaveResult::saved);
    EXPECT_EQ(second.load("camp1"), OpenOutcome::inUse) << "the lock moved with the campaign";
    releaseCampaign(firstDisk, first.ctx.loaded);
    EXPECT_EQ(second.load("CAMP1"), OpenOutcome::loaded);
}

TEST(SaveFaults, ASaveKeepsTheOwnerAndGroupWhereItMaySetThem) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another owner";
    }
    TemporaryDirectory directory;
    PosixFiles disk;
    ProgramHarness program{disk};
    writeDiskFile("CAMP1.BSG", demoBytes());
    ASSERT_EQ(::chown("CAMP1.BSG", 65534, 65534), 0);
    // A mode that gives others more than the group, which a file created with a usual umask would
    // not have by chance.
    ASSERT_EQ(::chmod("CAMP1.BSG", 0604), 0);
    ASSERT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
    ASSERT_EQ(program.save(), SaveResult::saved);
    struct stat status {};
    ASSERT_EQ(::stat("CAMP1.BSG", &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
}

}  // namespace
}  // namespace crewdesk
