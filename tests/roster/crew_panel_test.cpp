/*
 * Draws the crew panel into an in-memory screen and reads back text, colours and pixels. Most
 * tests fill a record by hand and pass it straight to the drawing call with a position and the
 * field to start from; one goes through the program context, where the selector picks the record.
 * Two tests draw twice on the same screen, because what a later partial redraw leaves or erases
 * shows only against the earlier drawing.
 */
#include "roster/crew_panel.h"

#include <gtest/gtest.h>

#include "editing/navigation.h"
#include "roster/layout.h"
#include "support/program_harness.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::cellsAt;
using testing::rowColours;

// GoogleTest builds a new fixture for each test, so no pixels or record values carry over from one
// test to the next.
class CrewPanelTest : public ::testing::Test {
  protected:
    CrewPanelTest() { drawLabels(screen, false); }

    std::string cells(int row, int column, int count) {
        return cellsAt(screen, row, column, count);
    }

    Screen screen;
    CrewRecord shown;
};

TEST_F(CrewPanelTest, ValuesStandFromColumn28InColour15) {
    shown.position = 3;
    shown.firstName = 63;
    shown.surname = 32;
    shown.birthYear = 20;
    shown.birthMonth = 12;
    shown.birthDay = 5;
    shown.face = 17;
    shown.cap = 3;
    shown.rankCode = 2;
    shown.missions = 7;
    shown.condition = 2;
    shown.recovery = 12;
    shown.morale = 0;
    shown.health = 100;
    shown.medical = 45;
    drawCrewPanel(screen, shown, 1, Field::position);
    EXPECT_EQ(cells(11, 28, 22), "Pilot                 ");
    EXPECT_EQ(cells(9, 36, 10), "Appointed ");
    EXPECT_EQ(cells(12, 28, 18), "Walter            ");
    EXPECT_EQ(cells(13, 28, 18), "Maliszewski       ");
    EXPECT_EQ(cells(14, 28, 10), "20/ 12/  5");
    EXPECT_EQ(cells(15, 28, 6), "17/  3");
    EXPECT_EQ(cells(16, 28, 20), "Technical sergeant  ");
    EXPECT_EQ(cells(17, 28, 3), " 7 ");
    EXPECT_EQ(cells(18, 28, 20), "Prisoner of war     ");
    EXPECT_EQ(cells(19, 28, 4), " 12 ");
    EXPECT_EQ(cells(20, 28, 5), "  0 %");
    EXPECT_EQ(cells(21, 28, 5), "100 %");
    EXPECT_EQ(cells(22, 28, 5), " 45 %");
    EXPECT_EQ(cells(23, 28, 5), "  0 %");
    EXPECT_EQ(rowColours(screen, 12).substr(27, 6), "ffffff");
    // Rows and columns count from 1 but the string from 0, so index 27 is column 28. Blank cells
    // read as dots: "20/ 12/  5" gives fff.fff..f.
    EXPECT_EQ(rowColours(screen, 14).substr(27, 10), "fff.fff..f");
    EXPECT_EQ(screen.colour(), 15);
}

TEST_F(CrewPanelTest, RowNineTellsTheCrewFromTheSubstitutes) {
    // Both ends of each range are tried, so a boundary off by one between 10 and 11 fails. The
    // record stays the same, which leaves the position argument alone to decide the caption.
    const std::pair<int, const char*> cases[] = {
        {1, "Appointed "}, {10, "Appointed "}, {11, "Substitute"}, {20, "Substitute"}};
    for (const auto& [position, text] : cases) {
        drawCrewPanel(screen, shown, position, Field::position);
        EXPECT_EQ(cells(9, 36, 10), text) << "position " << position;
    }
}

// The editing side chooses the record: the one at the position selector, and member 1
// while a first display cut short left the selector at 0.
TEST(CrewPanelOfTheSelector, ShowsTheMemberOfTheSelectedPosition) {
    testing::ProgramHarness program;
    Context& ctx = program.ctx;
    drawLabels(ctx.screen, false);
    ctx.game.crew[0].firstName = 0;
    ctx.game.crew[11].firstName = 2;
    // The selector counts from 1 and the array from 0, so 12 means crew[11].
    ctx.editing.selectedPosition = 12;
    redrawCrewPanel(ctx, Field::position);
    EXPECT_EQ(cellsAt(ctx.screen, 12, 28, 6), "Arnold");
    EXPECT_EQ(cellsAt(ctx.screen, 9, 36, 10), "Substitute");
    ctx.editing.selectedPosition = 0;
    redrawCrewPanel(ctx, Field::position);
    EXPECT_EQ(cellsAt(ctx.screen, 12, 28, 3), "Abe") << "member 1's first name";
    EXPECT_EQ(cellsAt(ctx.screen, 9, 36, 10), "Appointed ");
}

TEST_F(CrewPanelTest, RedrawFromRecoveryLeavesTheRowsAboveAlone) {
    shown.missions = 5;
    shown.condition = 1;
    shown.recovery = 3;
    shown.morale = 50;
    shown.decorations = 1;
    drawCrewPanel(screen, shown, 1, Field::position);
    const std::vector<std::uint8_t> before = screen.page();
    // Fields on both sides of the starting step change: missions goes from 5 to 6 but row 17 must
    // still read 5, while recovery going from 3 to 4 must show on row 19.
    shown.firstName = 10;
    shown.missions = 6;
    shown.condition = 0;
    shown.decorations = 0;
    shown.recovery = 4;
    shown.morale = 51;
    drawCrewPanel(screen, shown, 1, Field::recovery);
    EXPECT_EQ(cells(12, 28, 3), "Abe");
    EXPECT_EQ(cells(17, 28, 3), " 5 ");
    EXPECT_EQ(cells(18, 28, 7), "Wounded");
    EXPECT_EQ(cells(19, 28, 3), " 4 ");
    EXPECT_EQ(cells(20, 28, 5), " 51 %");
    // Everything but rows 19 to 26 from column 28 is as it was: the medal stays.
    for (int y = 0; y < pageHeight; ++y) {
        for (int x = 0; x < pageWidth; ++x) {
            // Cells are 8 by 16 pixels, so row 19 starts at y = 288, row 26 ends before y = 416,
            // and column 28 starts at x = 216.
            const bool redrawn = y >= 18 * 16 && y < 26 * 16 && x >= 27 * 8;
            if (!redrawn) {
                ASSERT_EQ(screen.pixel(x, y), before[static_cast<std::size_t>(y * 640 + x)])
                    << x << "," << y;
            }
        }
    }
}

TEST_F(CrewPanelTest, DecorationsAreRedrawnFromTheirStep) {
    shown.decorations = 2;
    drawCrewPanel(screen, shown, 1, Field::decorations);
    // This pixel lies in row 27, just below the band that the redraw from recovery may touch. It
    // must be lit here, or finding it dark after the second drawing would prove nothing.
    EXPECT_NE(screen.pixel(225, 419), 0) << "a medal in the first slot";
    shown.decorations = 0;
    drawCrewPanel(screen, shown, 1, Field::decorations);
    EXPECT_EQ(screen.pixel(225, 419), 0) << "a removed medal goes";
}

}  // namespace
}  // namespace crewdesk
