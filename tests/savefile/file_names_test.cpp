// How typed names reach the real directory: case, separators, links, directories, FIFOs.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "core/errors.h"
#include "platform/headless/key_script.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/whole_file.h"
#include "platform/window/command_line.h"
#include "platform/window/open_path.h"
#include "savefile/load_file.h"
#include "savefile/save.h"
#include "session/context.h"
#include "support/player_names.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/temporary_directory.h"

namespace crewdesk {
namespace {

using namespace crewdesk::testing;

// Runs the program on a real directory instead of the in-memory one. Members are built in the
// order declared and destroyed in reverse, so the directory and the files outlive the program that
// uses them. Relative names in the tests land in the temporary directory.
class FileNames : public ::testing::Test {
  protected:
    TemporaryDirectory directory;  // first: the file system binds to it
    PosixFiles files;
    ProgramHarness program{files};
    Context& ctx = program.ctx;
    const Bytes campaign = toBytes(canaryImage());
};

TEST_F(FileNames, ATypedNameFindsItsFileIgnoringCaseAndTheBackupFollowsTheDiskName) {
    writeDiskFile("CAMP1.BSG", campaign);
    // The name is typed without its extension. The game keeps the typed spelling, camp1, while the
    // loaded file's record keeps the one found on disk, from which the backup's name is made.
    ASSERT_EQ(program.load("camp1"), OpenOutcome::loaded);
    EXPECT_EQ(ctx.game.fileName, "camp1");
    EXPECT_EQ(ctx.loaded.diskName, "CAMP1.BSG");

    EXPECT_EQ(program.save(), SaveResult::saved);
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"CAMP1.BSG", "CAMP}.BSG"}));
    EXPECT_EQ(readDiskFile("CAMP}.BSG"), campaign);
}

TEST_F(FileNames, AnExistingBackupIsFoundIgnoringCaseToo) {
    writeDiskFile("CAMP1.BSG", campaign);
    // On a file system that tells case apart, a backup written as CAMP}.BSG would stand beside
    // this one as a third file. The save has to find the old spelling and replace its three bytes.
    writeDiskFile("camp}.bsg", Bytes{1, 2, 3});
    ASSERT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
    EXPECT_EQ(program.save(), SaveResult::saved);
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"CAMP1.BSG", "camp}.bsg"}));
    EXPECT_EQ(readDiskFile("camp}.bsg"), campaign);
}

// The players' names on a real directory, as Linux keeps them (UTF-8), typed in another
// case, named by a path or dropped: the save keeps the listed names, the campaign's and its
// backup's (the same table as the in-memory directory's and the Windows files layer's).
TEST(PlayersNamesOnDisk, EveryWayInFindsTheCampaignAndTheSaveKeepsTheListedNames) {
    const Bytes campaign = toBytes(canaryImage());
    for (const PlayerName& name : playerNames()) {
        for (const WayIn way : waysIn) {
            SCOPED_TRACE(std::string(name.what) + ", " + describe(way));
            TemporaryDirectory directory;
            writeDiskFile(name.listed, campaign);
            PosixFiles files;
            {
                // The inner block ends the program, with the campaign released, before the
                // directory is listed; files and directory live on outside it.
                ProgramHarness program{files};
                openEditAndSave(program, way, directory.path().string(), name);
                EXPECT_EQ(program.ctx.loaded.diskName, name.listed);
                EXPECT_EQ(program.messageLine(), std::string(25, ' '));
                EXPECT_EQ(program.platform.titles().back(), "CREWDESK - " + name.listed);
                releaseCampaign(files, program.ctx.loaded);
            }
            std::vector<std::string> expected{name.listed, name.backup};
            // The two names can sort either way: CAMP1 comes before CAMP}, but a stem ending in a
            // UTF-8 letter comes after its backup, because bytes from 0x80 up are greater than }.
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(directory.names(), expected);
            EXPECT_EQ(readDiskFile(name.backup), campaign);
        }
    }
}

