// The history file of a campaign's versions: its name from the campaign's path, its bytes
// read back exactly, anything not whole (or another path's) refused; versions added as
// the history keeps them: none twice in a row, the oldest dropped beyond the limit.
#include "savefile/history_file.h"

#include <gtest/gtest.h>

#include <set>

#include "core/user_files.h"
#include "savefile/recovery_file.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

const std::string path = "/home/player/b17/DEMO.BSG";

FileContents imageOf(std::vector<std::uint8_t> bytes) {
    return {static_cast<std::int64_t>(bytes.size()), std::move(bytes)};
}

// A save file's image told apart by its number.
FileContents numbered(std::size_t number) {
    std::vector<std::uint8_t> bytes = testing::demoBytes();
    bytes[0] = static_cast<std::uint8_t>(number);
    bytes[1] = static_cast<std::uint8_t>(number >> 8);
    return imageOf(std::move(bytes));
}

CampaignHistory sampleHistory() {
    return {path,
            {{{1'700'000'000, 60}, HistoryReason::loaded, numbered(1)},
             {{1'700'000'100, -300}, HistoryReason::changedOnDisk, numbered(2)},
             {{-5, 0}, HistoryReason::replaced, imageOf({})},
             {{1'700'000'300, 345}, HistoryReason::replaced, imageOf({1, 2, 3})}}};
}

TEST(HistoryFile, IsNamedAfterThePathApartFromTheRecovery) {
    const std::string paths[] = {
        "/a/DEMO.BSG",         "/a/demo.bsg", "/b/DEMO.BSG", "C:\\GAMES\\B17\\DEMO.BSG", "",
        std::string(4000, 'x')};
    std::set<std::string> names;
    for (const std::string& campaign : paths) {
        const std::string name = historyFileName(campaign);
        EXPECT_TRUE(isUserFileName(name)) << name;
        EXPECT_EQ(name, historyFileName(campaign));
        EXPECT_NE(name, recoveryFileName(campaign));
        names.insert(name);
    }
    EXPECT_EQ(names.size(), std::size(paths));
}

TEST(HistoryFile, ReadsBackWhatWasWritten) {
    CampaignHistory full{path, {}};
    for (std::size_t i = 0; i < historyVersionLimit; ++i) {
        full.versions.push_back(
            {{static_cast<std::int64_t>(i), 0}, HistoryReason::replaced, numbered(i)});
    }
    const CampaignHistory cases[] = {sampleHistory(), {path, {}}, {"", {}}, full};
    for (const CampaignHistory& history : cases) {
        CampaignHistory read;
        ASSERT_TRUE(decodeHistoryFile(encodeHistoryFile(history), history.campaignPath, read))
            << history.versions.size();
        EXPECT_EQ(read, history);
    }
    // A thousand versions of a save file take under a megabyte.
    EXPECT_LT(encodeHistoryFile(full).size(), std::size_t{1} << 20);
}

// A file cut short or with any byte changed is refused whole, as is another campaign's
// (whose path has the same hash) and a later version's.
TEST(HistoryFile, AnythingNotWholeOrNotThisCampaignsIsRefused) {
    const std::vector<std::uint8_t> bytes = encodeHistoryFile(sampleHistory());
    CampaignHistory read;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(decodeHistoryFile(std::span(bytes).first(length), path, read)) << length;
    }
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(decodeHistoryFile(longer, path, read));
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::vector<std::uint8_t> changed = bytes;
        changed[at] ^= 0x01;
        EXPECT_FALSE(decodeHistoryFile(changed, path, read)) << at;
    }
    EXPECT_FALSE(decodeHistoryFile(bytes, "/home/player/b17/OTHER.BSG", read));
    EXPECT_EQ(read, CampaignHistory{});  // nothing refused was taken
    EXPECT_TRUE(decodeHistoryFile(bytes, path, read));
}

TEST(HistoryFile, AVersionLikeTheNewestIsNotKeptAgain) {
    CampaignHistory history{path, {}};
    struct Step {
        std::size_t image;
        HistoryReason reason;
        bool added;
    };
    const Step steps[] = {
        {1, HistoryReason::loaded, true},   {1, HistoryReason::replaced, false},
        {2, HistoryReason::replaced, true}, {1, HistoryReason::changedOnDisk, true},
        {1, HistoryReason::loaded, false},  {2, HistoryReason::loaded, true},
    };
    std::int64_t second = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(addHistoryVersion(history, {{++second, 0}, step.reason, numbered(step.image)}),
                  step.added)
            << second;
    }
    ASSERT_EQ(history.versions.size(), 4u);
    EXPECT_EQ(history.versions[2].reason, HistoryReason::changedOnDisk);
    EXPECT_EQ(history.versions[2].seen.secondsSinceEpoch, 4);
    EXPECT_EQ(history.versions[3].image, numbered(2));
}

TEST(HistoryFile, TheLimitDropsTheOldest) {
    CampaignHistory history{path, {}};
    const std::size_t added = historyVersionLimit + 7;
    for (std::size_t i = 0; i < added; ++i) {
        ASSERT_TRUE(addHistoryVersion(
            history, {{static_cast<std::int64_t>(i), 0}, HistoryReason::replaced, numbered(i)}));
        ASSERT_EQ(history.versions.size(), std::min(i + 1, historyVersionLimit));
    }
    EXPECT_EQ(history.versions.front().image, numbered(7));
    EXPECT_EQ(history.versions.back().image, numbered(added - 1));
}

// Only an image the history can give back byte for byte is kept, and files far larger
// than a campaign make room by dropping the oldest, so that the file stays readable.
TEST(HistoryFile, OnlyWholeImagesAreKeptWithinTheirRoom) {
    CampaignHistory history{path, {}};
    FileContents cutShort = numbered(1);
    cutShort.length = keptFileBytes + 1;
    EXPECT_FALSE(addHistoryVersion(history, {{}, HistoryReason::loaded, cutShort}));
    EXPECT_TRUE(history.versions.empty());

    const std::vector<std::uint8_t> megabyte(std::size_t{1} << 20, 0x5A);
    for (std::uint8_t i = 0; i < 20; ++i) {
        std::vector<std::uint8_t> bytes = megabyte;
        bytes[0] = i;
        ASSERT_TRUE(addHistoryVersion(history, {{i, 0}, HistoryReason::loaded, imageOf(bytes)}));
    }
    EXPECT_GE(history.versions.size(), 2u);
    EXPECT_LT(encodeHistoryFile(history).size(), std::size_t{16} << 20);
    EXPECT_EQ(history.versions.back().image.bytes[0], 19);
    CampaignHistory read;
    EXPECT_TRUE(decodeHistoryFile(encodeHistoryFile(history), path, read));

    // A full history and an image that just fits beside all but its oldest: only that
    // one goes, the one the limit drops, whose room counts no more.
    CampaignHistory full{path, {}};
    for (std::size_t i = 0; i < historyVersionLimit; ++i) {
        full.versions.push_back({{}, HistoryReason::loaded, numbered(i)});
    }
    const std::size_t room =
        (std::size_t{8} << 20) - (historyVersionLimit - 1) * numbered(0).bytes.size();
    ASSERT_TRUE(addHistoryVersion(
        full, {{}, HistoryReason::loaded, imageOf(std::vector<std::uint8_t>(room, 1))}));
    EXPECT_EQ(full.versions.size(), historyVersionLimit);
    EXPECT_EQ(full.versions.front().image, numbered(1));
}

}  // namespace
}  // namespace crewdesk
