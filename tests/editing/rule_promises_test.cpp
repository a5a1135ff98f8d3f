// The promise checker the fuzzer and the randomised test share must tell a kept promise
// from a broken one, or neither would catch a fault.
#include "support/rule_promises.h"

#include <gtest/gtest.h>

namespace crewdesk {
namespace {

// One edit and the verdict expected for it. The line is the one the edit is supposed to have been
// made on, and the same change can be allowed on one line and broken on another.
struct PromiseCase {
    const char* what;
    Line line;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must do
    // all their work on the game they are given.
    void (*change)(SaveGame&);
    bool kept;
};

// The common starting point. The counters add up, 5 = 3 + 2, but the plane stands on the last day
// without status 4, so the date line's promise is already broken if nothing is changed.
SaveGame lastDayCampaign() {
    SaveGame game;
    game.plane.date = 555;
    game.plane.missionsStarted = 5;
    game.plane.missionsCompleted = 3;
    game.plane.missionsAborted = 2;
    // Two entries of 4 leave room for 2 more victories. Raising the first to 6 gives 10 and is
    // kept; raising it to 7 gives 11 and is broken.
    game.plane.planesShotDown = 10;
    game.missionLog[0].victories = 4;
    game.missionLog[1].victories = 4;
    return game;
}

TEST(RulePromises, KeptAndBrokenPromisesAreToldApart) {
    const PromiseCase cases[] = {
        {"a mission's date may demobilise the plane", Line::missionDate,
         [](SaveGame& g) {
             g.missionLog[0].date = 0;
             g.plane.status = 4;
         },
         true},
        {"but not change the plane otherwise", Line::missionDate,
         [](SaveGame& g) { g.plane.insignia = 2; }, false},
        {"a target changes no status", Line::target,
         [](SaveGame& g) {
             g.missionLog[0].target = 7;
             // The same status change passes on the mission date line. It is broken here because a
             // target has no say in the status.
             g.plane.status = 4;
         },
         false},
        {"another mission's victories", Line::victories,
         [](SaveGame& g) { g.missionLog[1].victories = 1; }, false},
        {"victories within the total", Line::victories,
         [](SaveGame& g) { g.missionLog[0].victories = 6; }, true},
        {"victories above the total", Line::victories,
         [](SaveGame& g) { g.missionLog[0].victories = 7; }, false},
        {"counters that no longer add up", Line::missionsStarted,
         [](SaveGame& g) { g.plane.missionsStarted = 6; }, false},
        {"raising started with aborted", Line::missionsStarted,
         [](SaveGame& g) {
             g.plane.missionsStarted = 6;
             // Together with started at 6 this restores the sum, 3 + 3. The case above changes
             // started alone and leaves 6 against 5.
             g.plane.missionsAborted = 3;
         },
         true},
        {"the last day kept without demobilising", Line::planeDate, [](SaveGame&) {}, false},
        {"a header line touching the crew", Line::status,
         [](SaveGame& g) {
             g.plane.status = 4;
             g.crew[0].morale = 1;
         },
         false},
        {"two medals switched at once", Line::decorations,
         [](SaveGame& g) { g.crew[0].decorations = 3; }, false},
        {"the chosen medal switched", Line::decorations,
         [](SaveGame& g) { g.crew[0].decorations = 1; }, true},
        {"a crew line touching another member", Line::morale,
         [](SaveGame& g) { g.crew[1].morale = 1; }, false},
        {"a healthy man keeping a recovery", Line::condition,
         [](SaveGame& g) { g.crew[0].recovery = 3; }, false},
    };
    // The medals are bits of one byte. With the first one chosen, a change from 0 to 1 flips only
    // its bit, while a change to 3 flips the second as well.
    const EditingState editing;  // member 1, mission 1, the first medal
    for (const PromiseCase& c : cases) {
        const SaveGame before = lastDayCampaign();
        // Starts as a copy, so the case's own change is the only difference the checker can find.
        SaveGame after = before;
        c.change(after);
        EXPECT_EQ(!testing::brokenRulePromise(c.line, editing, before, after).has_value(), c.kept)
            << c.what;
    }
}

TEST(RulePromises, TheStateKeepsItsRanges) {
    ShellState shell;
    EditingState editing;
    EXPECT_FALSE(testing::brokenStatePromise(shell, editing)) << "before the first display";
    // From here on a current line is required, and none has been set yet.
    shell.firstDisplayDone = true;
    EXPECT_TRUE(testing::brokenStatePromise(shell, editing)) << "no line once the loop runs";
    shell.currentLine = Line::victories;
    EXPECT_FALSE(testing::brokenStatePromise(shell, editing));
    shell.currentLine = Line::birthYear;
    EXPECT_TRUE(testing::brokenStatePromise(shell, editing)) << "a Tab-only line";
    // Puts a valid line back, so that only the mission number, one past the 25 entries, can break
    // the promise.
    shell.currentLine = Line::playerName;
    editing.selectedMission = 26;
    EXPECT_TRUE(testing::brokenStatePromise(shell, editing));
}

}  // namespace
}  // namespace crewdesk
