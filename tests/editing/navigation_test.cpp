#include "editing/navigation.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "platform/memory_files.h"
#include "roster/layout.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::cellsAt;

enum class Arrow { down, up, right, left };

struct MoveCase {
    Arrow arrow;
    int from;
    int to;
};

int moved(Arrow arrow, int line) {
    switch (arrow) {
        case Arrow::down:
            return lineBelow(line);
        case Arrow::up:
            return lineAbove(line);
        case Arrow::right:
            return lineRightOf(line);
        case Arrow::left:
            return lineLeftOf(line);
    }
    return 0;
}

TEST(Navigation, ArrowMovesStayOnLinesOneToThirtyOneAndJumpBetweenPanels) {
    const MoveCase cases[] = {
        {Arrow::down, 31, 31},  {Arrow::up, 1, 1},      {Arrow::down, 9, 10},
        {Arrow::right, 9, 10},  {Arrow::left, 10, 9},   {Arrow::right, 31, 31},
        {Arrow::right, 22, 31}, {Arrow::left, 31, 20},  {Arrow::left, 5, 1},
        {Arrow::right, 1, 6},   {Arrow::right, 4, 9},   {Arrow::left, 9, 4},
        {Arrow::right, 10, 27}, {Arrow::left, 27, 10},  {Arrow::right, 12, 28},
        {Arrow::left, 28, 11},  {Arrow::right, 15, 29}, {Arrow::left, 29, 13},
        {Arrow::right, 18, 30}, {Arrow::left, 30, 16},  {Arrow::right, 26, 31},
        {Arrow::right, 27, 28}, {Arrow::left, 11, 10},
    };
    for (const MoveCase& c : cases) {
        EXPECT_EQ(moved(c.arrow, c.from), c.to)
            << "arrow " << static_cast<int>(c.arrow) << " from line " << c.from;
    }
}

struct SelectorCase {
    const char* label;
    int selected;
    int missionsCompleted;
    int step;
    int expected;
};

TEST(Navigation, MissionSelectorStaysOnAnEntryOfTheLog) {
    const SelectorCase cases[] = {
        {"plus runs up", 4, 5, 1, 5},
        {"plus wraps after the count", 5, 5, 1, 1},
        {"minus wraps to the count", 1, 5, -1, 5},
        {"no missions: plus stays on 1", 1, 0, 1, 1},
        {"no missions: minus stays on 1", 1, 0, -1, 1},
        {"negative count: minus stays on 1", 1, -4, -1, 1},
        {"count above the log: plus wraps at 25", 25, 30, 1, 1},
        {"count above the log: minus from 1 gives 25", 1, 30, -1, 25},
        {"unset selector: plus gives 1", 0, 7, 1, 1},
        {"unset selector: minus gives the last", 0, 7, -1, 7},
    };
    for (const SelectorCase& c : cases) {
        EXPECT_EQ(nextMission(c.selected, c.missionsCompleted, c.step), c.expected) << c.label;
    }
}

TEST(Navigation, PositionSelectorRunsThroughTheTwentyMembers) {
    EXPECT_EQ(nextPosition(20, 1), 1);
    EXPECT_EQ(nextPosition(1, -1), 20);
    EXPECT_EQ(nextPosition(0, 1), 1);
    EXPECT_EQ(nextPosition(0, -1), 20);
    int position = 1;
    for (int press = 0; press < 20; ++press) {
        position = nextPosition(position, 1);
    }
    EXPECT_EQ(position, 1);
}

// The handlers on a screen: where the star stands and what Tab chose.
class NavigationScreen : public ::testing::Test {
  protected:
    NavigationScreen() {
        ctx.shell.currentLine = 1;
        ctx.shell.firstDisplayDone = true;
        drawLabels(ctx.screen, false);
    }

    std::string starAt(int row, int column) { return cellsAt(ctx.screen, row, column, 1); }
    std::string hintLine() { return cellsAt(ctx.screen, decorationHintRow, 2, 24); }

    HeadlessPlatform platform;
    MemoryFiles files;
    Context ctx{platform, files};
};

TEST_F(NavigationScreen, TabOnTheBirthDateVisitsItsThreePartsAndDownResets) {
    ctx.shell.currentLine = 13;
    const int columns[] = {31, 35, 27};
    for (const int column : columns) {
        nextField(ctx);
        EXPECT_EQ(starAt(14, column), "*") << "column " << column;
        EXPECT_EQ(ctx.shell.currentLine, 13);
    }
    nextField(ctx);
    moveDown(ctx);
    EXPECT_EQ(ctx.editing.birthField, 0);
    EXPECT_EQ(starAt(15, 27), "*");
    EXPECT_EQ(starAt(14, 31), " ");
}

TEST_F(NavigationScreen, RightThenLeftKeepsTheTabChoice) {
    ctx.shell.currentLine = 13;
    nextField(ctx);
    moveRight(ctx);
    EXPECT_EQ(ctx.shell.currentLine, 29);
    moveLeft(ctx);
    EXPECT_EQ(ctx.shell.currentLine, 13);
    EXPECT_EQ(ctx.editing.birthField, 1) << "the jumps keep the choice";
    EXPECT_EQ(starAt(14, 27), "*") << "the star stands on the line's first position";
    moveLeft(ctx);  // no partner on the left: as Up, which resets
    EXPECT_EQ(ctx.shell.currentLine, 12);
    EXPECT_EQ(ctx.editing.birthField, 0);
}

TEST_F(NavigationScreen, TabOnTheDecorationsNamesTheMedalsInTurnAndMovingOffWipesTheHint) {
    ctx.shell.currentLine = 26;
    EXPECT_EQ(hintLine(), std::string(24, ' ')) << "empty before the first Tab";
    for (int press = 1; press <= 7; ++press) {
        nextField(ctx);
        EXPECT_EQ(hintLine(), medalHints[static_cast<std::size_t>(press % 7)]) << press;
    }
    EXPECT_EQ(hintLine(), "Purple heart  +/-       ");
    moveUp(ctx);
    EXPECT_EQ(hintLine(), std::string(24, ' '));
}

TEST_F(NavigationScreen, TabElsewhereChangesNothing) {
    ctx.shell.currentLine = 15;
    drawStar(ctx.screen, 15);
    const std::vector<std::uint8_t> before = ctx.screen.page();
    nextField(ctx);
    EXPECT_EQ(ctx.screen.page(), before);
    EXPECT_EQ(ctx.editing.birthField, 0);
    EXPECT_EQ(ctx.editing.faceCapField, 0);
    EXPECT_EQ(ctx.editing.selectedMedal, 0);
}

}  // namespace
}  // namespace crewdesk
