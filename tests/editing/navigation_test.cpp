/*
 * Tests the cursor movement of the roster in two layers. The table tests call functions that take
 * a line or a selector value and return the next one, so they need no screen. The fixture tests
 * call the handlers on a Context, where one call can change the current line, the Tab choice and
 * the cells on the screen together. Each of those tests therefore checks both the stored state and
 * the star or hint that was drawn.
 */
#include "editing/navigation.h"

#include <gtest/gtest.h>

#include "roster/layout.h"
#include "support/printing.h"
#include "support/program_harness.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::cellsAt;

// A failing move prints this value as a number, so the order matters when reading a failure: 0 is
// down, 1 up, 2 right and 3 left.
enum class Arrow { down, up, right, left };

struct MoveCase {
    Arrow arrow;
    Line from;
    Line to;
};

// The switch handles all four arrows. The return after it only gives a result for a value outside
// the enumeration, and Line::none would then fail the comparison.
Line moved(Arrow arrow, Line line) {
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
    return Line::none;
}

TEST(Navigation, ArrowMovesStayOnLinesOneToThirtyOneAndJumpBetweenPanels) {
    // Jumps between panels are not always reversible: right from the surname lands on the target,
    // but left from the target lands on the first name. One direction must not be derived from the
    // other. At the ends a move stays put, as with down from the victories or up from the player
    // name.
    const MoveCase cases[] = {
        {Arrow::down, Line::victories, Line::victories},
        {Arrow::up, Line::playerName, Line::playerName},
        {Arrow::down, Line::planesShotDown, Line::positionSelector},
        {Arrow::right, Line::planesShotDown, Line::positionSelector},
        {Arrow::left, Line::positionSelector, Line::planesShotDown},
        {Arrow::right, Line::victories, Line::victories},
        {Arrow::right, Line::gunnery, Line::victories},
        {Arrow::left, Line::victories, Line::health},
        {Arrow::left, Line::planeName, Line::playerName},
        {Arrow::right, Line::playerName, Line::status},
        {Arrow::right, Line::missionsAborted, Line::planesShotDown},
        {Arrow::left, Line::planesShotDown, Line::missionsAborted},
        {Arrow::right, Line::positionSelector, Line::missionSelector},
        {Arrow::left, Line::missionSelector, Line::positionSelector},
        {Arrow::right, Line::surname, Line::target},
        {Arrow::left, Line::target, Line::firstName},
        {Arrow::right, Line::rank, Line::missionDate},
        {Arrow::left, Line::missionDate, Line::birthDate},
        {Arrow::right, Line::recovery, Line::result},
        {Arrow::left, Line::result, Line::missions},
        {Arrow::right, Line::decorations, Line::victories},
        {Arrow::right, Line::missionSelector, Line::target},
        {Arrow::left, Line::firstName, Line::positionSelector},
    };
    for (const MoveCase& c : cases) {
        EXPECT_EQ(moved(c.arrow, c.from), c.to)
            << "arrow " << static_cast<int>(c.arrow) << " from line " << lineNumber(c.from);
    }
}

TEST(Navigation, DownWalksEveryArrowLineInOrderAndUpWalksBack) {
    Line line = firstArrowLine;
    // The counter bounds the walk. If a line led back to itself or to an earlier one, the first
    // assertion would stop the test before lineCount steps instead of looping forever.
    for (int visited = 1; line != lastArrowLine; ++visited) {
        ASSERT_LT(visited, static_cast<int>(lineCount)) << "Down must reach the last line";
        // An assertion that stops the test, because the walk goes on from this line and later
        // checks would mean nothing on a line outside the arrow range.
        ASSERT_TRUE(isArrowLine(lineBelow(line)));
        EXPECT_EQ(lineNumber(lineBelow(line)), lineNumber(line) + 1);
        EXPECT_EQ(lineAbove(lineBelow(line)), line);
        line = lineBelow(line);
    }
    EXPECT_EQ(lineBelow(lastArrowLine), lastArrowLine);
    EXPECT_EQ(lineAbove(firstArrowLine), firstArrowLine);
}

struct SelectorCase {
    // Shown when the case fails, since the numbers alone do not tell which rule was being tried.
    const char* label;
    int selected;
    int missionsCompleted;
    int step;
    int expected;
};

