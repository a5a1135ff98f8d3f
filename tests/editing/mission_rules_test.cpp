/*
 * Steps one value of one mission-log entry at a time with stepMissionValue and checks it against
 * limits taken from the plane record. Victories are held to the plane's total less those of the
 * other completed missions, and the date to the plane's own date, while result and target simply
 * cycle. The games are built in memory, so no file or program run is involved. Mission numbers
 * passed to the rules count from 1, indexes into missionLog from 0.
 */
#include "editing/mission_rules.h"

#include <gtest/gtest.h>

#include "support/printing.h"

namespace crewdesk {
namespace {

// 10 planes shot down; missions 1 to 3 completed with 4, 3 and 2 victories.
SaveGame threeMissions() {
    // The victories add up to 9, one short of the total, so each of the three missions can rise by
    // just one before it meets its limit: 10 - 5, 10 - 6 and 10 - 7.
    SaveGame game;
    game.plane.planesShotDown = 10;
    game.plane.missionsCompleted = 3;
    game.missionLog[0].victories = 4;
    game.missionLog[1].victories = 3;
    game.missionLog[2].victories = 2;
    return game;
}

struct VictoriesCase {
    const char* label;
    int shown;
    int before;
    int step;
    int expected;
};

// The value is stepped first and cut to the limit afterwards. Missions 4 and 25 are not among the
// completed, so all three used entries count against them and leave 10 - 9 = 1; minus from 7
// therefore gives 1, not 6.
TEST(MissionRules, VictoriesNeverExceedThePlanesTotal) {
    const VictoriesCase cases[] = {
        {"mission 1, the first in use: plus to the total, 10 - 5", 1, 4, 1, 5},
        {"mission 1: plus past the total stays at 5", 1, 5, 1, 5},
        {"mission 1: minus below the limit", 1, 4, -1, 3},
        {"mission 2: plus to 4", 2, 3, 1, 4},
        {"mission 2: plus stops at 10 - 6", 2, 4, 1, 4},
        {"mission 2: minus from 0 gives 250, then 4", 2, 0, -1, 4},
        {"mission 2: minus below the limit", 2, 4, -1, 3},
        {"mission 3, the last in use: plus to the total, 10 - 7", 3, 2, 1, 3},
        {"mission 3: plus past the total stays at 3", 3, 3, 1, 3},
        {"mission 3: minus below the limit", 3, 2, -1, 1},
        {"mission 4, beyond the completed: 10 - 9", 4, 0, 1, 1},
        {"mission 4: plus stops at 1", 4, 1, 1, 1},
        {"mission 25 counts the same", 25, 7, -1, 1},
    };
    for (const VictoriesCase& c : cases) {
        SaveGame game = threeMissions();
        game.missionLog[static_cast<std::size_t>(c.shown - 1)].victories =
            static_cast<std::int16_t>(c.before);
        stepMissionValue(game, c.shown, Field::victories, c.step);
        EXPECT_EQ(game.missionLog[static_cast<std::size_t>(c.shown - 1)].victories, c.expected)
            << c.label;
        EXPECT_EQ(game.plane.planesShotDown, 10) << c.label;
    }
}

TEST(MissionRules, OtherMissionsAboveTheTotalMakeTheShownOneNegative) {
    SaveGame game = threeMissions();
    game.plane.planesShotDown = 2;  // missions 2 and 3 alone hold 5
    // The game is carried from step to step, so the second and third steps start at -3. A plain
    // minus would give -4 there, yet the limit 2 - 5 = -3 must come back.
    for (const int step : {1, -1, -1}) {
        stepMissionValue(game, 1, Field::victories, step);
        EXPECT_EQ(game.missionLog[0].victories, -3) << "step " << step;
    }
}

TEST(MissionRules, OnlyMissionsInUseAreSummed) {
    SaveGame game = threeMissions();
    game.missionLog[10].victories = 100;  // beyond the completed: not counted
    EXPECT_EQ(otherCompletedVictories(game, 1), 5);
    EXPECT_EQ(otherCompletedVictories(game, 2), 6);
    EXPECT_EQ(otherCompletedVictories(game, 3), 7) << "the last in use is left out too";
    EXPECT_EQ(otherCompletedVictories(game, 11), 9);
    game.plane.missionsCompleted = -1;
    EXPECT_EQ(otherCompletedVictories(game, 1), 0);
    // The count is cut to the 25 entries of the log, so entry 11 is now summed as well, while the
    // shown entry 1 with its 4 stays out.
    game.plane.missionsCompleted = 99;
    EXPECT_EQ(otherCompletedVictories(game, 1), 3 + 2 + 100);
}

struct DateCase {
    const char* label;
    int planeDate;
    int missionDate;
    int step;
    int expectedDate;
    int expectedStatus;
};

// A date later than the plane's is replaced by the plane's: 301 becomes 300, and so does the 555
// that minus from 0 gives. In the last case 555 + 1 wraps to 0, which is not later than 555 and
// stays; the status change to 4 is the side effect to keep.
TEST(MissionRules, DateRuleKeepsTheMissionNoLaterThanThePlane) {
    const DateCase cases[] = {
        {"plus past the plane's date is put back", 300, 300, 1, 300, 0},
        {"minus from 0 gives 555, put back", 300, 0, -1, 300, 0},
        {"minus before the plane's date", 300, 300, -1, 299, 0},
        {"the plane on its last day: wraps to 0 and demobilises", 555, 555, 1, 0, 4},
    };
    for (const DateCase& c : cases) {
        SaveGame game;
        game.plane.date = static_cast<std::int16_t>(c.planeDate);
        game.missionLog[2].date = static_cast<std::int16_t>(c.missionDate);
        stepMissionValue(game, 3, Field::missionDate, c.step);
        EXPECT_EQ(game.missionLog[2].date, c.expectedDate) << c.label;
        EXPECT_EQ(game.plane.status, c.expectedStatus) << c.label;
        EXPECT_EQ(game.plane.date, c.planeDate) << c.label;
    }
}

TEST(MissionRules, ResultAndTargetCycleThroughTheirCodes) {
    SaveGame game;
    game.missionLog[0].result = 3;
    stepMissionValue(game, 1, Field::result, 1);
    EXPECT_EQ(game.missionLog[0].result, 0);
    // Target codes run from 0 to 230, so minus from 0 lands on 230 and the next plus returns to 0.
    stepMissionValue(game, 1, Field::target, -1);
    EXPECT_EQ(game.missionLog[0].target, 230);
    stepMissionValue(game, 1, Field::target, 1);
    EXPECT_EQ(game.missionLog[0].target, 0);
    EXPECT_EQ(game.missionLog[1], MissionRecord{}) << "only the shown entry changes";
}

}  // namespace
}  // namespace crewdesk
