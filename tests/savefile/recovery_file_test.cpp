// The recovery file of unsaved edits: its name from the campaign's path, its bytes read
// back exactly, and anything not whole refused; the records kept whole by
// encodeAllRecords, which the game's own image (encodeSaveGame) is not.
#include "savefile/recovery_file.h"

#include <gtest/gtest.h>

#include <set>

#include "core/user_files.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

RecoveryFile sampleRecovery() {
    RecoveryFile recovery;
    recovery.campaignPath = "/home/player/b17/DEMO.BSG";
    recovery.madeOn = {822, testing::demoBytes()};
    recovery.records = testing::canaryImage();
    return recovery;
}

TEST(RecoveryFile, IsNamedAfterThePathWithANameNoGameTakesForACampaign) {
    const std::string paths[] = {
        "/a/DEMO.BSG",         "/a/demo.bsg", "/b/DEMO.BSG", "C:\\GAMES\\B17\\DEMO.BSG", "",
        std::string(4000, 'x')};
    std::set<std::string> names;
    for (const std::string& path : paths) {
        const std::string name = recoveryFileName(path);
        EXPECT_TRUE(isUserFileName(name)) << name;
        EXPECT_EQ(name, recoveryFileName(path));
        names.insert(name);
    }
    EXPECT_EQ(names.size(), std::size(paths));
}

TEST(RecoveryFile, ReadsBackWhatWasWritten) {
    const RecoveryFile cases[] = {
        sampleRecovery(),
        {"", {0, {}}, {}},
        {std::string(300, 'p'), {5000, std::vector<std::uint8_t>(5000, 7)}, {}},
    };
    for (const RecoveryFile& recovery : cases) {
        RecoveryFile read;
        ASSERT_EQ(decodeRecoveryFile(encodeRecoveryFile(recovery), read), RecoveryRead::read);
        EXPECT_EQ(read, recovery);
    }
}

// A file cut short (a disk that filled, a copy broken off) or with any byte changed is
// refused whole; only a later version is told apart, to be left for it.
TEST(RecoveryFile, AnythingNotWholeIsRefused) {
    const std::vector<std::uint8_t> bytes = encodeRecoveryFile(sampleRecovery());
    RecoveryFile read;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_EQ(decodeRecoveryFile(std::span(bytes).first(length), read), RecoveryRead::damaged)
            << length;
    }
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_EQ(decodeRecoveryFile(longer, read), RecoveryRead::damaged);
    const std::size_t versionAt = std::string_view("CREWDESK recovery\n").size();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::vector<std::uint8_t> changed = bytes;
        changed[at] ^= 0x01;
        EXPECT_EQ(decodeRecoveryFile(changed, read),
                  at == versionAt ? RecoveryRead::unknown : RecoveryRead::damaged)
            << at;
    }
    EXPECT_EQ(read, RecoveryFile{});  // nothing refused was taken
}

// Edits that leave mission entries past the completed ones (the count lowered) or bytes
// in the plane name's last two come back as they were; the game's image clears both.
TEST(RecoveryFile, AllRecordsComeBackExactly) {
    for (const int completed : {0, 3, 25}) {
        const SaveGame game =
            decodeSaveGame(testing::withMissionsCompleted(testing::canaryImage(), completed));
        EXPECT_EQ(decodeSaveGame(encodeAllRecords(game)), game) << completed;
        if (completed < 25) {
            EXPECT_NE(decodeSaveGame(encodeSaveGame(game, testing::canaryImage())), game);
        }
    }
}

}  // namespace
}  // namespace crewdesk