// Names a DOS program run in an emulator left: code page 437's bytes, found after the
// UTF-8 spelling, and the backup in the same bytes.
TEST_F(FileNames, RawCodePage437NamesAreFoundAfterUtf8OnesAndKeepTheirEncoding) {
    writeDiskFile("NI\xA5O.BSG", campaign);
    // In code page 437 A5 is the capital N with tilde and A4 the small one, so the typed name
    // matches only when its bytes are folded as that code page's letters.
    ASSERT_EQ(program.load("ni\xA4o"), OpenOutcome::loaded);
    EXPECT_EQ(ctx.loaded.diskName, "NI\xA5O.BSG");
    ctx.game.plane.status = 3;
    ASSERT_EQ(program.save(), SaveResult::saved);
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"NI\xA5O.BSG", "NI\xA5}.BSG"}));
    EXPECT_EQ(readDiskFile("NI\xA5}.BSG"), campaign);

    writeDiskFile("caf\x82.BSG", Bytes{1});
    writeDiskFile("caf\xC3\xA9.BSG", Bytes{2});
    // Byte 82 is e acute in code page 437, and C3 A9 is the same letter in UTF-8. The UTF-8 file
    // wins even though the other one matches the request byte for byte.
    EXPECT_EQ(files.resolveName("caf\x82.BSG"), "caf\xC3\xA9.BSG") << "UTF-8 first";
    // Byte 90 is the capital of the same letter. Neither file has this spelling, both match once
    // case is ignored, and no choice is made between them.
    EXPECT_THROW(files.resolveName("CAF\x90.BSG"), FileOpenError) << "two in another case";
}

TEST_F(FileNames, AnExactMatchWinsAndSeveralCaseVariantsAreRefused) {
    // Needs a file system that tells case apart; elsewhere the second write would land in the
    // first file.
    writeDiskFile("CAMP1.BSG", campaign);
    writeDiskFile("Camp1.BSG", Bytes{9});
    EXPECT_EQ(files.resolveName("Camp1.BSG"), "Camp1.BSG");
    EXPECT_EQ(files.resolveName("CAMP1.BSG"), "CAMP1.BSG");
    // Equal to neither name on disk and matching both without case, so it is refused rather than
    // settled by the order of the listing.
    EXPECT_THROW(files.resolveName("camp1.BSG"), FileOpenError);
    EXPECT_THROW(program.load("camp1"), FileOpenError);
    // With no match at all the name comes back as given, without an error.
    EXPECT_EQ(files.resolveName("OTHER.BSG"), "OTHER.BSG");
}

