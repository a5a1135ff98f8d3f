#include "roster/mission_panel.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/headless/headless_platform.h"
#include "platform/memory_files.h"
#include "roster/layout.h"
#include "support/printing.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::cellsAt;

class MissionPanelTest : public ::testing::Test {
  protected:
    MissionPanelTest() {
        ctx.shell.firstDisplayDone = true;
        ctx.shell.currentLine = Line::result;
        ctx.editing.selectedMission = 1;
        drawLabels(ctx.screen, false);
        // Something to cover on the two target rows.
        ctx.screen.setCursor(12, 52);
        ctx.screen.printText(std::string(28, 'x'), false);
        ctx.screen.setCursor(13, 52);
        ctx.screen.printText(std::string(27, 'x'), false);
    }

    MissionRecord& mission(int number) {
        return ctx.game.missionLog[static_cast<std::size_t>(number - 1)];
    }
    std::string cells(int row, int column, int count) {
        return cellsAt(ctx.screen, row, column, count);
    }

    HeadlessPlatform platform;
    MemoryFiles files;
    Context ctx{platform, files};
};

TEST_F(MissionPanelTest, ShortTargetLeavesTheSecondRowBlank) {
    mission(1).date = 0;
    mission(1).result = 1;
    mission(1).victories = 3;
    drawMissionPanel(ctx);
    EXPECT_EQ(cells(12, 52, 28), "Aachen - Army depot" + std::string(9, ' '));
    EXPECT_EQ(cells(13, 52, 27), std::string(27, ' '));
    EXPECT_EQ(cells(15, 52, 28), std::string(6, ' ') + "November 01, 43" + std::string(7, ' '));
    EXPECT_EQ(cells(18, 52, 28), std::string(8, ' ') + "Nearly miss" + std::string(9, ' '));
    EXPECT_EQ(cells(21, 60, 6), "   3  ");
    EXPECT_EQ(ctx.screen.colour(), 8);
    EXPECT_EQ(ctx.shell.currentLine, Line::result) << "after the first display the line stays";
}

TEST_F(MissionPanelTest, LongTargetBreaksBetweenWords) {
    ctx.editing.selectedMission = 4;
    mission(4).target = 6;
    mission(4).date = 555;
    mission(4).victories = -3;
    drawMissionPanel(ctx);
    EXPECT_EQ(cells(12, 52, 28), "Aschaffenburg - Oil         ");
    EXPECT_EQ(cells(13, 52, 27), "production plant" + std::string(11, ' '));
    EXPECT_EQ(cells(15, 52, 28), std::string(8, ' ') + "May 09, 45" + std::string(10, ' '));
    EXPECT_EQ(cells(21, 62, 3), "-3 ");
    EXPECT_EQ(testing::rowColours(ctx.screen, 12).substr(51, 13), "fffffffffffff");
}

TEST_F(MissionPanelTest, FirstDisplayPutsTheStarOnLineOne) {
    ctx.shell.firstDisplayDone = false;
    drawStar(ctx.screen, Line::missionSelector);
    drawMissionPanel(ctx);
    EXPECT_EQ(ctx.shell.currentLine, Line::playerName);
    EXPECT_EQ(cells(3, 21, 1), "*");
    EXPECT_EQ(testing::rowColours(ctx.screen, 3).substr(20, 1), "7");
    EXPECT_EQ(cells(9, 71, 1), " ") << "the other stars are cleared";
}

TEST_F(MissionPanelTest, DateOutsideTheCalendarStopsAfterTheTarget) {
    mission(1).date = 600;
    mission(1).victories = 3;
    EXPECT_THROW(drawMissionPanel(ctx), InternalError);
    EXPECT_EQ(cells(12, 52, 6), "Aachen");
    EXPECT_EQ(cells(21, 62, 3), "   ") << "the victories are not written";
}

}  // namespace
}  // namespace crewdesk
