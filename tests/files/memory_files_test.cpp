// The in-memory directory behaves as PosixFiles does on the points the save relies on.
#include "support/memory_files.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/errors.h"

namespace crewdesk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs the operation and hands back the fault it threw. Exceptions other than ProgramError are not
// caught and fail the test.
FileFault faultOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const ProgramError& error) {
        return error.fault();
    }
    // Also the answer when nothing was thrown, so a test that expected other could not tell a
    // success from a failure. The cases here expect more definite faults.
    return FileFault::other;
}

TEST(MemoryFiles, ExclusiveCreationAndLinksRefuseATakenNameAndChangeNothing) {
    MemoryFiles files;
    files.putFile("A", Bytes{1});
    files.putDirectory("D");
    EXPECT_EQ(faultOf([&] { files.createExclusive("A"); }), FileFault::exists);
    // A directory takes up a name just as a file does.
    EXPECT_EQ(faultOf([&] { files.createExclusive("D"); }), FileFault::exists);
    EXPECT_EQ(faultOf([&] { files.linkNoReplace("A", "D"); }), FileFault::exists);
    EXPECT_EQ(files.bytes("A"), Bytes{1});
    const FileSystem::Handle made = files.createExclusive("B");
    EXPECT_EQ(files.mode("B"), 0600u) << "its owner's alone";
    EXPECT_EQ(files.length(made), 0);
}

TEST(MemoryFiles, ExchangeSwapsNamesAndOpenHandlesFollowTheirFile) {
    MemoryFiles files;
    files.putFile("A", Bytes{1});
    files.putFile("B", Bytes{2, 2});
    // Opened before the exchange, so that the handle can be seen to stay with the file and not
    // with the name.
    const FileSystem::Handle a = files.openExisting("A");
    ASSERT_TRUE(files.exchange("A", "B"));
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(files.bytes("A"), (Bytes{2, 2}));
    EXPECT_EQ(files.bytes("B"), Bytes{1});
    EXPECT_EQ(files.length(a), 1);  // still the file first opened, now named B
    // Given a name and a handle, names() tells whether that name now leads to the open file.
    EXPECT_TRUE(files.names("B", a));
    EXPECT_FALSE(files.names("A", a));
    EXPECT_EQ(faultOf([&] { files.exchange("A", "missing"); }), FileFault::notFound);
    files.close(a);
    EXPECT_EQ(faultOf([&] { files.length(a); }), FileFault::notOpen);
}