TEST_F(FileNames, NamesThatCouldLeaveTheDirectoryAreRefused) {
    std::filesystem::create_directory("sub");
    // The backslash is an ordinary character in a POSIX file name, yet it is refused like the
    // slash.
    for (const char* typed : {"../OUT", "sub/IN", "a\\b", "/tmp/X"}) {
        SCOPED_TRACE(typed);
        EXPECT_THROW(program.load(typed), FileOpenError);
    }
    EXPECT_THROW(files.resolveName(""), FileOpenError);
    EXPECT_THROW(files.openExisting(""), FileOpenError);
    EXPECT_THROW(files.createExclusive(""), FileOpenError);
    // The refusals must also leave nothing behind: no new file here, in sub, or in the parent,
    // where ../OUT would have become OUT.BSG.
    EXPECT_EQ(directory.names(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(std::filesystem::is_empty("sub"));
    EXPECT_FALSE(std::filesystem::exists(directory.path().parent_path() / "OUT.BSG"));
}

TEST_F(FileNames, OnlyPlainFilesAreOpenedAndLinksOnlyToThem) {
    writeDiskFile("CAMP1.BSG", campaign);
    std::filesystem::create_directory("DIR.BSG");
    // An open that may create files would follow this link and make OUTSIDE in the parent
    // directory; the last check looks for it there.
    std::filesystem::create_symlink("../OUTSIDE", "DANGLING.BSG");
    std::filesystem::create_symlink("DIR.BSG", "TODIR.BSG");
    // A link can be made before its target exists, so the FIFO may follow later.
    std::filesystem::create_symlink("PIPE.BSG", "TOPIPE.BSG");
    std::filesystem::create_symlink("LOOP.BSG", "LOOP.BSG");
    // Nine characters before the extension, one more than a DOS name has. The contents are a good
    // campaign, so only the name reached through the link can be the reason for refusing it.
    writeDiskFile("LONGNAME9.BSG", campaign);
    std::filesystem::create_symlink(directory.path() / "LONGNAME9.BSG", "TOLONG.BSG");
    ASSERT_EQ(::mkfifo("PIPE.BSG", 0600), 0);
    for (const char* typed : {"DIR", "DANGLING", "PIPE", "TODIR", "TOPIPE", "LOOP", "TOLONG"}) {
        SCOPED_TRACE(typed);
        EXPECT_THROW(program.load(typed), FileOpenError);
        // Even TOLONG, which leads to a plain file, is refused here: openExisting does not go
        // through links, so a caller has to resolve them first.
        EXPECT_THROW(files.openExisting(std::string(typed) + ".BSG"), FileOpenError)
            << "never followed by an open";
    }
    EXPECT_EQ(readDiskFile("CAMP1.BSG"), campaign);
    EXPECT_FALSE(std::filesystem::exists(directory.path().parent_path() / "OUTSIDE"));
}

TEST_F(FileNames, ALinkLeadsThroughEveryLinkToItsFileAndItsDirectory) {
    std::filesystem::create_directories("store/deep");
    writeDiskFile("store/deep/Target.bsg", campaign);
    // A relative target counts from the directory the link stands in: deep/Target.bsg inside store
    // means store/deep/Target.bsg. Resolving it from the working directory would find nothing.
    std::filesystem::create_symlink("deep/Target.bsg", "store/HOP.BSG");
    std::filesystem::create_symlink("store/HOP.BSG", "LINK.BSG");
    std::filesystem::create_symlink(directory.path() / "store" / "HOP.BSG", "ABSOLUTE.BSG");
    for (const char* link : {"LINK.BSG", "ABSOLUTE.BSG"}) {
        SCOPED_TRACE(link);
        const std::optional<FileSystem::LinkTarget> target = files.linkTarget(link);
        ASSERT_TRUE(target.has_value());
        EXPECT_EQ(target->name, "Target.bsg");
        // Compares the directories themselves, not their spelling, since the two links may give
        // differently written paths to the same place.
        EXPECT_TRUE(std::filesystem::equivalent(target->directory, "store/deep"))
            << target->directory;
    }
    writeDiskFile("PLAIN.BSG", campaign);
    EXPECT_FALSE(files.linkTarget("PLAIN.BSG").has_value());
    // A missing file gives the same empty answer as a plain one, so no target does not mean that
    // the file exists.
    EXPECT_FALSE(files.linkTarget("MISSING.BSG").has_value());
}

TEST_F(FileNames, ACampaignReachedThroughALinkIsSavedBesideItsTargetAndTheLinkStays) {
    std::filesystem::create_directory("store");
    writeDiskFile("store/TARGET.BSG", campaign);
    std::filesystem::create_symlink("store/TARGET.BSG", "LINK.BSG");
    ASSERT_EQ(program.load("link"), OpenOutcome::loaded);
    EXPECT_EQ(ctx.loaded.diskName, "TARGET.BSG");
    // Through a link the game takes the target's stem, not the typed "link"; the backup's name,
    // TARGE}, follows from it.
    EXPECT_EQ(ctx.game.fileName, "TARGET");
    ctx.game.plane.status = 3;
    ASSERT_EQ(program.save(), SaveResult::saved);
    EXPECT_EQ(readDiskFile("store/TARGE}.BSG"), campaign) << "the backup beside the target";
    EXPECT_NE(readDiskFile("store/TARGET.BSG"), campaign);
    // Nothing new stands beside the link. Placing the save under the link's own name would have
    // put a plain file where the link was.
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"LINK.BSG", "store"}));
    EXPECT_TRUE(std::filesystem::is_symlink("LINK.BSG"));
    EXPECT_EQ(std::filesystem::read_symlink("LINK.BSG"), "store/TARGET.BSG");
}

