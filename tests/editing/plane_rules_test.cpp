/*
 * Checks how one step on a plane value pulls the values that depend on it back into agreement: the
 * three mission counters and the status, the shown mission's date, and the victories total against
 * the completed missions. Most tests build a SaveGame in memory and call stepPlaneValue, which
 * also takes the shown mission because a date step may move it. The name tests at the end type
 * keys into the whole program instead, then read both the game in memory and the screen.
 */
#include "editing/plane_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "support/printing.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

// The defaulted comparison lets one EXPECT_EQ cover all four values, so a side effect on a counter
// that was not stepped fails too. The cases fill it by position: started, completed, aborted,
// status.
struct Counters {
    int started;
    int completed;
    int aborted;
    int status;
    friend bool operator==(const Counters&, const Counters&) = default;
};

PlaneRecord planeWith(const Counters& counters) {
    PlaneRecord plane;
    plane.missionsStarted = static_cast<std::int16_t>(counters.started);
    plane.missionsCompleted = static_cast<std::int16_t>(counters.completed);
    plane.missionsAborted = static_cast<std::int16_t>(counters.aborted);
    plane.status = static_cast<std::int16_t>(counters.status);
    return plane;
}

// Widens the 16-bit fields back to int, so the results compare directly with the numbers written
// in the cases.
Counters countersOf(const PlaneRecord& plane) {
    return {plane.missionsStarted, plane.missionsCompleted, plane.missionsAborted, plane.status};
}

// GoogleTest finds this by argument-dependent lookup and prints the counters by name when a case
// fails.
std::ostream& operator<<(std::ostream& out, const Counters& c) {
    return out << "started " << c.started << ", completed " << c.completed << ", aborted "
               << c.aborted << ", status " << c.status;
}

struct CountCase {
    const char* label;
    Counters before;
    Field field;
    int step;
    Counters after;
};

// Started must equal completed plus aborted after a step, and the stepped field decides which one
// gives way. Raising completed from 7 to 8 of 10 leaves 2 aborted, while raising aborted from 3 to
// 4 lifts started to 11. Started wraps between 0 and 128 and is then raised to the number ended,
// which can exceed 128: from 147 a plus wraps to 0 and comes back to 147. In the last case 20000 +
// 20000 is -25536 in 16 bits; one more is -25535, and taking 20000 away wraps to 20001.
TEST(PlaneRules, MissionCountersStayConsistent) {
    const CountCase cases[] = {
        {"started 128 wraps to 0 and is put back",
         {128, 20, 108, 0},
         Field::missionsStarted,
         1,
         {128, 20, 108, 0}},
        {"started cannot be lowered below the ended",
         {10, 7, 3, 0},
         Field::missionsStarted,
         -1,
         {10, 7, 3, 0}},
        {"raising started raises aborted", {10, 7, 3, 0}, Field::missionsStarted, 1, {11, 7, 4, 0}},
        {"completed stops at started", {10, 10, 0, 0}, Field::missionsCompleted, 1, {10, 10, 0, 0}},
        {"completed takes from aborted", {10, 7, 3, 0}, Field::missionsCompleted, 1, {10, 8, 2, 0}},
        {"lowering completed adds aborted",
         {10, 7, 3, 0},
         Field::missionsCompleted,
         -1,
         {10, 6, 4, 0}},
        {"started wraps down from 0", {0, 0, 0, 0}, Field::missionsStarted, -1, {128, 0, 128, 0}},
        {"25 completed completes the tour",
         {30, 24, 6, 0},
         Field::missionsCompleted,
         1,
         {30, 25, 5, 1}},
        {"24 afterwards keeps the status",
         {30, 25, 5, 1},
         Field::missionsCompleted,
         -1,
         {30, 24, 6, 1}},
        {"aborted moves started with it", {10, 7, 3, 0}, Field::missionsAborted, 1, {11, 7, 4, 0}},
        {"aborted 122 puts started above its range",
         {146, 25, 121, 1},
         Field::missionsAborted,
         1,
         {147, 25, 122, 1}},
        {"started above its range wraps and is restored",
         {147, 25, 122, 1},
         Field::missionsStarted,
         1,
         {147, 25, 122, 1}},
        {"a loaded pair that overflows stays consistent in 16 bits",
         {-25536, 20000, 20000, 0},
         Field::missionsStarted,
         1,
         {-25535, 20000, 20001, 0}},
    };
    for (const CountCase& c : cases) {
        SaveGame game;
        game.plane = planeWith(c.before);
        stepPlaneValue(game, game.missionLog[0], c.field, c.step);
        EXPECT_EQ(countersOf(game.plane), c.after) << c.label;
    }
}