TEST(MemoryFiles, RenamesReplaceFilesButNotDirectoriesAndTwoNamesOfOneFileStay) {
    MemoryFiles files;
    files.putFile("A", Bytes{1});
    files.putFile("B", Bytes{2});
    files.putDirectory("D");
    // The refused rename has to leave A in place, since the next step renames it.
    EXPECT_EQ(faultOf([&] { files.renameReplacing("A", "D"); }), FileFault::notPlainFile);
    files.renameReplacing("A", "B");
    EXPECT_EQ(files.names(), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(files.bytes("B"), Bytes{1});
    ASSERT_TRUE(files.linkNoReplace("B", "C"));
    // B and C are two names of one file here. The rename then does nothing and reports no error,
    // so C is still listed.
    files.renameReplacing("C", "B");
    EXPECT_EQ(files.names(), (std::vector<std::string>{"B", "C", "D"})) << "as rename(2) does";
}

TEST(MemoryFiles, ReplacingKeepsTheOldFileUnderTheBackupNameOnlyWhereTold) {
    MemoryFiles files;
    files.putFile("NEW", Bytes{2});
    files.putFile("CAMP", Bytes{1});
    files.putFile("BACKUP", Bytes{0});
    files.putDirectory("D");
    const FileSystem::Handle old = files.openExisting("CAMP");
    // Without support the answer is false, not a throw, and the names stay as they were.
    EXPECT_FALSE(files.replaceKeepingBackup("NEW", "CAMP", "BACKUP")) << "as PosixFiles";
    EXPECT_EQ(files.names(), (std::vector<std::string>{"BACKUP", "CAMP", "D", "NEW"}));

    files.setReplaceKeepingBackupSupported(true);
    // Both refusals, a directory in the backup's place and a missing file to replace, must come
    // before anything is moved. The list of names afterwards shows that NEW is still there.
    EXPECT_EQ(faultOf([&] { files.replaceKeepingBackup("NEW", "CAMP", "D"); }),
              FileFault::notPlainFile);
    EXPECT_EQ(faultOf([&] { files.replaceKeepingBackup("NEW", "missing", "BACKUP"); }),
              FileFault::notFound);
    EXPECT_EQ(files.names(), (std::vector<std::string>{"BACKUP", "CAMP", "D", "NEW"}));
    // Three files become two: NEW takes the name CAMP, the old CAMP becomes BACKUP, and the
    // earlier BACKUP with its byte 0 is gone.
    ASSERT_TRUE(files.replaceKeepingBackup("NEW", "CAMP", "BACKUP"));
    EXPECT_EQ(files.names(), (std::vector<std::string>{"BACKUP", "CAMP", "D"}));
    EXPECT_EQ(files.bytes("CAMP"), Bytes{2});
    EXPECT_EQ(files.bytes("BACKUP"), Bytes{1});
    EXPECT_TRUE(files.names("BACKUP", old)) << "the open file went with its name";
    files.close(old);
}

TEST(MemoryFiles, LocksConflictBetweenHandlesUntilTheHolderCloses) {
    MemoryFiles files;
    files.putFile("A", Bytes{1});
    const FileSystem::Handle first = files.openExisting("A");
    // A second handle on the same file stands in for another program that wants the lock.
    const FileSystem::Handle second = files.openExisting("A");
    EXPECT_EQ(files.lock(first), FileSystem::Lock::taken);
    EXPECT_EQ(files.lock(first), FileSystem::Lock::taken) << "again by its holder";
    EXPECT_EQ(files.lock(second), FileSystem::Lock::heldElsewhere);
    // The rename happens while the lock is held, to show that the lock is not tied to the name A.
    files.renameReplacing("A", "B");
    EXPECT_EQ(files.lock(second), FileSystem::Lock::heldElsewhere) << "the lock is the file's";
    files.close(first);
    EXPECT_EQ(files.lock(second), FileSystem::Lock::taken);
}

TEST(MemoryFiles, PermissionsAndTheMediumDecideWhatMayBeWritten) {
    MemoryFiles files;
    // The three modes are read only, read and write, and write only. C therefore cannot even be
    // opened, because openExisting needs leave to read.
    files.putFile("A", Bytes{1}, 0444);
    files.putFile("B", Bytes{2}, 0600);
    files.putFile("C", Bytes{3}, 0200);
    EXPECT_EQ(faultOf([&] { files.checkWritable("A"); }), FileFault::noPermission);
    EXPECT_NO_THROW(files.checkWritable("B"));
    // A name not yet taken passes, as there is no file whose mode could forbid the writing.
    EXPECT_NO_THROW(files.checkWritable("missing"));
    EXPECT_EQ(faultOf([&] { files.openExisting("C"); }), FileFault::noPermission);
    const FileSystem::Handle read = files.openExisting("B");
    // B's mode allows writing, as checked above, so the refusal comes from the handle:
    // openExisting gives one for reading only.
    EXPECT_EQ(faultOf([&] { files.write(read, 0, Bytes{9}); }), FileFault::noPermission);
    const FileSystem::Handle made = files.createExclusive("D");
    EXPECT_TRUE(files.copyAttributes(files.openExisting("A"), made));
    EXPECT_EQ(files.mode("D"), 0444u);
    // Set last, because D had to be created first. B passed checkWritable before and fails now
    // with a different fault, its mode unchanged.
    files.setReadOnlyMedium(true);
    EXPECT_EQ(faultOf([&] { files.checkWritable("B"); }), FileFault::readOnlyMedium);
    EXPECT_EQ(faultOf([&] { files.createExclusive("E"); }), FileFault::readOnlyMedium);
    EXPECT_EQ(faultOf([&] { files.renameReplacing("B", "F"); }), FileFault::readOnlyMedium);
}

}  // namespace
}  // namespace crewdesk
