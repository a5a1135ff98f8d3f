// A save interrupted at every file operation, on every kind of directory the save knows:
// with the atomic exchange, with hard links but no exchange, with neither, with the backup
// name a hard link to the campaign, and with Windows' one call that replaces the campaign
// keeping the old one under the backup's name. A kill (nothing runs after it) must leave
// the complete old or the complete new campaign under its name, with the old one kept
// whenever the new one is in place; the next run must load it and save again, leaving what
// the kill left alone. Through the whole program, a failing operation must leave the
// campaign as it was or saved, say which on the message line, and leave the edits to be
// saved again.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "savefile/backup_name.h"
#include "savefile/codec.h"
#include "savefile/save.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/save_promises.h"

namespace crewdesk {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ProgramHarness;

constexpr const char* campaign = "F.BSG";
constexpr const char* backup = "}.BSG";

struct DirectoryKind {
    const char* name;
    bool exchange;
    bool links;
    bool backupLinked;  // the backup name made a second name of the campaign by hand
    bool replace;       // replaceKeepingBackup, as on a Windows volume
};

constexpr DirectoryKind directoryKinds[] = {
    {"exchange", true, true, false, false},
    {"hard links, no exchange", false, true, false, false},
    {"neither exchange nor hard links", false, false, false, false},
    {"backup hard-linked to the campaign", true, true, true, false},
    {"replacing keeping the backup, hard links, no exchange", false, true, false, true},
};

void prepare(MemoryFiles& memory, FaultFiles& abilities, const DirectoryKind& kind) {
    memory.putFile(campaign, testing::campaignWithLeftovers());
    if (kind.backupLinked) {
        memory.linkNoReplace(campaign, backup);
    } else {
        memory.putFile(backup, Bytes{7, 7});
    }
    memory.setReplaceKeepingBackupSupported(kind.replace);
    abilities.setExchangeSupported(kind.exchange);
    abilities.setLinksSupported(kind.links);
}

// The directory as a new run finds it.
void copyFiles(const MemoryFiles& from, MemoryFiles& to) {
    for (const std::string& name : from.names()) {
        if (from.isFile(name)) {
            to.putFile(name, from.bytes(name));
        } else {
            to.putDirectory(name);
        }
    }
}

// The file operations of a save that nothing stops, on the directory of `kind`.
std::vector<FileOperation> operationsOfACleanSave(const DirectoryKind& kind) {
    ProgramHarness program;
    prepare(program.files, program.faults, kind);
    EXPECT_EQ(program.load("F"), OpenOutcome::loaded);
    program.ctx.game.plane.planeName[0] = 'X';
    program.faults.resetCount();
    EXPECT_EQ(program.save(), SaveResult::saved);
    return program.faults.operationLog();
}

TEST(SaveInterruption, AKillAtAnyFileOperationLeavesTheOldOrTheNewCampaign) {
    const Bytes old = testing::campaignWithLeftovers();
    int killPoints = 0;
    for (const DirectoryKind& kind : directoryKinds) {
        // Every operation of the save is a kill point, each met once; a save that went
        // through without one would have tested nothing.
        const std::vector<FileOperation> cleanSave = operationsOfACleanSave(kind);
        const int operations = static_cast<int>(cleanSave.size());
        EXPECT_GE(operations, 5) << kind.name << ": a save writes, flushes and renames";
        // Where the one call is there, it is the whole placement: no rename follows.
        EXPECT_EQ(
            std::count(cleanSave.begin(), cleanSave.end(), FileOperation::renameReplacing) == 0,
            kind.replace)
            << kind.name;
        int kills = 0;
        bool completed = false;
        for (int killAt = 1; !completed; ++killAt) {
            SCOPED_TRACE(std::string(kind.name) + ", killed at operation " +
                         std::to_string(killAt));
            ProgramHarness program;
            prepare(program.files, program.faults, kind);
            ASSERT_EQ(program.load("F"), OpenOutcome::loaded);
            program.ctx.game.plane.planeName[0] = 'X';
            const Bytes fresh =
                testing::toBytes(encodeSaveGame(program.ctx.game, testing::imageOf(old)));
            const testing::Listing before = testing::listingOf(program.files);

            program.faults.resetCount();
            program.faults.killAtOperationNumber(killAt);
            try {
                EXPECT_EQ(program.save(), SaveResult::saved);
                completed = true;
            } catch (const ProcessKilled&) {
                ++kills;
            }

            const testing::Listing after = testing::listingOf(program.files);
            if (const auto broken =
                    testing::brokenCrashPromise(before, after, campaign, backup, fresh)) {
                ADD_FAILURE() << *broken;
                continue;
            }
            if (completed) {
                EXPECT_TRUE(std::holds_alternative<testing::SaveEffect>(
                    testing::saveEffect(before, after, campaign, backup, fresh)));
                EXPECT_EQ(std::get<testing::SaveEffect>(
                              testing::saveEffect(before, after, campaign, backup, fresh)),
                          testing::SaveEffect::saved);
            }

            // The next run loads what the kill left, and saves; what the kill left under
            // private names stays as it is.
            ProgramHarness next;
            copyFiles(program.files, next.files);
            EXPECT_FALSE(next.run(" F{Enter}{Down}+{F10}"));
            EXPECT_EQ(next.messageLine(), std::string(25, ' '));
            for (const auto& [name, bytes] : after) {
                if (testing::isPrivateName(name)) {
                    EXPECT_EQ(testing::listingOf(next.files).at(name), bytes) << name;
                }
            }
            const Bytes& found = *after.at(campaign);
            EXPECT_EQ(next.files.bytes(backup), found) << "the next save backed up what it found";
        }
        EXPECT_EQ(kills, operations) << kind.name << ": kills before the save went through";
        killPoints += kills;
    }
    std::cout << "kill points of a save over the in-memory directory: " << killPoints << '\n';
}

// The message each failure gives through the program, by the fault.
std::string expectedMessage(SaveResult result) {
    const std::string_view message = saveMessage(result);
    return message.empty() ? std::string(25, ' ') : std::string(message);
}

TEST(SaveFaults, EveryFailingOperationOfASaveSaysWhatHappenedAndTheEditsCanBeSavedAgain) {
    const Bytes old = testing::campaignWithLeftovers();
    constexpr const char* keys = " F{Enter}{Down}+{F10}";
    int failures = 0;
    for (const DirectoryKind& kind : directoryKinds) {
        // A clean run tells which operations the save makes: those after the last key's
        // hook but one, the one before F10.
        ProgramHarness clean;
        prepare(clean.files, clean.faults, kind);
        std::vector<int> countsBeforeKeys;
        clean.platform.setBeforeEachKey(
            [&](Screen&) { countsBeforeKeys.push_back(clean.faults.operationCount()); });
        ASSERT_FALSE(clean.run(keys));
        const int loadOperations = countsBeforeKeys.at(countsBeforeKeys.size() - 2);
        const std::vector<FileOperation> log = clean.faults.operationLog();
        const Bytes fresh = clean.files.bytes(campaign);
        ASSERT_NE(fresh, old);
        ASSERT_GE(static_cast<int>(log.size()) - loadOperations, 5)
            << kind.name << ": the save's operations, each of which is failed below";
        // The save first compares the campaign with what it loaded; what it cannot read it
        // cannot call unchanged, nor save over, and says why without asking. A failure
        // after the placement's last step (the last rename, or Windows' one call) leaves
        // the save standing: only the comparing of what it displaced is left then.
        const auto lastStep = std::find_if(log.rbegin(), log.rend(), [&](FileOperation operation) {
            return operation == FileOperation::renameReplacing ||
                   (kind.replace && operation == FileOperation::replaceKeepingBackup);
        });
        const auto placedAfter = static_cast<int>(log.rend() - lastStep);

        for (int number = loadOperations + 1; number <= static_cast<int>(log.size()); ++number) {
            for (const FileFault fault : diskFaults) {
                const FileOperation failing = log[static_cast<std::size_t>(number - 1)];
                SCOPED_TRACE(std::string(kind.name) + ": " + operationName(failing) +
                             " (operation " + std::to_string(number) + ") fails, fault " +
                             std::to_string(static_cast<int>(fault)));
                ProgramHarness program;
                prepare(program.files, program.faults, kind);
                const testing::Listing before = testing::listingOf(program.files);
                program.faults.failOperationNumber(number, fault);
                // Once the keys are used up: the failure's message is looked at, the disk
                // is made well again and F10 pressed once more.
                std::string message;
                testing::Listing afterFailure;
                bool retried = false;
                program.platform.setKeyFeed([&]() -> std::vector<Key> {
                    if (retried) {
                        return {};
                    }
                    retried = true;
                    message = program.messageLine();
                    afterFailure = testing::listingOf(program.files);
                    program.faults.clearFailures();
                    return {Key::extended(keys::scanF10)};
                });
                EXPECT_FALSE(program.run(keys)) << "the program waits for the next key";
                ++failures;
                const auto effect =
                    testing::saveEffect(before, afterFailure, campaign, backup, fresh);
                ASSERT_TRUE(std::holds_alternative<testing::SaveEffect>(effect))
                    << std::get<std::string>(effect);
                const bool saved =
                    std::get<testing::SaveEffect>(effect) != testing::SaveEffect::nothing;
                if (failing == FileOperation::flushDirectory) {
                    EXPECT_TRUE(saved);
                    EXPECT_EQ(message, "Saved; disk not flushed  ");
                } else if (number > placedAfter) {
                    EXPECT_TRUE(saved);
                    EXPECT_EQ(message, std::string(25, ' '));
                } else {
                    EXPECT_FALSE(saved);
                    EXPECT_EQ(message, expectedMessage(saveFailureOf(fault)));
                }
                EXPECT_FALSE(program.promptShown()) << "editing goes on";
                EXPECT_EQ(program.files.openFileCount(), 1u) << "the campaign alone is open";
                // The second F10 saved the same edits (after a save that went through, over
                // itself, with nothing changed by the other program).
                EXPECT_EQ(program.files.bytes(campaign), fresh);
                EXPECT_EQ(program.files.bytes(backup), saved ? fresh : old);
                EXPECT_EQ(program.messageLine(), std::string(25, ' '));
                EXPECT_EQ(program.files.names(), (std::vector<std::string>{campaign, backup}));
            }
        }
    }
    std::cout << "failures injected into saves through the program: " << failures << '\n';
}

}  // namespace
}  // namespace crewdesk
