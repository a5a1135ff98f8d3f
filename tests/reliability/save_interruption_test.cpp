// A save interrupted at every file operation, on every kind of directory the save knows:
// with the atomic exchange, with hard links but no exchange, with plain renames only, and
// with the backup name a hard link to the campaign. A kill (nothing runs after it) must
// leave the complete old or the complete new campaign under its name, with the old one kept
// whenever the new one is in place, and the next run must load it. A failing operation
// must do the same and give the message of its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "savefile/backup_name.h"
#include "savefile/codec.h"
#include "support/program_harness.h"
#include "support/save_images.h"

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
};

constexpr DirectoryKind directoryKinds[] = {
    {"exchange", true, true, false},
    {"hard links, no exchange", false, true, false},
    {"renames only", false, false, false},
    {"backup hard-linked to the campaign", true, true, true},
};

void prepare(MemoryFiles& memory, FaultFiles& abilities, const DirectoryKind& kind) {
    memory.putFile(campaign, testing::campaignWithLeftovers());
    if (kind.backupLinked) {
        memory.linkNoReplace(campaign, backup);
    }
    abilities.setExchangeSupported(kind.exchange);
    abilities.setLinksSupported(kind.links);
}

bool holds(const MemoryFiles& memory, const std::string& name, const Bytes& content) {
    return memory.exists(name) && memory.bytes(name) == content;
}

// The directory as a new run finds it.
void copyFiles(const MemoryFiles& from, MemoryFiles& to) {
    for (const std::string& name : from.names()) {
        to.putFile(name, from.bytes(name));
    }
}

TEST(SaveInterruption, AKillAtAnyFileOperationLeavesTheOldOrTheNewCampaign) {
    const Bytes old = testing::campaignWithLeftovers();
    for (const DirectoryKind& kind : directoryKinds) {
        int gaps = 0;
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

            program.faults.resetCount();
            program.faults.killAtOperationNumber(killAt);
            try {
                program.save();
                completed = true;
            } catch (const ProcessKilled&) {
            }

            const MemoryFiles& memory = program.files;
            const bool oldKept = holds(memory, backup, old) || holds(memory, swapFileName, old);
            if (!memory.exists(campaign)) {
                // With neither an exchange nor hard links the campaign has only the swap
                // name between the first two renames.
                EXPECT_FALSE(kind.links);
                EXPECT_TRUE(holds(memory, swapFileName, old));
                ++gaps;
                continue;
            }
            const Bytes& found = memory.bytes(campaign);
            if (found == fresh) {
                EXPECT_TRUE(oldKept) << "the old campaign is gone";
            } else {
                EXPECT_EQ(found, old) << "the campaign is neither the old nor the new one";
            }
            if (completed) {
                EXPECT_TRUE(holds(memory, backup, old));
                EXPECT_FALSE(memory.exists(swapFileName));
            }

            // The next run loads what the kill left.
            ProgramHarness next;
            copyFiles(memory, next.files);
            EXPECT_FALSE(next.run(" F{Enter}"));
            SaveGame expected = decodeSaveGame(testing::imageOf(found));
            expected.fileName = "F";
            EXPECT_EQ(next.ctx.game, expected);
            EXPECT_EQ(next.messageLine(), std::string(25, ' '));
        }
        EXPECT_EQ(gaps, kind.links ? 0 : 1) << kind.name;
    }
}

bool isOpening(FileOperation operation) {
    return operation == FileOperation::resolveName || operation == FileOperation::open;
}

TEST(SaveFaults, EveryFailingOperationOfASaveKeepsTheCampaignAndGivesItsMessage) {
    const Bytes old = testing::campaignWithLeftovers();
    constexpr const char* keys = " F{Enter}{F10}";
    for (const DirectoryKind& kind : directoryKinds) {
        // A clean run tells which operations the save makes: from its read of the base on.
        ProgramHarness clean;
        prepare(clean.files, clean.faults, kind);
        ASSERT_FALSE(clean.run(keys));
        const std::vector<FileOperation> log = clean.faults.operationLog();
        const Bytes fresh = clean.files.bytes(campaign);
        ASSERT_NE(fresh, old);
        const auto loadRead = std::find(log.begin(), log.end(), FileOperation::read);
        ASSERT_NE(loadRead, log.end());
        const auto saveStart = std::find(loadRead + 1, log.end(), FileOperation::read);
        ASSERT_NE(saveStart, log.end());

        for (auto failing = saveStart; failing != log.end(); ++failing) {
            for (const FileFailure failure :
                 {FileFailure::noSpace, FileFailure::ioError, FileFailure::readOnly}) {
                const int number = static_cast<int>(failing - log.begin()) + 1;
                SCOPED_TRACE(std::string(kind.name) + ", operation " + std::to_string(number) +
                             " fails, failure " + std::to_string(static_cast<int>(failure)));
                ProgramHarness program;
                prepare(program.files, program.faults, kind);
                program.faults.failOperationNumber(number, failure);
                EXPECT_FALSE(program.run(keys)) << "the program waits for the next key";
                if (isOpening(*failing)) {
                    EXPECT_EQ(program.messageLine(), "Error opening file       ");
                    EXPECT_TRUE(program.promptShown());
                } else {
                    EXPECT_EQ(program.messageLine(), "Internal error           ");
                    EXPECT_FALSE(program.promptShown());
                }
                EXPECT_EQ(program.files.openFileCount(), 0u);
                ASSERT_TRUE(program.files.exists(campaign));
                const Bytes& found = program.files.bytes(campaign);
                if (found == fresh) {
                    EXPECT_TRUE(holds(program.files, backup, old) ||
                                holds(program.files, swapFileName, old));
                } else {
                    EXPECT_EQ(found, old);
                }
            }
        }
    }
}

TEST(SaveFaults, LeftoverSwapFileStopsTheFallbackSaveAndIsKept) {
    const Bytes old = testing::campaignWithLeftovers();
    for (const bool links : {true, false}) {
        ProgramHarness program;
        program.files.putFile(campaign, old);
        program.files.putFile(swapFileName, {1, 2, 3});
        program.faults.setExchangeSupported(false);
        program.faults.setLinksSupported(links);
        EXPECT_FALSE(program.run(" F{Enter}{F10}"));
        EXPECT_EQ(program.messageLine(), "Internal error           ") << links;
        EXPECT_EQ(program.files.bytes(campaign), old) << links;
        EXPECT_EQ(program.files.bytes(swapFileName), (Bytes{1, 2, 3})) << links;
        EXPECT_EQ(program.files.bytes(backup).size(), saveImageSize) << "the complete new image";
    }
}

}  // namespace
}  // namespace crewdesk