TEST(Navigation, MissionSelectorStaysOnAnEntryOfTheLog) {
    // The range is 1 to the number of completed missions, held between 1 and 25. With 30
    // completed, plus from 25 therefore gives 1 and minus from 1 gives 25. With 0 or -4 completed
    // the range is 1 to 1, so both keys stay on 1. A selector of 0 counts as unset and enters the
    // range at the end the step comes from.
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
    // Twenty presses make exactly one round. A range of 19 would end on 2 and one of 21 would end
    // on 21, so this pins the length as well as the wrap.
    int position = 1;
    for (int press = 0; press < 20; ++press) {
        position = nextPosition(position, 1);
    }
    EXPECT_EQ(position, 1);
}

// The handlers on a screen: where the star stands and what Tab chose.
class NavigationScreen : public ::testing::Test {
  protected:
    // The handlers are called directly, without the key loop, so the state they start from is set
    // here: a valid line, the first display marked as done and the labels drawn.
    NavigationScreen() {
        ctx.shell.currentLine = Line::playerName;
        ctx.shell.firstDisplayDone = true;
        drawLabels(ctx.screen, false);
    }

    std::string starAt(int row, int column) { return cellsAt(ctx.screen, row, column, 1); }
    std::string hintLine() { return cellsAt(ctx.screen, decorationHintRow, 2, 24); }

    // Must stay declared before ctx, because members are initialised in this order and ctx refers
    // into the harness.
    testing::ProgramHarness program;
    Context& ctx = program.ctx;
};

TEST_F(NavigationScreen, TabOnTheBirthDateVisitsItsThreePartsAndDownResets) {
    ctx.shell.currentLine = Line::birthDate;
    // The first part stands at column 27, so the first Tab goes to 31, the second to 35 and the
    // third wraps back to 27.
    const int columns[] = {31, 35, 27};
    for (const int column : columns) {
        nextField(ctx);
        EXPECT_EQ(starAt(14, column), "*") << "column " << column;
        EXPECT_EQ(ctx.shell.currentLine, Line::birthDate);
    }
    // Three Tabs have brought the choice back to the first part. One more makes it differ from 0,
    // so that the reset by the move down can be seen.
    nextField(ctx);
    moveDown(ctx);
    EXPECT_EQ(ctx.editing.birthField, 0);
    EXPECT_EQ(starAt(15, 27), "*");
    EXPECT_EQ(starAt(14, 31), " ");
}

TEST_F(NavigationScreen, RightThenLeftKeepsTheTabChoice) {
    ctx.shell.currentLine = Line::birthDate;
    nextField(ctx);
    moveRight(ctx);
    EXPECT_EQ(ctx.shell.currentLine, Line::missionDate);
    moveLeft(ctx);
    EXPECT_EQ(ctx.shell.currentLine, Line::birthDate);
    // The choice and the star part here: the field is still 1, whose column is 31, while the star
    // is drawn at 27. The choice cannot be read back from the screen.
    EXPECT_EQ(ctx.editing.birthField, 1) << "the jumps keep the choice";
    EXPECT_EQ(starAt(14, 27), "*") << "the star stands on the line's first position";
    moveLeft(ctx);  // no partner on the left: as Up, which resets
    EXPECT_EQ(ctx.shell.currentLine, Line::surname);
    EXPECT_EQ(ctx.editing.birthField, 0);
}

TEST_F(NavigationScreen, TabOnTheDecorationsNamesTheMedalsInTurnAndMovingOffWipesTheHint) {
    ctx.shell.currentLine = Line::decorations;
    EXPECT_EQ(hintLine(), std::string(24, ' ')) << "empty before the first Tab";
    for (int press = 1; press <= 7; ++press) {
        nextField(ctx);
        // The first Tab already names medal 1, because the choice advances before the hint is
        // drawn. Medal 0 comes up only at the seventh press, where 7 % 7 is 0.
        EXPECT_EQ(hintLine(), medalHints[static_cast<std::size_t>(press % 7)]) << press;
    }
    EXPECT_EQ(hintLine(), "Purple heart  +/-       ");
    moveUp(ctx);
    EXPECT_EQ(hintLine(), std::string(24, ' '));
}

TEST_F(NavigationScreen, TabElsewhereChangesNothing) {
    ctx.shell.currentLine = Line::rank;
    drawStar(ctx.screen, Line::rank);
    // A copy of the page, so that any cell written by the Tab shows up as a difference.
    const std::vector<std::uint8_t> before = ctx.screen.page();
    nextField(ctx);
    EXPECT_EQ(ctx.screen.page(), before);
    EXPECT_EQ(ctx.editing.birthField, 0);
    EXPECT_EQ(ctx.editing.faceCapField, 0);
    EXPECT_EQ(ctx.editing.selectedMedal, 0);
}

}  // namespace
}  // namespace crewdesk
