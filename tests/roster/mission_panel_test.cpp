/*
 * Checks what the mission panel writes for target, date, result and victories, including the
 * blanks that pad them. The fixture first fills both target rows, so a draw that skips a cell
 * there leaves an x behind.
 */
#include "roster/mission_panel.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "roster/layout.h"
#include "support/printing.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::cellsAt;

class MissionPanelTest : public ::testing::Test {
  protected:
    MissionPanelTest() {
        drawLabels(screen, false);
        // Something to cover on the two target rows.
        screen.setCursor(12, 52);
        screen.printText(std::string(28, 'x'), false);
        screen.setCursor(13, 52);
        screen.printText(std::string(27, 'x'), false);
    }

    std::string cells(int row, int column, int count) {
        return cellsAt(screen, row, column, count);
    }

    Screen screen;
    MissionRecord mission;
};

TEST_F(MissionPanelTest, ShortTargetLeavesTheSecondRowBlank) {
    mission.date = 0;
    mission.result = 1;
    mission.victories = 3;
    drawMissionPanel(screen, mission);
    EXPECT_EQ(cells(12, 52, 28), "Aachen - Army depot" + std::string(9, ' '));
    EXPECT_EQ(cells(13, 52, 27), std::string(27, ' '));
    // The left margins expected in these tests fit (27 - length) / 2 rounded down: 6 for this
    // date's 15 characters, 8 for the result's 11.
    EXPECT_EQ(cells(15, 52, 28), std::string(6, ' ') + "November 01, 43" + std::string(7, ' '));
    EXPECT_EQ(cells(18, 52, 28), std::string(8, ' ') + "Nearly miss" + std::string(9, ' '));
    EXPECT_EQ(cells(21, 60, 6), "   3  ");
    EXPECT_EQ(screen.colour(), 8);
}

TEST_F(MissionPanelTest, LongTargetBreaksBetweenWords) {
    mission.target = 6;
    mission.date = 555;
    mission.victories = -3;
    drawMissionPanel(screen, mission);
    // With "production" the row would need 30 characters for its 28 cells, so the word moves down
    // whole.
    EXPECT_EQ(cells(12, 52, 28), "Aschaffenburg - Oil         ");
    EXPECT_EQ(cells(13, 52, 27), "production plant" + std::string(11, ' '));
    // Day 0 is November 01, 43; 366 days, leap day included, reach November 01, 44, and 189 more
    // May 09, 45.
    EXPECT_EQ(cells(15, 52, 28), std::string(8, ' ') + "May 09, 45" + std::string(10, ' '));
    // The sign takes column 62, so the digit stays in column 63.
    EXPECT_EQ(cells(21, 62, 3), "-3 ");
    EXPECT_EQ(testing::rowColours(screen, 12).substr(51, 13), "fffffffffffff");
}

TEST_F(MissionPanelTest, DateOutsideTheCalendarStopsAfterTheTarget) {
    mission.date = 600;
    // Not 0, so column 63 would show a 3 if drawing went on past the date.
    mission.victories = 3;
    EXPECT_THROW(drawMissionPanel(screen, mission), InternalError);
    EXPECT_EQ(cells(12, 52, 6), "Aachen");
    EXPECT_EQ(cells(21, 62, 3), "   ") << "the victories are not written";
}

}  // namespace
}  // namespace crewdesk
