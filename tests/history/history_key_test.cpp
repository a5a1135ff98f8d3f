// F2 on the roster through the whole program: the page over the history the program kept,
// Escape back to the roster as it was, Enter taking a version in as edits that F10 saves,
// and what a screen reader is told there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/history_page.h"
#include "savefile/codec.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_promises.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::cellsAt;

// From the player's name, the nineteenth Down reaches the health (crew member 1: 95 %).
std::string toHealth() {
    std::string keys;
    for (int i = 0; i < 19; ++i) {
        keys += "{Down}";
    }
    return keys;
}

// The demo campaign saved twice with the health one higher each time: its history holds
// the image loaded (95 %) and the one the second save put aside (96 %).
const std::string twoSaves = " DEMO{Enter}" + toHealth() + "+{F10}+{F10}";

struct DemoRun : testing::ProgramHarness {
    explicit DemoRun(const std::string& keys) {
        files.putFile("DEMO.BSG", testing::demoBytes());
        EXPECT_FALSE(run(keys)) << keys;  // waiting for the next key
    }
    SaveGame onDisk() const { return decodeSaveGame(testing::imageOf(files.bytes("DEMO.BSG"))); }
};

TEST(HistoryKey, F2ShowsTheVersionsKeptNewestFirst) {
    const DemoRun run(twoSaves + "{F2}");
    const Screen& page = run.ctx.screen;
    EXPECT_EQ(cellsAt(page, historyHeadingRow, 3, 19), "History of DEMO.BSG");
    EXPECT_EQ(cellsAt(page, historyListRow, 2, 1), "*");
    EXPECT_EQ(cellsAt(page, historyListRow, 3, 4), "   2");
    EXPECT_EQ(cellsAt(page, historyListRow, 31, 30), "replaced by a save  1 crew    ");
    EXPECT_EQ(cellsAt(page, historyListRow + 1, 3, 4), "   1");
    EXPECT_EQ(cellsAt(page, historyListRow + 1, 31, 30), "loaded              1 crew    ");
    EXPECT_EQ(cellsAt(page, historyListRow + 2, 3, 10), std::string(10, ' '));
    EXPECT_EQ(cellsAt(page, differencesRow, 3, 49),
              "Crew 1, Bomber Don Murphy, health: 96 %, now 97 %");
}

// Escape puts back the roster exactly as it stood, whatever the page drew over it.
TEST(HistoryKey, EscapeDrawsTheRosterAgainAsItWas) {
    for (const std::string& keys :
         std::vector<std::string>{" DEMO{Enter}", twoSaves, " DEMO{Enter}PPPMM{Right}{Down}{Down}",
                                  " DEMO{Enter}" + toHealth() + "--"}) {
        DemoRun before(keys);
        DemoRun after(keys + "{F2}{Down}{Esc}");
        EXPECT_TRUE(before.ctx.screen.page() == after.ctx.screen.page()) << keys;
        EXPECT_EQ(after.ctx.game, before.ctx.game) << keys;
        EXPECT_EQ(after.platform.titles().back(), before.platform.titles().back()) << keys;
        const testing::ScreenCheck check = testing::checkScreenPromise(after.ctx);
        EXPECT_TRUE(check.compared) << keys;
        EXPECT_FALSE(check.broken) << keys << ": " << check.broken.value_or("");
    }
}