// Named on the command line or dropped, a link is followed to its target, whose folder and
// name are taken, so that the link's own name may be any (the window's front end does
// that; without it, the prompt follows a link whose name it takes).
TEST(LinkedPaths, ACampaignNamedOnTheCommandLineOrDroppedThroughALinkIsSavedBesideItsTarget) {
    struct Case {
        bool dropped;
        bool followed;  // the path looked at through linkFollowed, as the window does
        const char* link;
    };
    // The long link name comes only with followed set, because the prompt does not take such a
    // name; its target's short name is what gets loaded.
    const Case cases[] = {
        {false, false, "LINK.BSG"},
        {true, false, "LINK.BSG"},
        {false, true, "LINK.BSG"},
        {true, true, "LINK.BSG"},
        {false, true, "The campaign of 1944.BSG"},
        {true, true, "The campaign of 1944.BSG"},
    };
    for (const Case& c : cases) {
        const bool dropped = c.dropped;
        SCOPED_TRACE(std::string(dropped ? "dropped: " : "on the command line: ") + c.link +
                     (c.followed ? ", followed" : ""));
        const TemporaryDirectory directory;
        const Bytes campaign = toBytes(canaryImage());
        std::filesystem::create_directories("games");
        std::filesystem::create_directories("store");
        writeDiskFile("store/TARGET.BSG", campaign);
        // The target is written as seen from games, where the link stands, not from the working
        // directory.
        std::filesystem::create_symlink("../store/TARGET.BSG", std::string("games/") + c.link);
        const std::string given = (directory.path() / "games" / c.link).string();
        const std::string path = c.followed ? linkFollowed(given) : given;
        PosixFiles files;
        ProgramHarness program{files};
        if (dropped) {
            program.platform.addKeys(parseKeyScript(" "));
            // Queued between the first key and the editing keys, so the campaign is open before
            // the edit. No directory is bound here, unlike on the command line: the request itself
            // has to lead to the folder.
            program.platform.addDrop(openRequestForDrop(path, pathKind(path)));
        } else {
            const CommandLineOutcome outcome =
                c.followed ? interpretCommandLine({given}, pathKind, linkFollowed)
                           : interpretCommandLine({path}, pathKind);
            ASSERT_TRUE(outcome.runEditor) << outcome.standardError;
            // The folder and the request must both be handed over before the run, which opens the
            // campaign from them.
            files.bindDirectory(outcome.directory);
            program.ctx.shell.openRequest = outcome.openRequest;
            program.platform.addKeys(parseKeyScript(" "));
        }
        // Changes a value before saving, so that the target's new bytes differ from those its
        // backup keeps.
        program.platform.addKeys(parseKeyScript("{Down}+{F10}"));
        EXPECT_FALSE(program.run(""));
        EXPECT_EQ(program.ctx.loaded.diskName, "TARGET.BSG");
        EXPECT_EQ(program.platform.titles().front(), "CREWDESK - TARGET.BSG");
        EXPECT_EQ(readDiskFile("store/TARGE}.BSG"), campaign) << "the backup beside the target";
        EXPECT_NE(readDiskFile("store/TARGET.BSG"), campaign) << "the target saved";
        EXPECT_EQ(std::filesystem::read_symlink(std::string("games/") + c.link),
                  "../store/TARGET.BSG");
        EXPECT_EQ(directory.names(), (std::vector<std::string>{"games", "store"}));
        // The top listing does not look inside the folders: games must hold the link alone, store
        // the target and its backup.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("games"), {}), 1);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("store"), {}), 2);
    }
}

// A writer waiting on a FIFO of a campaign's name is not woken: opening the FIFO would let
// its open return, and the writes after it would then meet no reader (SIGPIPE).
TEST_F(FileNames, AFifoIsNeverOpenedSoAWriterWaitingOnItWaitsOn) {
    ASSERT_EQ(::mkfifo("PIPE.BSG", 0600), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The child leaves through _exit, so it runs neither the rest of the test nor the destructors,
    // which would otherwise act on the directory the parent still uses. Its exit code is 0 only if
    // the open succeeded and one byte was written.
    if (writer == 0) {
        const int fd = ::open("PIPE.BSG", O_WRONLY);  // waits for a reader
        ::_exit(fd >= 0 && ::write(fd, "x", 1) == 1 ? 0 : 1);
    }
    EXPECT_THROW(program.load("PIPE"), FileOpenError);
    EXPECT_THROW(files.openExisting("PIPE.BSG"), FileOpenError);
    ::usleep(200 * 1000);  // time for a woken writer to write and end
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs. A writer that had been woken would
    // have ended by now, and its process id would come back instead.
    EXPECT_EQ(::waitpid(writer, &status, WNOHANG), 0) << "the writer was woken";
    // Our own reader lets it finish.
    const int reader = ::open("PIPE.BSG", O_RDONLY);
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 1);
    ::close(reader);
    // Waits without WNOHANG this time, which also reaps the child. Exit code 0 then shows that the
    // writer was still waiting, unharmed, until the test's own reader came.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace crewdesk
