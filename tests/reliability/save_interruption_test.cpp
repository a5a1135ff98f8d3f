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

#include "platform/headless/headless_platform.h"
#include "reliability/faulty_program.h"
#include "savefile/backup_name.h"
#include "savefile/codec.h"
#include "savefile/load_file.h"
#include "savefile/save.h"
#include "session/context.h"
#include "support/fault_files.h"
#include "support/memory_files.h"

namespace crewdesk {
namespace {

using Bytes = std::vector<std::uint8_t>;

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

// What nothing in the program catches: the process is gone.
struct ProcessKilled {};

// Passes every operation on, except that the chosen one never happens: the process dies
// on entering it.
class KillingFiles final : public FileSystem {
  public:
    explicit KillingFiles(FileSystem& inner) : inner_(inner) {}
    void killAtOperation(int number) { left_ = number; }

    std::string resolveName(const std::string& name) override {
        tick();
        return inner_.resolveName(name);
    }
    Handle open(const std::string& name, bool truncate) override {
        tick();
        return inner_.open(name, truncate);
    }
    std::int64_t length(Handle file) override {
        tick();
        return inner_.length(file);
    }
    std::size_t read(Handle file, std::int64_t offset, std::span<std::uint8_t> out) override {
        tick();
        return inner_.read(file, offset, out);
    }
    void write(Handle file, std::int64_t offset, std::span<const std::uint8_t> data) override {
        tick();
        inner_.write(file, offset, data);
    }
    void flush(Handle file) override {
        tick();
        inner_.flush(file);
    }
    void closeAll() noexcept override { inner_.closeAll(); }
    void remove(const std::string& name) override {
        tick();
        inner_.remove(name);
    }
    void renameNoReplace(const std::string& from, const std::string& to) override {
        tick();
        inner_.renameNoReplace(from, to);
    }
    void renameReplacing(const std::string& from, const std::string& to) override {
        tick();
        inner_.renameReplacing(from, to);
    }
    bool linkNoReplace(const std::string& from, const std::string& to) override {
        tick();
        return inner_.linkNoReplace(from, to);
    }
    bool exchange(const std::string& a, const std::string& b) override {
        tick();
        return inner_.exchange(a, b);
    }
    void flushDirectory() override {
        tick();
        inner_.flushDirectory();
    }

  private:
    void tick() {
        if (left_ > 0 && --left_ == 0) {
            throw ProcessKilled{};
        }
    }

    FileSystem& inner_;
    int left_ = 0;
};

// The directory as a new run finds it.
MemoryFiles survivors(const MemoryFiles& memory) {
    MemoryFiles copy;
    for (const std::string& name : memory.names()) {
        copy.putFile(name, memory.bytes(name));
    }
    return copy;
}

TEST(SaveInterruption, AKillAtAnyFileOperationLeavesTheOldOrTheNewCampaign) {
    const Bytes old = testing::campaignWithLeftovers();
    for (const DirectoryKind& kind : directoryKinds) {
        int gaps = 0;
        bool completed = false;
        for (int killAt = 1; !completed; ++killAt) {
            SCOPED_TRACE(std::string(kind.name) + ", killed at operation " +
                         std::to_string(killAt));
            MemoryFiles memory;
            FaultFiles abilities(memory);
            prepare(memory, abilities, kind);
            KillingFiles files(abilities);
            HeadlessPlatform platform;
            Context ctx(platform, files);
            ASSERT_EQ(openAndReadSaveGame(ctx.files, "F", ctx.game, ctx.loaded),
                      OpenOutcome::loaded);
            ctx.game.plane.planeName[0] = 'X';
            const SaveImage encoded = encodeSaveGame(ctx.game, testing::imageOf(old));
            const Bytes fresh(encoded.begin(), encoded.end());

            files.killAtOperation(killAt);
            try {
                saveSaveGame(ctx.files, ctx.platform, ctx.game, ctx.loaded);
                completed = true;
            } catch (const ProcessKilled&) {
            }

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

            MemoryFiles after = survivors(memory);
            HeadlessPlatform nextPlatform;
            Context next(nextPlatform, after);
            ASSERT_EQ(openAndReadSaveGame(next.files, "F", next.game, next.loaded),
                      OpenOutcome::loaded);
            SaveGame expected = decodeSaveGame(testing::imageOf(found));
            expected.fileName = "F";
            EXPECT_EQ(next.game, expected);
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
        testing::FaultyProgram clean;
        prepare(clean.memory, clean.files, kind);
        ASSERT_FALSE(clean.run(keys));
        const std::vector<FileOperation> log = clean.files.operationLog();
        const Bytes fresh = clean.memory.bytes(campaign);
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
                testing::FaultyProgram program;
                prepare(program.memory, program.files, kind);
                program.files.failOperationNumber(number, failure);
                EXPECT_FALSE(program.run(keys)) << "the program waits for the next key";
                if (isOpening(*failing)) {
                    EXPECT_EQ(program.messageLine(), "Error opening file       ");
                    EXPECT_TRUE(program.promptShown());
                } else {
                    EXPECT_EQ(program.messageLine(), "Internal error           ");
                    EXPECT_FALSE(program.promptShown());
                }
                EXPECT_EQ(program.memory.openFileCount(), 0u);
                ASSERT_TRUE(program.memory.exists(campaign));
                const Bytes& found = program.memory.bytes(campaign);
                if (found == fresh) {
                    EXPECT_TRUE(holds(program.memory, backup, old) ||
                                holds(program.memory, swapFileName, old));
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
        testing::FaultyProgram program;
        program.memory.putFile(campaign, old);
        program.memory.putFile(swapFileName, {1, 2, 3});
        program.files.setExchangeSupported(false);
        program.files.setLinksSupported(links);
        EXPECT_FALSE(program.run(" F{Enter}{F10}"));
        EXPECT_EQ(program.messageLine(), "Internal error           ") << links;
        EXPECT_EQ(program.memory.bytes(campaign), old) << links;
        EXPECT_EQ(program.memory.bytes(swapFileName), (Bytes{1, 2, 3})) << links;
        EXPECT_EQ(program.memory.bytes(backup).size(), saveImageSize) << "the complete new image";
    }
}

}  // namespace
}  // namespace crewdesk
