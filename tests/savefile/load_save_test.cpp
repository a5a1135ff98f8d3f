// Loading and saving over the in-memory directory: lengths, missing files, closed handles.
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

class LoadSave : public ::testing::Test {
  protected:
    ProgramHarness program;
    MemoryFiles& files = program.files;
    Context& ctx = program.ctx;
};

TEST_F(LoadSave, AMissingOrEmptyFileIsNotFoundAndLeavesNothingBehind) {
    files.putFile("EMPTY.BSG", {});
    for (const char* typed : {"NOPE", "empty", "EMPTY"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(program.load(typed), OpenOutcome::notFound);
        EXPECT_EQ(ctx.game.fileName, typed);
        EXPECT_FALSE(files.exists("NOPE.BSG"));
        EXPECT_EQ(files.openFileCount(), 0U);
        EXPECT_EQ(ctx.loaded.handle, -1);
    }
    EXPECT_TRUE(files.names().empty());
}

TEST_F(LoadSave, LoadingDecodesTheFileAndKeepsItOpen) {
    const SaveImage image = canaryImage();
    Bytes longer = toBytes(image);
    longer.resize(1000, 0xEE);
    files.putFile("Camp1.bsg", longer);

    ASSERT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
    SaveGame expected = decodeSaveGame(image);
    expected.fileName = "CAMP1";
    EXPECT_EQ(ctx.game, expected);
    EXPECT_EQ(ctx.loaded.diskName, "Camp1.bsg");
    EXPECT_EQ(files.length(ctx.loaded.handle), 1000);
    EXPECT_EQ(files.bytes("Camp1.bsg"), longer);
}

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

    program.save();
    EXPECT_EQ(files.bytes("SHORT.BSG"), toBytes(encodeSaveGame(ctx.game, padded)));
    EXPECT_EQ(files.bytes("SHOR}.BSG"), shortFile);
}

TEST_F(LoadSave, SavingWritesExactlyTheImageWhateverTheOldLengths) {
    Bytes longer = toBytes(canaryImage());
    longer.resize(1000, 0xEE);
    files.putFile("CAMP1.BSG", longer);
    files.putFile("CAMP}.BSG", Bytes(2000, 0xDD));  // an older, longer backup

    ASSERT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
    ctx.game.plane.date = 300;
    program.save();
    EXPECT_EQ(files.bytes("CAMP1.BSG"), toBytes(encodeSaveGame(ctx.game, canaryImage())));
    EXPECT_EQ(files.bytes("CAMP}.BSG"), longer);
    EXPECT_EQ(files.names(), (std::vector<std::string>{"CAMP1.BSG", "CAMP}.BSG"}));
    EXPECT_EQ(files.length(ctx.loaded.handle), 822);
}

TEST_F(LoadSave, SavingAfterTheFilesWereClosedIsAFileOpenErrorAndWritesNothing) {
    files.putFile("CAMP1.BSG", toBytes(canaryImage()));
    ASSERT_EQ(program.load("CAMP1"), OpenOutcome::loaded);
    files.closeAll();  // as the error handler does

    EXPECT_THROW(program.save(), FileOpenError);
    EXPECT_EQ(files.names(), std::vector<std::string>{"CAMP1.BSG"});
    EXPECT_EQ(files.bytes("CAMP1.BSG"), toBytes(canaryImage()));
}

}  // namespace
}  // namespace crewdesk
