// Saving on a real directory, with every file operation of the save failing in turn.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "platform/posix/posix_files.h"
#include "savefile/load_file.h"
#include "savefile/save.h"
#include "session/context.h"
#include "support/fault_files.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/temporary_directory.h"

namespace crewdesk {
namespace {

using namespace crewdesk::testing;

// The three ways a save can swap the names, by what the file system offers.
enum class SwapPath { exchange, hardLink, renames };
constexpr SwapPath swapPaths[] = {SwapPath::exchange, SwapPath::hardLink, SwapPath::renames};
constexpr SwapPath fallbackPaths[] = {SwapPath::hardLink, SwapPath::renames};

const char* describe(SwapPath path) {
    switch (path) {
        case SwapPath::exchange:
            return "exchange";
        case SwapPath::hardLink:
            return "hard link";
        case SwapPath::renames:
            return "three renames";
    }
    return "?";
}

enum class Outcome { success, fileOpenError, internalError };

Outcome expectedOutcome(FileOperation failing) {
    return failing == FileOperation::resolveName || failing == FileOperation::open
               ? Outcome::fileOpenError
               : Outcome::internalError;
}

// CAMP1.BSG loaded and edited, ready to be saved through the fault layer.
struct LoadedCampaign {
    explicit LoadedCampaign(SwapPath path) {
        writeDiskFile("CAMP1.BSG", toBytes(oldImage));
        EXPECT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
        ctx.game.plane.status = 3;
        ctx.game.crew[4].morale = 1;
        newImage = toBytes(encodeSaveGame(ctx.game, oldImage));
        files.setExchangeSupported(path == SwapPath::exchange);
        files.setLinksSupported(path != SwapPath::renames);
        files.resetCount();
    }

    Outcome save() {
        try {
            program.save();
        } catch (const FileOpenError&) {
            return Outcome::fileOpenError;
        } catch (const InternalError&) {
            return Outcome::internalError;
        }
        return Outcome::success;
    }

    TemporaryDirectory directory;  // first: the others work in it
    PosixFiles disk;
    ProgramHarness program{disk};
    FaultFiles& files = program.faults;
    Context& ctx = program.ctx;
    const SaveImage oldImage = withMissionsCompleted(canaryImage(), 3);
    Bytes newImage;
};

TEST(SaveFaults, AFailingOperationNeverLosesTheCampaignAndIsReportedByItsKind) {
    for (const SwapPath path : swapPaths) {
        std::vector<FileOperation> operations;
        {
            LoadedCampaign clean(path);
            ASSERT_EQ(clean.save(), Outcome::success) << describe(path);
            ASSERT_EQ(readDiskFile("CAMP1.BSG"), clean.newImage) << describe(path);
            operations = clean.files.operationLog();
        }
        for (const FileFailure failure :
             {FileFailure::noSpace, FileFailure::ioError, FileFailure::readOnly}) {
            for (int number = 1; number <= static_cast<int>(operations.size()); ++number) {
                SCOPED_TRACE(std::string(describe(path)) + ", failure " +
                             std::to_string(static_cast<int>(failure)) + " of operation " +
                             std::to_string(number) + " (kind " +
                             std::to_string(static_cast<int>(operations[number - 1])) + ")");
                LoadedCampaign run(path);
                run.files.failOperationNumber(number, failure);
                const Outcome outcome = run.save();
                ASSERT_EQ(run.files.operationLog().at(number - 1), operations[number - 1]);

                EXPECT_EQ(outcome, expectedOutcome(operations[number - 1]));
                const std::optional<Bytes> loaded = readDiskFile("CAMP1.BSG");
                ASSERT_TRUE(loaded.has_value());
                const Bytes old = toBytes(run.oldImage);
                EXPECT_TRUE(*loaded == old || *loaded == run.newImage);
                if (outcome == Outcome::success) {
                    EXPECT_EQ(*loaded, run.newImage);
                }
                if (*loaded != old) {
                    EXPECT_TRUE(readDiskFile("CAMP}.BSG") == old || readDiskFile("{}") == old)
                        << "the old campaign must survive under one name";
                }
            }
        }
    }
}

TEST(SaveFaults, LeftoverSwapFileStopsTheFallbackAndTouchesNothing) {
    const Bytes leftover = {7, 7, 7};
    for (const SwapPath path : fallbackPaths) {
        SCOPED_TRACE(describe(path));
        LoadedCampaign run(path);
        writeDiskFile("{}", leftover);
        EXPECT_EQ(run.save(), Outcome::internalError);
        EXPECT_EQ(readDiskFile("CAMP1.BSG"), toBytes(run.oldImage));
        EXPECT_EQ(readDiskFile("{}"), leftover);
        EXPECT_EQ(readDiskFile("CAMP}.BSG"), run.newImage);
    }
}

TEST(SaveFaults, AFullDiskLeavesTheLoadedFileAndAPartialBackup) {
    LoadedCampaign run(SwapPath::exchange);
    run.files.failEvery(FileOperation::write, FileFailure::noSpace);
    EXPECT_EQ(run.save(), Outcome::internalError);
    EXPECT_EQ(readDiskFile("CAMP1.BSG"), toBytes(run.oldImage));
    EXPECT_EQ(readDiskFile("CAMP}.BSG"), Bytes(run.newImage.begin(), run.newImage.begin() + 411));
}

TEST(SaveFaults, TwoSavesLeaveTheFirstSaveInTheBackup) {
    for (const SwapPath path : swapPaths) {
        SCOPED_TRACE(describe(path));
        LoadedCampaign run(path);
        ASSERT_EQ(run.save(), Outcome::success);
        const SaveImage firstImage = encodeSaveGame(run.ctx.game, run.oldImage);
        run.ctx.game.plane.insignia = 5;
        ASSERT_EQ(run.save(), Outcome::success);

        EXPECT_EQ(readDiskFile("CAMP1.BSG"), toBytes(encodeSaveGame(run.ctx.game, firstImage)));
        EXPECT_EQ(readDiskFile("CAMP}.BSG"), toBytes(firstImage));
        EXPECT_EQ(run.directory.names(), (std::vector<std::string>{"CAMP1.BSG", "CAMP}.BSG"}));
        EXPECT_EQ(run.files.length(run.ctx.loaded.handle), 822);
        ASSERT_EQ(run.program.platform.tones().size(), 2u) << "one tone a save";
        for (const ToneEvent& tone : run.program.platform.tones()) {
            EXPECT_EQ(tone.frequencyHz, 3000.0);
            EXPECT_EQ(tone.ticks, 0.3);
        }
    }
}

}  // namespace
}  // namespace crewdesk
