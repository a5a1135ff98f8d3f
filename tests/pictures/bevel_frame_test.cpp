#include "pictures/bevel_frame.h"

#include <gtest/gtest.h>

namespace crewdesk {
namespace {

class BevelFrameTest : public ::testing::Test {
  protected:
    Screen screen;
};

TEST_F(BevelFrameTest, HeaderPanelCornersTakeTheLastSideDrawn) {
    drawBevelFrame(screen, 2, 5, 632, 110, 10, 13, 2);
    EXPECT_EQ(screen.pixel(2, 5), 13) << "ring 0's left colour at the top-left corner";
    EXPECT_EQ(screen.pixel(2, 6), 11) << "ring 1's top overdraws ring 0's left side";
    EXPECT_EQ(screen.pixel(300, 5), 10);    // ring 0 top climbs from 10
    EXPECT_EQ(screen.pixel(635, 5), 10);    // top-right: the right colour
    EXPECT_EQ(screen.pixel(635, 60), 10);   // style 2: right climbs too
    EXPECT_EQ(screen.pixel(635, 115), 13);  // bottom-right: the bottom colour
    EXPECT_EQ(screen.pixel(300, 115), 13);  // bottom falls from 13
    EXPECT_EQ(screen.pixel(300, 8), 13);    // ring 3 top
    EXPECT_EQ(screen.pixel(300, 112), 10);  // ring 3 bottom
    EXPECT_EQ(screen.pixel(300, 9), 0);     // inside the rings
    EXPECT_EQ(screen.pen().x, 5);
    EXPECT_EQ(screen.pen().y, 9);
}

TEST_F(BevelFrameTest, TitleBorderHasTenRings) {
    drawBevelFrame(screen, 3, 3, 632, 472, 1, 10, 1);
    EXPECT_EQ(screen.pixel(3, 3), 1);       // outer top-left: left side, climbing
    EXPECT_EQ(screen.pixel(636, 3), 10);    // outer top-right: right side, falling
    EXPECT_EQ(screen.pixel(636, 475), 10);  // outer bottom-right
    EXPECT_EQ(screen.pixel(3, 475), 1);     // outer bottom-left: left side
    EXPECT_EQ(screen.pixel(12, 12), 10);    // innermost ring's top-left
    EXPECT_EQ(screen.pixel(627, 466), 1);   // innermost ring's bottom-right
    EXPECT_EQ(screen.pixel(13, 13), 0);
    EXPECT_EQ(screen.pixel(2, 3), 0);
    EXPECT_EQ(screen.pixel(637, 475), 0);
}

TEST_F(BevelFrameTest, OneColourRampDrawsOneRing) {
    drawBevelFrame(screen, 10, 10, 20, 10, 4, 4, 5);
    EXPECT_EQ(std::count(screen.page().begin(), screen.page().end(), 4), 2 * 22 + 2 * 9);
    EXPECT_EQ(screen.pixel(11, 11), 0);
}

TEST_F(BevelFrameTest, UnknownStyleErasesTheRingPixels) {
    screen.fillRectangle(0, 0, 639, 479, 7);
    drawBevelFrame(screen, 10, 10, 20, 10, 10, 11, 9);
    EXPECT_EQ(screen.pixel(10, 10), 0);
    EXPECT_EQ(screen.pixel(11, 12), 0);
    EXPECT_EQ(screen.pixel(12, 12), 7);
}

}  // namespace
}  // namespace crewdesk
