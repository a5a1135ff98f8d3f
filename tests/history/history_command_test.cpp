// The shell's --history and --restore on a campaign's history: the listing line by line,
// every version restored giving back byte for byte the image kept (its backup and history
// as any save leaves them), and each refusal with its own status and words.
#include "history/history_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "history/keeping.h"
#include "support/program_harness.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

using testing::ProgramHarness;
using Bytes = std::vector<std::uint8_t>;

constexpr UserFiles::Folder historyFolder = UserFiles::Folder::history;

// The recorded size and the bytes agree here, so the result stands for a file kept whole.
FileContents contentsOf(const Bytes& bytes) {
    return {static_cast<std::int64_t>(bytes.size()), bytes};
}

// The game's folder and the user's folders, shared by the editor's runs and the shell's.
struct Machine {
    MemoryFiles disk;
    MemoryUserFiles userFiles;

    Machine() { disk.putFile("DEMO.BSG", testing::demoBytes()); }

    // Each call is a complete run of the editor on the shared disk and user folders, so what one
    // run keeps is there for the next.
    void edit(const std::string& keys) {
        ProgramHarness program(disk);
        program.ctx.userFiles = &userFiles;
        program.run(keys);
        // Closes whatever the run left open, so that a later run or restore does not find the
        // campaign in use.
        disk.closeAll();
    }
    // Without a restore value the command lists the history; with one it tries to restore that
    // version, the text passed on unparsed.
    HistoryCommandOutcome shell(std::optional<std::string> restore, std::string name = "DEMO") {
        HeadlessPlatform platform;
        platform.setClock({1'800'000'000, 0});
        Context ctx(platform, disk);
        ctx.userFiles = &userFiles;
        return runHistoryCommand(ctx, {name + ".BSG", name, std::move(restore)});
    }
    CampaignHistory kept() {
        HeadlessPlatform platform;
        Context ctx(platform, disk);
        ctx.userFiles = &userFiles;
        return readHistoryOf(ctx, "DEMO.BSG");
    }
    // Writes a history directly, without an editor run, so that a test can choose times, reasons
    // and images. The campaign's full path both names the file and is stored in it.
    void keep(const std::vector<HistoryVersion>& versions) {
        const std::string path = disk.fullPathOf("DEMO.BSG");
        userFiles.put(historyFolder, historyFileName(path),
                      encodeHistoryFile(CampaignHistory{path, versions}));
    }
};

// Offsets are in minutes, so -330 is -05:30. 1767225599 is the last second of 2025 in UTC, and
// five and a half hours earlier it is 18:29:59. The other cases cover a leap day in 2000, none in
// 2100, and a time before 1970, which must fall on the previous day.
TEST(HistoryCommand, TimesAreTheLocalTimeSeenWithItsOffset) {
    const std::pair<WallTime, std::string> cases[] = {
        {{0, 0}, "1970-01-01 00:00:00 +00:00"},
        {{1'767'225'600, 60}, "2026-01-01 01:00:00 +01:00"},
        {{1'767'225'599, -330}, "2025-12-31 18:29:59 -05:30"},
        {{951'782'400, 0}, "2000-02-29 00:00:00 +00:00"},
        {{-1, 0}, "1969-12-31 23:59:59 +00:00"},
        {{4'107'542'400, 840}, "2100-03-01 14:00:00 +14:00"},
    };
    for (const auto& [seen, text] : cases) {
        EXPECT_EQ(historyTimeText(seen), text) << seen.secondsSinceEpoch;
    }
}

TEST(HistoryCommand, TheListingHasALinePerVersionOldestFirst) {
    Machine machine;
    const Bytes now = machine.disk.bytes("DEMO.BSG");
    Bytes renamed = now;
    renamed[6] = 'X';  // the plane's name
    // The second version equals the file on disk and so reads "same as now". The third has offset
    // 0, so its clock time is earlier than the second's although it was kept 100 seconds later;
    // the order is that of the history, not of the printed times.
    machine.keep({{{1'767'225'600, 60}, HistoryReason::loaded, contentsOf(renamed)},
                  {{1'767'225'700, 60}, HistoryReason::changedOnDisk, contentsOf(now)},
                  {{1'767'225'800, 0}, HistoryReason::replaced, contentsOf(renamed)}});
    const HistoryCommandOutcome listed = machine.shell(std::nullopt);
    EXPECT_EQ(listed.exitCode, historyStatus::done);
    EXPECT_EQ(listed.standardError, "");
    EXPECT_EQ(listed.standardOutput,
              "1  2026-01-01 01:00:00 +01:00  loaded              plane\n"
              "2  2026-01-01 01:01:40 +01:00  changed on disk     same as now\n"
              "3  2026-01-01 00:03:20 +00:00  replaced by a save  plane\n");
    // Listing keeps nothing and takes nothing: an editor holding the campaign is no bar.
    ProgramHarness editor(machine.disk);
    editor.ctx.userFiles = &machine.userFiles;
    // The editor now holds the campaign, which would refuse a restore; the listing must come out
    // unchanged.
    ASSERT_EQ(editor.load("DEMO"), OpenOutcome::loaded);
    EXPECT_EQ(machine.shell(std::nullopt).standardOutput, listed.standardOutput);
    EXPECT_EQ(machine.kept().versions.size(), 3u);
    // A campaign gone since is listed against nothing.
    releaseCampaign(editor.faults, editor.ctx.loaded);
    machine.disk.erase("DEMO.BSG");
    const HistoryCommandOutcome gone = machine.shell(std::nullopt);
    EXPECT_EQ(gone.exitCode, historyStatus::done);
    EXPECT_NE(gone.standardOutput.find("loaded              (no campaign there now)\n"),
              std::string::npos)
        << gone.standardOutput;
}

// Versions made by the editor's saves and by a game's (one with bytes no field holds,
// which the editor's own save would clear): each put back by --restore is the image kept,
// byte for byte, the campaign it replaced in the backup and in the history.
TEST(HistoryCommand, RestoringEveryVersionGivesBackTheImageKept) {
    Machine machine;
    machine.edit(" DEMO{Enter}{Right}+{F10}{Down}+{F10}{Esc}n");
    machine.disk.overwrite("DEMO.BSG", testing::campaignWithLeftovers());
    machine.edit(" DEMO{Enter}{Right}-{F10}{Esc}n");
    const CampaignHistory before = machine.kept();
    // Two saves, a file overwritten between the runs and one more save leave three versions, the
    // overwritten file's image last.
    ASSERT_EQ(before.versions.size(), 3u);
    ASSERT_EQ(before.versions[2].image, contentsOf(testing::campaignWithLeftovers()));
    // Each restore adds the replaced campaign at the end of the history, so the numbers of the
    // earlier versions stay valid through the loop. The counter is unsigned, and stopping at 1
    // keeps it from wrapping below 0.
    for (std::size_t number = before.versions.size(); number >= 1; --number) {
        SCOPED_TRACE(number);
        const Bytes replaced = machine.disk.bytes("DEMO.BSG");
        const HistoryCommandOutcome restored = machine.shell(std::to_string(number));
        EXPECT_EQ(restored.exitCode, historyStatus::done) << restored.standardError;
        EXPECT_EQ(restored.standardError, "");
        EXPECT_NE(restored.standardOutput.find("version " + std::to_string(number)),
                  std::string::npos);
        EXPECT_EQ(machine.disk.bytes("DEMO.BSG"), before.versions[number - 1].image.bytes);
        // The backup has the campaign's name with its last letter turned into '}', so DEMO becomes
        // DEM}.
        EXPECT_EQ(machine.disk.bytes("DEM}.BSG"), replaced);
        const CampaignHistory after = machine.kept();
        EXPECT_EQ(after.versions.back().image, contentsOf(replaced));
        // Compares only as many versions as there were at the start; what the restores have added
        // comes after them.
        EXPECT_TRUE(
            std::equal(before.versions.begin(), before.versions.end(), after.versions.begin()));
        EXPECT_EQ(machine.disk.openFileCount(), 0u);
    }
    // The version that is the campaign already: nothing is saved.
    const Bytes backup = machine.disk.bytes("DEM}.BSG");
    // The loop ended with version 1, so the campaign on disk is that image already, and an
    // untouched backup shows that no save took place.
    const HistoryCommandOutcome same = machine.shell("1");
    EXPECT_EQ(same.exitCode, historyStatus::done);
    EXPECT_NE(same.standardOutput.find("is the campaign already"), std::string::npos);
    EXPECT_EQ(machine.disk.bytes("DEM}.BSG"), backup);
}

TEST(HistoryCommand, EachRefusalHasItsStatusAndChangesNothing) {
    struct Case {
        const char* what;
        std::optional<std::string> restore;
        bool keep;    // a history of two versions is kept
        bool held;    // another editor has the campaign
        bool remove;  // the campaign is gone
        int status;
        std::string says;
    };
    // The restore value must be a plain number within the history: '+1' is refused although many
    // number parsers would accept it, and counting starts at 1, so '0' is no version either.
    const Case cases[] = {
        {"no history, listed", std::nullopt, false, false, false, historyStatus::noHistory,
         "no history is kept of this campaign"},
        {"no history, restored", "1", false, false, false, historyStatus::noHistory,
         "no history is kept"},
        {"version 0", "0", true, false, false, historyStatus::noSuchVersion, "'0' is no version"},
        {"no number", "first", true, false, false, historyStatus::noSuchVersion,
         "'first' is no version"},
        {"a sign", "+1", true, false, false, historyStatus::noSuchVersion, "'+1' is no version"},
        {"beyond the history", "3", true, false, false, historyStatus::noSuchVersion,
         "no version 3; the history holds 1 to 2"},
        {"held by another editor", "1", true, true, false, historyStatus::inUse,
         "in use by another editor"},
        {"gone", "1", true, false, true, historyStatus::failed, "no such campaign"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine machine;
        Bytes older = machine.disk.bytes("DEMO.BSG");
        // One flipped bit in the last byte makes version 1 differ from the campaign, so a restore
        // that went through by mistake would show in the bytes on disk.
        older.back() ^= 1;
        if (c.keep) {
            machine.keep({{{1, 0}, HistoryReason::loaded, contentsOf(older)},
                          {{2, 0}, HistoryReason::replaced, contentsOf(testing::demoBytes())}});
        }
        // Made in every case but loaded only when the campaign is to be held; it lives until after
        // the command, so its hold lasts through the call.
        ProgramHarness editor(machine.disk);
        if (c.held) {
            ASSERT_EQ(editor.load("DEMO"), OpenOutcome::loaded);
        }
        if (c.remove) {
            machine.disk.erase("DEMO.BSG");
        }
        // Taken after the setup and just before the command, so that any file added or removed can
        // only be the command's doing.
        const std::vector<std::string> names = machine.disk.names();
        const std::vector<std::string> kept = machine.userFiles.names(historyFolder);
        const HistoryCommandOutcome outcome = machine.shell(c.restore);
        EXPECT_EQ(outcome.exitCode, c.status);
        EXPECT_EQ(outcome.standardOutput, "");
        // A search from position 0 backwards can match only at the start, so this checks the
        // prefix of the message.
        EXPECT_EQ(outcome.standardError.rfind("crewdesk: DEMO.BSG: ", 0), 0u);
        EXPECT_NE(outcome.standardError.find(c.says), std::string::npos) << outcome.standardError;
        EXPECT_EQ(machine.disk.names(), names);
        if (!c.remove) {
            EXPECT_EQ(machine.disk.bytes("DEMO.BSG"), testing::demoBytes());
        }
        EXPECT_EQ(machine.userFiles.names(historyFolder), kept);
        // The one file open in the held case belongs to the other editor; the refused command
        // itself leaves none open.
        EXPECT_EQ(machine.disk.openFileCount(), c.held ? 1u : 0u);
    }
}

}  // namespace
}  // namespace crewdesk
