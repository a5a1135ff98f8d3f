/*
 * Drives Screen on a headless platform and reads the result back from the page's pixels, the
 * cursor and the palette. Text tests set the cursor, print, and then read cells, with rows and
 * columns counted from 1; graphics tests address pixels counted from 0 on a page of 640 by 480.
 * The two meet in one page, so scrolling and clearing affect drawings as well as text. Each test
 * gets a fresh platform and screen from the fixture.
 */
#include "shell/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/headless/page_export.h"
#include "shell/font.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

class ScreenTest : public ::testing::Test {
  protected:
    // Must stay above screen, which is constructed with it: members are built in order of
    // declaration and destroyed in reverse.
    HeadlessPlatform platform;
    Screen screen{platform};

    std::string cells(int r, int column, int count) {
        return testing::cellsAt(screen, r, column, count);
    }
    // A cell is 8 pixels wide and 16 high. Row 3, column 10 covers x 72 to 79 and y 32 to 47.
    // Blank means colour 0 throughout, whatever was drawn there before.
    bool cellIsBlank(int r, int column) {
        for (int dy = 0; dy < 16; ++dy) {
            for (int dx = 0; dx < 8; ++dx) {
                if (screen.pixel((column - 1) * 8 + dx, (r - 1) * 16 + dy) != 0) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(ScreenTest, CharacterIsOpaqueAndBlankRestoresTheCell) {
    // The page is filled with colour 5 first, so a blank that left the old pixels standing would
    // be noticed.
    screen.fillRectangle(0, 0, 639, 479, 5);
    screen.setCursor(3, 10);
    screen.setColour(7);
    screen.printText("*", false);
    EXPECT_EQ(cells(3, 10, 1), "*");
    // The row's colours are indexed from 0, so column 10 is at index 9.
    EXPECT_EQ(testing::rowColours(screen, 3)[9], '7');
    screen.setCursor(3, 10);
    screen.printText(" ", false);
    EXPECT_TRUE(cellIsBlank(3, 10));
    EXPECT_EQ(screen.pixel(8 * 10, 32), 5) << "the neighbour cell is untouched";
}

TEST_F(ScreenTest, CodeZeroDrawsABlankAndAdvances) {
    screen.setCursor(1, 1);
    // The explicit length of 3 keeps the zero byte; without it the string would end after "A".
    screen.printText(std::string("A\0B", 3), false);
    EXPECT_EQ(cells(1, 1, 3), "A B");
    EXPECT_EQ(screen.cursorColumn(), 4);
}

// From column 77 the 76 characters would run to column 152, so the whole text moves to row 29
// instead of being split. It fills columns 1 to 76 there and leaves the cursor at 77.
TEST_F(ScreenTest, TextThatWouldPassColumn80StartsOnTheNextRow) {
    const std::string text(76, 'x');
    screen.setCursor(28, 77);
    screen.printText(text, false);
    EXPECT_EQ(cells(29, 1, 76), text);
    EXPECT_TRUE(cellIsBlank(28, 77));
    EXPECT_EQ(screen.cursorRow(), 29);
    EXPECT_EQ(screen.cursorColumn(), 77);
}

// The text does not fit after column 77 of row 29, and the line end this forces scrolls rows 1 to
// 29 up by one instead of moving on to row 30.
TEST_F(ScreenTest, LineEndOnRow29ScrollsRowsOneTo29WithTheirPixels) {
    screen.setCursor(1, 1);
    screen.printText("top", false);
    screen.setCursor(2, 1);
    screen.printText("second", false);
    screen.fillRectangle(100, 40, 103, 41, 9);  // graphics on row 3
    screen.setCursor(30, 1);
    screen.printText("bottom", false);
    screen.setCursor(29, 77);
    screen.printText(std::string(76, 'y'), false);  // starts a new row from row 29
    EXPECT_EQ(cells(1, 1, 6), "second");
    // One row is 16 pixels, so the mark drawn at y 40 is now at y 24.
    EXPECT_EQ(screen.pixel(100, 24), 9) << "graphics scroll with the text";
    EXPECT_EQ(cells(29, 1, 76), std::string(76, 'y'));
    EXPECT_EQ(cells(30, 1, 6), "bottom") << "row 30 never scrolls";
    EXPECT_EQ(screen.cursorRow(), 29);
}

TEST_F(ScreenTest, LineEndOnRow28MovesToRow29WithoutScrolling) {
    screen.setCursor(1, 1);
    screen.printText("keep", false);
    screen.setCursor(28, 5);
    // The true asks for a line end after the text, which puts the cursor in column 1 of the next
    // row.
    screen.printText("end", true);
    EXPECT_EQ(screen.cursorRow(), 29);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(cells(1, 1, 4), "keep");
}

struct NumberCase {
    std::string picture;  // empty: printNumber
    int value;
    std::string shown;
    // GoogleTest finds this through the argument's type and uses it to show the parameter in its
    // output.
    friend void PrintTo(const NumberCase& c, std::ostream* out) {
        *out << '"' << c.picture << "\" " << c.value;
    }
};

class NumberLayout : public ScreenTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberLayout, WritesTheCellsGiven) {
    const NumberCase& c = GetParam();
    screen.setCursor(5, 10);
    if (c.picture.empty()) {
        screen.printNumber(c.value, false);
    } else {
        screen.printPicture(c.picture, c.value, false);
    }
    // Reads one cell more than expected and wants it blank, so a number that writes too far is
    // caught.
    EXPECT_EQ(cells(5, 10, static_cast<int>(c.shown.size()) + 1), c.shown + " ");
    EXPECT_EQ(screen.cursorColumn(), 10 + static_cast<int>(c.shown.size()));
}

// Without a picture, a number has a leading blank or minus and a trailing blank. With one, it is
// set to the right in as many cells as there are marks, and the minus takes a cell: -5 in "###"
// gives " -5". A number that does not fit is written in full after a percent sign, so 100 in "##"
// gives "%100".
INSTANTIATE_TEST_SUITE_P(
    Screen, NumberLayout,
    ::testing::Values(NumberCase{"", 5, " 5 "}, NumberCase{"", 20, " 20 "},
                      NumberCase{"", -3, "-3 "}, NumberCase{"", 0, " 0 "},
                      NumberCase{"##", 7, " 7"}, NumberCase{"##", 99, "99"},
                      NumberCase{"##", 100, "%100"}, NumberCase{"###", -5, " -5"},
                      NumberCase{"###", 7, "  7"}, NumberCase{"##", 123, "%123"},
                      NumberCase{"### %", 85, " 85 %"}, NumberCase{"### %", 100, "100 %"},
                      NumberCase{"###", -100, "%-100"}));

// " 10 " covers four cells and " 9 " only three; the trailing blank of the second wipes the 0 in
// column 3.
TEST_F(ScreenTest, ShorterNumberLeavesOnlyBlanksOfTheLongerOne) {
    screen.setCursor(4, 1);
    screen.printNumber(10, false);
    screen.setCursor(4, 1);
    screen.printNumber(9, false);
    EXPECT_EQ(cells(4, 1, 4), " 9  ");
}

TEST_F(ScreenTest, PaletteChangeRecoloursWhatIsDrawn) {
    screen.fillRectangle(10, 10, 20, 20, 3);
    // Discards the changes reported so far, so the check below sees only what the palette call
    // caused.
    screen.takeChanges();
    screen.setPaletteEntry(3, 12, 26, 29);
    EXPECT_EQ(screen.palette()[3], (PaletteEntry{12, 26, 29}));
    // The page holds colour numbers, so the pixel is still 3 although its shade is new.
    EXPECT_EQ(screen.pixel(15, 15), 3);
    EXPECT_TRUE(screen.takeChanges().paletteChanged);
    screen.resetPalette();
    EXPECT_EQ(screen.palette(), standardPalette);
    EXPECT_EQ(standardPalette[14], (PaletteEntry{63, 63, 21}));
}

TEST_F(ScreenTest, ClearScreenBlanksThePageAndHomesTheCursor) {
    screen.fillRectangle(0, 0, 639, 479, 4);
    screen.setCursor(12, 40);
    screen.clearScreen();
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(std::count(screen.page().begin(), screen.page().end(), 0), 640 * 480);
}

TEST_F(ScreenTest, LineIncludesBothEndsAndSkipsPixelsOffThePage) {
    screen.drawLine(5, 5, 12, 9, 6);
    EXPECT_EQ(screen.pixel(5, 5), 6);
    EXPECT_EQ(screen.pixel(12, 9), 6);
    // From x 5 to 12 is seven steps, so eight pixels with both ends counted.
    EXPECT_EQ(std::count(screen.page().begin(), screen.page().end(), 6), 8)
        << "one pixel per step of the major axis";
    screen.drawLine(630, 470, 700, 470, 2);
    EXPECT_EQ(screen.pixel(639, 470), 2);
}

TEST_F(ScreenTest, FillStopsAtTheBorderColourAndLeavesItAlone) {
    // A closed square outline of colour 5 with a stray colour-3 pixel inside.
    screen.drawLine(100, 100, 140, 100, 5);
    screen.drawLine(140, 100, 140, 140, 5);
    screen.drawLine(140, 140, 100, 140, 5);
    screen.drawLine(100, 140, 100, 100, 5);
    screen.fillRectangle(120, 120, 120, 120, 3);
    screen.paint(110, 110, 14, 5);
    EXPECT_EQ(screen.pixel(101, 101), 14);
    EXPECT_EQ(screen.pixel(120, 120), 14) << "pixels of other colours are filled too";
    EXPECT_EQ(screen.pixel(100, 120), 5);
    EXPECT_EQ(screen.pixel(99, 120), 0);
    // The outline runs from 100 to 140, which leaves 101 to 139 inside: 39 pixels each way.
    EXPECT_EQ(std::count(screen.page().begin(), screen.page().end(), 14), 39 * 39);
}

TEST_F(ScreenTest, FillStartingOnTheBorderChangesNothing) {
    screen.fillRectangle(0, 0, 639, 479, 5);
    screen.paint(10, 10, 14, 5);
    EXPECT_EQ(std::count(screen.page().begin(), screen.page().end(), 5), 640 * 480);
}

TEST_F(ScreenTest, FillOfTheWholePageNeedsNoRecursion) {
    // A comb of border columns makes a maze-like region that a recursive fill would
    // need a very deep stack for.
    for (int x = 2; x < 640; x += 4) {
        // Columns 2, 10, 18 and so on leave a gap at the bottom row, and columns 6, 14, 22 and so
        // on leave one at the top, so the fill has to wind up and down through the whole page.
        screen.drawLine(x, x % 8 == 2 ? 0 : 1, x, x % 8 == 2 ? 478 : 479, 1);
    }
    screen.paint(0, 0, 7, 1);
    EXPECT_EQ(std::count(screen.page().begin(), screen.page().end(), 0), 0);
}

TEST_F(ScreenTest, ArcIsRoundAndRunsCounterClockwise) {
    // 6.28 is slightly less than a full turn, but at this radius the ends still meet; the fill
    // below would leak through a gap.
    screen.drawArc(100, 100, 8, 6, 0, 6.28);
    EXPECT_EQ(screen.pixel(108, 100), 6);
    EXPECT_EQ(screen.pixel(92, 100), 6);
    EXPECT_EQ(screen.pixel(100, 92), 6);
    EXPECT_EQ(screen.pixel(100, 108), 6) << "height equals width: square pixels";
    screen.paint(100, 100, 14, 6);
    EXPECT_EQ(screen.pixel(100, 100), 14);
    EXPECT_EQ(screen.pixel(0, 0), 0) << "a whole circle holds the fill";

    screen.clearScreen();
    // Angles start at the right and y grows downwards, so a quarter turn ends above the centre, at
    // y 190.
    screen.drawArc(200, 200, 10, 4, 0, 1.5707963);  // a quarter: right, then up
    EXPECT_EQ(screen.pixel(210, 200), 4);
    EXPECT_EQ(screen.pixel(200, 190), 4);
    EXPECT_EQ(screen.pixel(200, 210), 0);
}

TEST_F(ScreenTest, KeysComeFromThePlatform) {
    // Both keys have code 72 and differ only in kind, so a reader that kept just the code would
    // fail here.
    platform.addKeys({Key::extended(72), Key::character(72)});
    const Key arrow = screen.readKey();
    const Key letter = screen.readKey();
    EXPECT_TRUE(arrow.isExtended(72));
    EXPECT_NE(arrow, letter) << "the up arrow is not the letter H";
    screen.beep(3000, 0.3);
    ASSERT_EQ(platform.tones().size(), 1u);
    EXPECT_EQ(platform.tones()[0].frequencyHz, 3000);
}

}  // namespace
}  // namespace crewdesk