TEST(HistoryKey, EnterTakesTheVersionInAsEditsThatF10Saves) {
    DemoRun taken(twoSaves + "{F2}{Scan:79}{Enter}");
    EXPECT_EQ(taken.ctx.game.crew[0].health, 95) << "the oldest version's records";
    EXPECT_EQ(taken.onDisk().crew[0].health, 97) << "nothing saved yet";
    EXPECT_EQ(taken.platform.titles().back(), "CREWDESK - DEMO.BSG *");
    EXPECT_EQ(cellsAt(taken.ctx.screen, 21, 28, 5), " 95 %") << "the roster shows them";
    EXPECT_FALSE(testing::checkScreenPromise(taken.ctx).broken);

    DemoRun saved(twoSaves + "{F2}{Scan:79}{Enter}{F10}");
    EXPECT_EQ(saved.files.bytes("DEMO.BSG"), testing::demoBytes())
        << "the version loaded first, byte for byte";
    EXPECT_EQ(saved.platform.titles().back(), "CREWDESK - DEMO.BSG");
    // The save put aside what it replaced, so the restore can be undone from the history.
    DemoRun again(twoSaves + "{F2}{Scan:79}{Enter}{F10}{F2}");
    EXPECT_EQ(cellsAt(again.ctx.screen, historyListRow, 3, 4), "   3");
    EXPECT_EQ(cellsAt(again.ctx.screen, historyListRow, 31, 18), "replaced by a save");
}

// Enter on a version whose log is shorter keeps the mission selector within it.
TEST(HistoryKey, TheMissionSelectorStaysWithinTheLogTakenIn) {
    testing::ProgramHarness run;
    run.files.putFile("DEMO.BSG", testing::demoBytes());
    SaveGame shorter = decodeSaveGame(testing::imageOf(testing::demoBytes()));
    shorter.plane.missionsCompleted = 2;
    shorter.plane.missionsStarted = 4;
    // The demo loaded, then the game's save of a shorter log found at F10 (and not saved
    // over), then the seventh mission shown and the game's save taken in.
    EXPECT_FALSE(
        run.run(" DEMO{Enter}",
                {{[&] { run.files.putFile("DEMO.BSG", testing::fileOf(shorter)); }, "{F10}n"},
                 {[] {}, "MMMMMM{F2}{Enter}"}}));
    EXPECT_EQ(run.ctx.game.plane.missionsCompleted, 2);
    EXPECT_EQ(run.ctx.editing.selectedMission, 2);
    EXPECT_EQ(cellsAt(run.ctx.screen, 9, 72, 4), " 2  ");
    EXPECT_FALSE(testing::checkScreenPromise(run.ctx).broken);
}

TEST(HistoryKey, AnEmptyHistorySaysSoAndEnterDoesNothing) {
    testing::ProgramHarness run;
    run.files.putFile("DEMO.BSG", testing::demoBytes());
    run.userFiles.setWritesFail(true);  // nothing can be kept
    EXPECT_FALSE(run.run(" DEMO{Enter}{F2}{Enter}"));
    EXPECT_EQ(cellsAt(run.ctx.screen, historyListRow, 3, static_cast<int>(noVersionText.size())),
              noVersionText);
    EXPECT_EQ(cellsAt(run.ctx.screen, historyHeadingRow, 3, 19), "History of DEMO.BSG");
}

TEST(HistoryKey, AScreenReaderIsToldTheHeadingThenTheVersionUnderTheStar) {
    testing::ProgramHarness run;
    run.files.putFile("DEMO.BSG", testing::demoBytes());
    run.platform.keepAnnouncements();
    run.run(twoSaves + "{F2}{Down}{Down}{Up}{Esc}");
    const std::vector<std::string>& said = run.platform.announcements();
    ASSERT_GE(said.size(), 4u);
    const std::vector<std::string> last(said.end() - 4, said.end());
    EXPECT_EQ(last[0],
              "History of DEMO.BSG, 2 versions kept. 2, 01 Jan 2000 00:00:02, replaced by a save, "
              "1 crew");
    EXPECT_EQ(last[1], "1, 01 Jan 2000 00:00:00, loaded, 1 crew");
    EXPECT_EQ(last[2], "2, 01 Jan 2000 00:00:02, replaced by a save, 1 crew")
        << "a Down past the oldest changes nothing, and nothing is said";
    EXPECT_EQ(last[3], "Health, 97 %") << "back on the roster, its starred line";
}

}  // namespace
}  // namespace crewdesk