// With the name field the rule leaves the counters alone, even though 25 + 9 is not 3, but 25
// completed still sets status 1.
TEST(PlaneRules, PlaneNameRuleOnlyCompletesTheTour) {
    PlaneRecord plane = planeWith({3, 25, 9, 0});  // inconsistent as loaded
    applyMissionCountRule(plane, Field::planeName);
    EXPECT_EQ(countersOf(plane), (Counters{3, 25, 9, 1}));
}

struct DateCase {
    const char* label;
    int planeDate;
    int status;
    int step;
    int shownDate;
    int expectedPlaneDate;
    int expectedShownDate;
    int expectedStatus;
};

// Landing on day 555 sets status 4 from either side, by plus from 554 or by minus from 0. The
// shown mission moves only when it would be later than the plane: with the plane at 99 a mission
// at 100 becomes 99, but with the plane at 101 one at 50 stays.
TEST(PlaneRules, DateRuleLimitsTheShownMissionAndDemobilisesOnTheLastDay) {
    const DateCase cases[] = {
        {"the last day demobilises", 554, 0, 1, 100, 555, 100, 4},
        {"wrapping to day 0 keeps the status and moves the mission", 555, 4, 1, 300, 0, 0, 4},
        {"lowered below the shown mission", 100, 0, -1, 100, 99, 99, 0},
        {"an earlier mission is left alone", 100, 0, 1, 50, 101, 50, 0},
        {"minus from day 0 gives the last day", 0, 0, -1, 0, 555, 0, 4},
    };
    for (const DateCase& c : cases) {
        SaveGame game;
        game.plane.date = static_cast<std::int16_t>(c.planeDate);
        game.plane.status = static_cast<std::int16_t>(c.status);
        game.missionLog[1].date = static_cast<std::int16_t>(c.shownDate);
        // Day 400 is later than the plane's new date in three of the cases (0, 99 and 101), so a
        // rule that limited the whole log would be caught here.
        game.missionLog[0].date = 400;  // not shown: never adjusted
        stepPlaneValue(game, game.missionLog[1], Field::planeDate, c.step);
        EXPECT_EQ(game.plane.date, c.expectedPlaneDate) << c.label;
        EXPECT_EQ(game.missionLog[1].date, c.expectedShownDate) << c.label;
        EXPECT_EQ(game.plane.status, c.expectedStatus) << c.label;
        EXPECT_EQ(game.missionLog[0].date, 400) << c.label;
    }
}

struct TotalCase {
    const char* label;
    int completed;
    int total;
    int step;
    int expected;
};

// The total is stepped within 0 to 250 and then raised to the sum of the completed missions, here
// 2 + 0 + 5 = 7. Minus from 7 gives 6 and returns to 7; plus from 250 wraps to 0 and is raised as
// well. The raise may pass 250: with all 25 entries counted the floor is 1107.
TEST(PlaneRules, VictoriesTotalNeverFallsBelowTheCompletedMissions) {
    // Entries 1 to 3 hold 2, 0 and 5 victories; the rest hold 50 each, never counted.
    const TotalCase cases[] = {
        {"minus from the sum is refused", 3, 7, -1, 7},
        {"minus above the sum", 3, 8, -1, 7},
        {"plus below the sum is raised to it", 3, 0, 1, 7},
        {"plus from 250 wraps and is raised", 3, 250, 1, 7},
        {"free above the sum", 3, 20, 1, 21},
        {"no missions in use", 0, 0, -1, 250},
        {"a negative count uses no entry", -2, 3, -1, 2},
        {"a count above 25 uses all 25", 40, 0, 1, 2 + 5 + 22 * 50},
    };
    for (const TotalCase& c : cases) {
        SaveGame game;
        // The large filler makes a miscounted range obvious, since one entry too many would lift
        // the floor by 50.
        for (MissionRecord& mission : game.missionLog) {
            mission.victories = 50;
        }
        game.missionLog[0].victories = 2;
        game.missionLog[1].victories = 0;
        game.missionLog[2].victories = 5;
        game.plane.missionsCompleted = static_cast<std::int16_t>(c.completed);
        game.plane.planesShotDown = static_cast<std::int16_t>(c.total);
        stepPlaneValue(game, game.missionLog[0], Field::planesShotDown, c.step);
        EXPECT_EQ(game.plane.planesShotDown, c.expected) << c.label;
    }
}

