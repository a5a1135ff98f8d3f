// The history page: its screens against golden dumps (as crewdesk-replay writes them, --text
// and --colours), the star's moves as a table, the times and the keys that leave it.
#include "history/history_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "history/differences.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "platform/headless/page_export.h"
#include "program/startup.h"
#include "savefile/codec.h"
#include "savefile/demo_campaign.h"
#include "support/memory_files.h"
#include "support/screen_reading.h"
#include "support/test_data.h"

namespace crewdesk {
namespace {

SaveGame demo() {
    return decodeSaveGame(demoCampaignImage());
}

FileContents imageOf(const SaveGame& game) {
    const SaveImage image = encodeSaveGame(game, demoCampaignImage());
    return {static_cast<std::int64_t>(image.size()), {image.begin(), image.end()}};
}

// 3 January 2027, 11:28:32 UTC.
constexpr std::int64_t aSunday = 1'798'975'712;

// Four versions of the demo campaign, as a player's sessions might leave them: a campaign
// the editor was first given (nothing like the demo yet), the demo loaded an hour later
// (in a time zone an hour ahead), a save's displaced image with a crew member's health,
// and the game's save found on disk, the plane crashed.
CampaignHistory fourVersions() {
    CampaignHistory history{"/games/b17/DEMO.BSG", {}};
    SaveGame first;  // every record zero
    history.versions.push_back({{aSunday - 3'600, 60}, HistoryReason::loaded, imageOf(first)});
    history.versions.push_back({{aSunday, 60}, HistoryReason::loaded, imageOf(demo())});
    SaveGame healthier = demo();
    healthier.crew[2].health = 40;
    history.versions.push_back({{aSunday + 95, 60}, HistoryReason::replaced, imageOf(healthier)});
    SaveGame crashed = demo();
    crashed.plane.status = 3;
    crashed.crew[0].condition = 2;
    crashed.crew[0].health = 0;
    history.versions.push_back(
        {{aSunday + 4'000, 60}, HistoryReason::changedOnDisk, imageOf(crashed)});
    return history;
}

// The page over a context of its own, the demo's records now, keys from a script: the
// run stops where the keys end (browseHistory still waiting) or where the page returns.
struct PageRun {
    explicit PageRun(const CampaignHistory& history, const std::string& keys) {
        ctx.game = demo();
        ctx.loaded.diskName = "DEMO.BSG";
        setStartupPalette(ctx.screen);
        platform.addKeys(parseKeyScript(keys));
        try {
            chosen = browseHistory(ctx, history);
            returned = true;
        } catch (const ScriptExhausted&) {
        }
    }
    std::string text() const { return pageText(ctx.screen); }

    HeadlessPlatform platform;
    MemoryFiles files;
    Context ctx{platform, files};
    std::optional<SaveGame> chosen;
    bool returned = false;
};

struct GoldenPage {
    const char* name;
    std::function<CampaignHistory()> history;
    std::string keys;
    const char* golden;  // tests/data/NAME.txt and NAME.colours
};

void PrintTo(const GoldenPage& page, std::ostream* out) {
    *out << page.name;
}

class HistoryPageScreens : public ::testing::TestWithParam<GoldenPage> {};

TEST_P(HistoryPageScreens, MatchTheirGoldenPages) {
    const GoldenPage& page = GetParam();
    const PageRun run(page.history(), page.keys);
    ASSERT_FALSE(run.returned);
    EXPECT_EQ(run.text(), testing::testDataFile(std::string(page.golden) + ".txt"));
    EXPECT_EQ(pageColours(run.ctx.screen),
              testing::testDataFile(std::string(page.golden) + ".colours"));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HistoryPageScreens,
    ::testing::Values(
        // Opened: the newest first, under the star, and what it differs in.
        GoldenPage{"Newest", fourVersions, "", "history_newest"},
        // The oldest differs in more than the box holds: its last line counts the rest.
        GoldenPage{"OldestTooManyToShow", fourVersions, "{Scan:79}", "history_oldest"},
        GoldenPage{"Empty",
                   [] {
                       return CampaignHistory{"/games/b17/DEMO.BSG", {}};
                   },
                   "", "history_empty"}),
    [](const ::testing::TestParamInfo<GoldenPage>& page) { return std::string(page.param.name); });

TEST(HistoryPage, AVersionTheSameAsNowSaysSo) {
    const PageRun run(fourVersions(), "{Down}{Down}");
    EXPECT_EQ(testing::cellsAt(run.ctx.screen, differencesHeadingRow, 3, 45),
              "Version 2 holds the records as they are now. ");
    EXPECT_EQ(testing::cellsAt(run.ctx.screen, differencesRow, 2, 78), std::string(78, ' '));
}

// The star's moves: the chosen version counted from the newest, and the list's first row.
struct MoveCase {
    const char* name;
    std::string keys;
    int count;
    HistoryView view;
};

class HistoryMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(HistoryMoves, FollowTheKeysWithinTheList) {
    const MoveCase& c = GetParam();
    HistoryView view;
    for (const Key key : parseKeyScript(c.keys)) {
        view = movedView(view, key, c.count);
    }
    EXPECT_EQ(view.chosen, c.view.chosen);
    EXPECT_EQ(view.top, c.view.top);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HistoryMoves,
    ::testing::Values(
        MoveCase{"UpOnTheNewest", "{Up}", 30, {0, 0}},
        MoveCase{"DownTwice", "{Down}{Down}", 30, {2, 0}},
        MoveCase{"TenDownsScrollByOne",
                 "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}",
                 30,
                 {10, 1}},
        MoveCase{"PageDown", "{Scan:81}", 30, {10, 1}},
        MoveCase{"PageDownTwiceThenUp", "{Scan:81}{Scan:81}{Scan:73}", 30, {10, 10}},
        MoveCase{"PageDownPastTheOldest", "{Scan:81}{Scan:81}{Scan:81}{Scan:81}", 30, {29, 20}},
        MoveCase{"EndThenHome", "{Scan:79}{Scan:71}", 30, {0, 0}},
        MoveCase{"End", "{Scan:79}", 30, {29, 20}},
        MoveCase{"EndThenUp", "{Scan:79}{Up}", 30, {28, 20}},
        MoveCase{"AShortListNeverScrolls", "{Scan:79}{Down}", 4, {3, 0}},
        MoveCase{"OneVersion", "{Down}{Scan:81}{Scan:79}", 1, {0, 0}},
        MoveCase{"NoVersion", "{Down}{Scan:79}", 0, {0, 0}},
        MoveCase{"OtherKeysMoveNothing", "{Down}x+{Tab}{F2}{Left}{Right}", 30, {1, 0}}),
    [](const ::testing::TestParamInfo<MoveCase>& c) { return std::string(c.param.name); });

struct TimeCase {
    const char* name;
    std::int64_t seconds;
    std::int32_t offsetMinutes;
    const char* text;
};

class HistoryTimes : public ::testing::TestWithParam<TimeCase> {};

TEST_P(HistoryTimes, AreTheLocalTimeThen) {
    EXPECT_EQ(localTimeText({GetParam().seconds, GetParam().offsetMinutes}), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Times, HistoryTimes,
    ::testing::Values(TimeCase{"TheEpoch", 0, 0, "01 Jan 1970 00:00:00"},
                      TimeCase{"ASecondBefore", -1, 0, "31 Dec 1969 23:59:59"},
                      TimeCase{"AnHourBehindUtc", headlessClockStart, -60, "31 Dec 1999 23:00:00"},
                      TimeCase{"ALeapDay", 951'782'400, 0, "29 Feb 2000 00:00:00"},
                      TimeCase{"TheDayBefore", 951'782'400 - 1, 0, "28 Feb 2000 23:59:59"},
                      TimeCase{"HalfHoursAhead", 1'735'689'599, 330, "01 Jan 2025 05:29:59"},
                      TimeCase{"ThePagesSunday", aSunday, 0, "03 Jan 2027 11:28:32"},
                      TimeCase{"TenHoursBehind", aSunday, -600, "03 Jan 2027 01:28:32"},
                      TimeCase{"NoLeapDayIn2100", 4'107'542'400, 0, "01 Mar 2100 00:00:00"}),
    [](const ::testing::TestParamInfo<TimeCase>& c) { return std::string(c.param.name); });

TEST(HistoryPage, EnterGivesTheChosenVersionsRecordsAndEscapeNone) {
    const CampaignHistory history = fourVersions();
    struct Case {
        std::string keys;
        std::optional<SaveGame> chosen;
    };
    const Case cases[] = {
        {"{Enter}", versionRecords(history.versions[3].image)},
        {"{Down}{Enter}", versionRecords(history.versions[2].image)},
        {"{Scan:79}{Enter}", versionRecords(history.versions[0].image)},
        {"{Down}{Esc}", std::nullopt},
        {"{Down}{Close}", std::nullopt},
    };
    for (const Case& c : cases) {
        const PageRun run(history, c.keys);
        EXPECT_TRUE(run.returned) << c.keys;
        EXPECT_EQ(run.chosen, c.chosen) << c.keys;
    }
    const PageRun empty(CampaignHistory{}, "{Enter}");
    EXPECT_FALSE(empty.returned) << "Enter takes nothing in from an empty history";
}

TEST(HistoryPage, TheListsLinesSayNumberTimeReasonAndWhatDiffers) {
    const CampaignHistory history = fourVersions();
    const SaveGame now = demo();
    EXPECT_EQ(versionLine(history.versions[3], 4, now),
              "   4  03 Jan 2027 13:35:12  changed on disk     plane, 1 crew");
    EXPECT_EQ(versionLine(history.versions[1], 2, now),
              "   2  03 Jan 2027 12:28:32  loaded              same as now");
    EXPECT_EQ(versionLine(history.versions[2], 1000, now),
              "1000  03 Jan 2027 12:30:07  replaced by a save  1 crew");
}

// Only what changes is drawn again: a move changes the star's rows and the differences,
// never the frames, the heading or the keys.
TEST(HistoryPage, AMoveDrawsOnlyWhatChanged) {
    HeadlessPlatform* platform = nullptr;
    ScreenChanges changes;
    PageRun run(fourVersions(), "");
    platform = &run.platform;
    platform->setBeforeEachKey([&](Screen& screen) {
        if (platform->keysLeft() == 1) {
            changes = screen.takeChanges();
        } else {
            screen.takeChanges();
        }
    });
    platform->addKeys(parseKeyScript("{Down}{Down}"));
    try {
        browseHistory(run.ctx, fourVersions());
    } catch (const ScriptExhausted&) {
    }
    for (const int row : {1, 2, 3, 14, 28, 29, 30}) {
        EXPECT_TRUE(changes.bands[static_cast<std::size_t>(row - 1)].empty()) << "row " << row;
    }
    for (const int row : {historyListRow, historyListRow + 1, differencesHeadingRow}) {
        EXPECT_FALSE(changes.bands[static_cast<std::size_t>(row - 1)].empty()) << "row " << row;
    }
}

}  // namespace
}  // namespace crewdesk
