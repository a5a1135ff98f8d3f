// How typed names reach the real directory: case, separators, links, directories.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/posix/posix_files.h"
#include "savefile/load_file.h"
#include "savefile/save.h"
#include "session/context.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/temporary_directory.h"

namespace crewdesk {
namespace {

using namespace crewdesk::testing;

// Runs the program over a real temporary directory that is also the current one, so the bare names
// used in the tests reach it.
class FileNames : public ::testing::Test {
  protected:
    TemporaryDirectory directory;  // first: the file system binds to it
    PosixFiles files;
    ProgramHarness program{files};
    Context& ctx = program.ctx;
    const Bytes campaign = toBytes(canaryImage());
};

// The game keeps the name as typed and the loaded campaign keeps the disk's spelling. The backup
// is named from the latter, hence CAMP}.BSG and not camp}.BSG.
TEST_F(FileNames, ATypedNameFindsItsFileIgnoringCaseAndTheBackupFollowsTheDiskName) {
    writeDiskFile("CAMP1.BSG", campaign);
    ASSERT_EQ(program.load("camp1"), OpenOutcome::loaded);
    EXPECT_EQ(ctx.game.fileName, "camp1");
    EXPECT_EQ(ctx.loaded.diskName, "CAMP1.BSG");

    EXPECT_EQ(program.save(), SaveResult::saved);
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"CAMP1.BSG", "CAMP}.BSG"}));
    // Saving zeroes bytes 21 and 22 of this image, so equality with the loaded bytes shows that
    // the backup is the old file, not a copy of the new one.
    EXPECT_EQ(readDiskFile("CAMP}.BSG"), campaign);
}

TEST_F(FileNames, AnExistingBackupIsFoundIgnoringCaseToo) {
    writeDiskFile("CAMP1.BSG", campaign);
    writeDiskFile("camp}.bsg", Bytes{1, 2, 3});
    ASSERT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
    EXPECT_EQ(program.save(), SaveResult::saved);
    // The old backup's spelling is reused; a second backup differing only in case would show up
    // here.
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"CAMP1.BSG", "camp}.bsg"}));
    EXPECT_EQ(readDiskFile("camp}.bsg"), campaign);
}

TEST_F(FileNames, AnExactMatchWinsAndSeveralCaseVariantsAreRefused) {
    writeDiskFile("CAMP1.BSG", campaign);
    // This needs a case-sensitive file system, since elsewhere both names would reach one file.
    writeDiskFile("Camp1.BSG", Bytes{9});
    EXPECT_EQ(files.resolveName("Camp1.BSG"), "Camp1.BSG");
    EXPECT_EQ(files.resolveName("CAMP1.BSG"), "CAMP1.BSG");
    EXPECT_THROW(files.resolveName("camp1.BSG"), FileOpenError);
    EXPECT_THROW(program.load("camp1"), FileOpenError);
    // A name that matches nothing comes back as given instead of throwing.
    EXPECT_EQ(files.resolveName("OTHER.BSG"), "OTHER.BSG");
}

TEST_F(FileNames, NamesThatCouldLeaveTheDirectoryAreRefused) {
    std::filesystem::create_directory("sub");
    // The backslash is refused too, although POSIX allows it in a file name, and sub exists, so
    // sub/IN is not refused for want of a directory.
    for (const char* typed : {"../OUT", "sub/IN", "a\\b", "/tmp/X"}) {
        SCOPED_TRACE(typed);
        EXPECT_THROW(program.load(typed), FileOpenError);
    }
    EXPECT_THROW(files.resolveName(""), FileOpenError);
    EXPECT_THROW(files.openExisting(""), FileOpenError);
    EXPECT_THROW(files.createExclusive(""), FileOpenError);
    EXPECT_EQ(directory.names(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(std::filesystem::is_empty("sub"));
    EXPECT_FALSE(std::filesystem::exists(directory.path().parent_path() / "OUT.BSG"));
}

TEST_F(FileNames, OnlyPlainFilesAreOpened) {
    writeDiskFile("CAMP1.BSG", campaign);
    std::filesystem::create_directory("DIR.BSG");
    std::filesystem::create_symlink("CAMP1.BSG", "LINK.BSG");
    // Opening this link with permission to create would make a file outside the directory, which
    // the last check looks for.
    std::filesystem::create_symlink("../OUTSIDE", "DANGLING.BSG");
    // Opening a pipe for reading normally waits for a writer, so a load that did not rule it out
    // could hang here.
    ASSERT_EQ(::mkfifo("PIPE.BSG", 0600), 0);
    for (const char* typed : {"DIR", "LINK", "DANGLING", "PIPE"}) {
        SCOPED_TRACE(typed);
        EXPECT_THROW(program.load(typed), FileOpenError);
    }
    EXPECT_EQ(readDiskFile("CAMP1.BSG"), campaign);
    EXPECT_FALSE(std::filesystem::exists(directory.path().parent_path() / "OUTSIDE"));
}

}  // namespace
}  // namespace crewdesk