// The 25 missions sum to 50000, which would turn negative if it were cut to 16 bits; the total
// must be held at 32767 instead.
TEST(PlaneRules, VictoriesTotalStopsAtTheLargest16BitValue) {
    SaveGame game;
    game.plane.missionsCompleted = 25;
    for (MissionRecord& mission : game.missionLog) {
        mission.victories = 2000;
    }
    stepPlaneValue(game, game.missionLog[0], Field::planesShotDown, 1);
    EXPECT_EQ(game.plane.planesShotDown, 32767);
}

struct CodeCase {
    Field field;
    int before;
    int step;
    int expected;
};

// Status wraps between 0 and 4, insignia between 0 and 6. A loaded status of 9 is not pulled into
// range by minus; it just goes down to 8.
TEST(PlaneRules, StatusAndInsigniaCycleThroughTheirCodes) {
    const CodeCase cases[] = {{Field::status, 4, 1, 0},    {Field::status, 0, -1, 4},
                              {Field::status, 9, -1, 8},   {Field::insignia, 6, 1, 0},
                              {Field::insignia, 0, -1, 6}, {Field::insignia, 3, 1, 4}};
    for (const CodeCase& c : cases) {
        SaveGame game;
        // A reference into the game, so the start value is written to the field under test and the
        // stepped value is read back through the same name.
        std::int16_t& field = c.field == Field::status ? game.plane.status : game.plane.insignia;
        field = static_cast<std::int16_t>(c.before);
        stepPlaneValue(game, game.missionLog[0], c.field, c.step);
        EXPECT_EQ(field, c.expected) << "row " << static_cast<int>(c.field) << " from " << c.before;
    }
}

// The entered text comes already filled with zero bytes to the length of the entry: 18 for the
// player, 15 for the plane. The plane field holds 17, which leaves two bytes over. The zeros are
// built with std::string(n, '\0') because a plain literal would end at the first one.
TEST(PlaneRules, EnteredNamesFillTheirFieldsFromTheFirstByte) {
    PlaneRecord plane;
    storeEnteredName(plane, Field::playerName, std::string("Joe") + std::string(15, '\0'));
    EXPECT_EQ(std::string(plane.playerName.begin(), plane.playerName.end()),
              "Joe" + std::string(15, '\0'));
    storeEnteredName(plane, Field::planeName, std::string("Memphis") + std::string(8, '\0'));
    EXPECT_EQ(std::string(plane.planeName.begin(), plane.planeName.end()),
              "Memphis" + std::string(8, '\0') + "  ")
        << "the two bytes past the 15 entered are blanks";
}

// The name lines through the whole program, on the demo campaign.
class NameEntry : public ::testing::Test {
  protected:
    std::string playerNameAfter(const std::string& keys) {
        run.files.putFile("DEMO.BSG", testing::demoBytes());
        run.run(" DEMO{Enter}" + keys);
        const auto& name = run.ctx.game.plane.playerName;
        return {name.begin(), name.end()};
    }

    // Lives as long as the test, so the screen can still be read after playerNameAfter returns.
    testing::ProgramHarness run;
};

// The old name is longer than "Joe", so letters of it left on the screen would show up in the 18
// cells compared. Zero bytes appear there as blanks.
TEST_F(NameEntry, EnterStoresTheTypedName) {
    EXPECT_EQ(playerNameAfter("+Joe{Enter}"), "Joe" + std::string(15, '\0'));
    EXPECT_EQ(testing::cellsAt(run.ctx.screen, 3, 22, 18), "Joe" + std::string(15, ' '))
        << "the header covers the whole entry field";
}

// Minus opens the entry just as plus does, and an empty entry wipes the old name rather than
// keeping it.
TEST_F(NameEntry, EnterAloneStoresZeroBytes) {
    EXPECT_EQ(playerNameAfter("-{Enter}"), std::string(18, '\0'));
}

TEST_F(NameEntry, HelpKeyKeepsTheOldNameAndPutsTheHeaderBack) {
    // Whether the help waits for Escape or not, the typed letters are dropped.
    EXPECT_EQ(playerNameAfter("+Jo{F1}{Esc}"), "Ray Whitmore" + std::string(6, '\0'));
    // The label, the old name and the key hint on row 25 must all be back once the entry is
    // abandoned.
    EXPECT_EQ(testing::cellsAt(run.ctx.screen, 3, 5, 16), "Player         :");
    EXPECT_EQ(testing::cellsAt(run.ctx.screen, 3, 22, 12), "Ray Whitmore");
    EXPECT_EQ(testing::cellsAt(run.ctx.screen, 25, 53, 16), "Tab : Next field");
}

}  // namespace
}  // namespace crewdesk
