/*
 * Exercises the text and graphics calls of Screen and checks the results in three ways: by reading
 * characters back from cells, by sampling single pixels and by counting a colour over the whole
 * 640 by 480 page. The fixture gives each test its own Screen, so a test draws all it needs
 * itself. Text positions are rows and columns counted from 1, with cells 8 pixels wide and 16
 * high, while graphics calls take pixel coordinates counted from 0. Tests about redrawing call
 * takeChanges first to drop what their setup marked, because each call hands over the changes
 * gathered since the one before.
 */
#include "core/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "core/font.h"
#include "platform/headless/page_export.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

class ScreenTest : public ::testing::Test {
  protected:
    Screen screen;

    std::string cells(int r, int column, int count) {
        return testing::cellsAt(screen, r, column, count);
    }
    // Blank means that all 128 pixels of the cell have colour 0. Row 3, column 10 covers x 72 to
    // 79 and y 32 to 47.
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
    // With colour 5 behind the text, a character drawn without its background would leave 5s in
    // the cell, and the blank check below would fail.
    screen.fillRectangle(0, 0, 639, 479, 5);
    screen.setCursor(3, 10);
    screen.setColour(7);
    screen.printText("*", false);
    EXPECT_EQ(cells(3, 10, 1), "*");
    // The colours come as one character per column counted from 0, so index 9 is column 10.
    EXPECT_EQ(testing::rowColours(screen, 3)[9], '7');
    screen.setCursor(3, 10);
    screen.printText(" ", false);
    EXPECT_TRUE(cellIsBlank(3, 10));
    EXPECT_EQ(screen.pixel(8 * 10, 32), 5) << "the neighbour cell is untouched";
}

TEST_F(ScreenTest, CodeZeroDrawsABlankAndAdvances) {
    screen.setCursor(1, 1);
    // The length 3 must be given: built from the literal alone, the string would end at the zero
    // byte and hold just the A.
    screen.printText(std::string("A\0B", 3), false);
    EXPECT_EQ(cells(1, 1, 3), "A B");
    EXPECT_EQ(screen.cursorColumn(), 4);
}

TEST_F(ScreenTest, TextThatWouldPassColumn80StartsOnTheNextRow) {
    const std::string text(76, 'x');
    // Columns 77 to 80 leave room for four characters, so the text of 76 moves down whole instead
    // of being split. It starts in column 1 there, which puts the cursor at 1 + 76 = 77.
    screen.setCursor(28, 77);
    screen.printText(text, false);
    EXPECT_EQ(cells(29, 1, 76), text);
    EXPECT_TRUE(cellIsBlank(28, 77));
    EXPECT_EQ(screen.cursorRow(), 29);
    EXPECT_EQ(screen.cursorColumn(), 77);
}

TEST_F(ScreenTest, LineEndOnRow29ScrollsRowsOneTo29WithTheirPixels) {
    screen.setCursor(1, 1);
    screen.printText("top", false);
    screen.setCursor(2, 1);
    screen.printText("second", false);
    // A scroll moves the picture up by one cell height, so y 40 arrives at 40 - 16 = 24, the line
    // sampled below.
    screen.fillRectangle(100, 40, 103, 41, 9);  // graphics on row 3
    screen.setCursor(30, 1);
    screen.printText("bottom", false);
    screen.setCursor(29, 77);
    screen.printText(std::string(76, 'y'), false);  // starts a new row from row 29
    EXPECT_EQ(cells(1, 1, 6), "second");
    EXPECT_EQ(screen.pixel(100, 24), 9) << "graphics scroll with the text";
    EXPECT_EQ(cells(29, 1, 76), std::string(76, 'y'));
    EXPECT_EQ(cells(30, 1, 6), "bottom") << "row 30 never scrolls";
    EXPECT_EQ(screen.cursorRow(), 29);
}

TEST_F(ScreenTest, LineEndOnRow28MovesToRow29WithoutScrolling) {
    screen.setCursor(1, 1);
    screen.printText("keep", false);
    screen.setCursor(28, 5);
    // The true argument ends the line after the text, which takes the cursor to column 1 of the
    // next row; with false it stays behind the last character.
    screen.printText("end", true);
    EXPECT_EQ(screen.cursorRow(), 29);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(cells(1, 1, 4), "keep");
}

// The expected text lists all cells written, leading and trailing blanks included, so its length
// is also the distance the cursor moves.
struct NumberCase {
    std::string picture;  // empty: printNumber
    int value;
    std::string shown;
    // GoogleTest finds this function by argument-dependent lookup and uses it to show the case in
    // failure messages.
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
    // One cell more than the expected text is read and must be blank, which catches a stray
    // character at the end.
    EXPECT_EQ(cells(5, 10, static_cast<int>(c.shown.size()) + 1), c.shown + " ");
    EXPECT_EQ(screen.cursorColumn(), 10 + static_cast<int>(c.shown.size()));
}

// Without a picture, a number gets a leading blank or minus sign and a trailing blank, so 5 fills
// three cells. A picture aligns the value to the right in as many places as it has # signs, a
// minus sign taking one of them, and copies the characters that follow. A value that is too wide
// is written in full behind a percent sign: -100 needs four places, so ### gives %-100.
INSTANTIATE_TEST_SUITE_P(
    Screen, NumberLayout,
    ::testing::Values(NumberCase{"", 5, " 5 "}, NumberCase{"", 20, " 20 "},
                      NumberCase{"", -3, "-3 "}, NumberCase{"", 0, " 0 "},
                      NumberCase{"##", 7, " 7"}, NumberCase{"##", 99, "99"},
                      NumberCase{"##", 100, "%100"}, NumberCase{"###", -5, " -5"},
                      NumberCase{"###", 7, "  7"}, NumberCase{"##", 123, "%123"},
                      NumberCase{"### %", 85, " 85 %"}, NumberCase{"### %", 100, "100 %"},
                      NumberCase{"###", -100, "%-100"}));

// The 10 fills four cells, blank, 1, 0, blank, and the 9 fills three. Its trailing blank is what
// wipes out the old 0.
TEST_F(ScreenTest, ShorterNumberLeavesOnlyBlanksOfTheLongerOne) {
    screen.setCursor(4, 1);
    screen.printNumber(10, false);
    screen.setCursor(4, 1);
    screen.printNumber(9, false);
    EXPECT_EQ(cells(4, 1, 4), " 9  ");
}

TEST_F(ScreenTest, PaletteChangeRecoloursWhatIsDrawn) {
    screen.fillRectangle(10, 10, 20, 20, 3);
    screen.takeChanges();
    // The page holds colour numbers, not shades, so the pixel keeps its 3 and the change has to be
    // reported by a flag of its own.
    screen.setPaletteEntry(3, 12, 26, 29);
    EXPECT_EQ(screen.palette()[3], (PaletteEntry{12, 26, 29}));
    EXPECT_EQ(screen.pixel(15, 15), 3);
    EXPECT_TRUE(screen.takeChanges().paletteChanged);
    screen.resetPalette();
    EXPECT_EQ(screen.palette(), standardPalette);
    EXPECT_EQ(standardPalette[14], (PaletteEntry{63, 63, 21}));
}

// The window converts and shows only what takeChanges reports, so it must cover every
// pixel changed and, for the common redraws, nothing that stayed as it was.
TEST_F(ScreenTest, ChangesCoverWhatChangedAndNothingWrittenOverItself) {
    struct Expected {
        int x1, y1, x2, y2;
    };
    // No change reads as an inverted rectangle, with left and top beyond the page and right and
    // bottom before it.
    constexpr Expected none{pageWidth, pageHeight, -1, -1};
    auto changes = [&] {
        const PageRectangle taken = screen.takeChanges().bounds();
        return Expected{taken.x1, taken.y1, taken.x2, taken.y2};
    };
    auto same = [](Expected a, Expected b) {
        return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
    };
    changes();
    screen.setCursor(3, 10);
    screen.printText("  ", false);
    EXPECT_TRUE(same(changes(), none)) << "blanks over blanks";
    screen.setCursor(3, 10);
    screen.printText(" *", false);
    // The blank falls on column 10, which is blank already, and the star on column 11, x 80 to 87.
    // A changed character is reported as its whole cell, not by the pixels of its shape.
    EXPECT_TRUE(same(changes(), {80, 32, 87, 47})) << "the star's cell only";
    screen.fillRectangle(100, 200, 300, 250, 0);
    EXPECT_TRUE(same(changes(), none)) << "a fill of the colour already there";
    screen.fillRectangle(100, 200, 300, 250, 4);
    screen.takeChanges();
    screen.fillRectangle(150, 210, 160, 215, 9);
    // The area is already colour 4 except for the hole of 9s, so the new fill changes both a ring
    // outside the old rectangle and the hole. Their common bounds are the fill itself.
    screen.fillRectangle(90, 190, 310, 260, 4);
    EXPECT_TRUE(same(changes(), {90, 190, 310, 260})) << "the ring around and the hole";
    screen.fillRectangle(150, 210, 160, 215, 9);
    screen.takeChanges();
    screen.fillRectangle(100, 200, 300, 250, 4);
    EXPECT_TRUE(same(changes(), {150, 210, 160, 215})) << "only the hole";
    screen.drawLine(100, 200, 300, 200, 4);
    EXPECT_TRUE(same(changes(), none)) << "a line over its own colour";
    screen.drawLine(100, 200, 300, 200, 5);
    EXPECT_TRUE(same(changes(), {100, 200, 300, 200}));
}

TEST_F(ScreenTest, ChangesAreKeptApartByTextRow) {
    screen.takeChanges();
    screen.setCursor(2, 3);
    screen.printText("ab", false);              // row 2: y 16..31
    screen.fillRectangle(600, 30, 610, 40, 4);  // rows 2 and 3
    screen.setCursor(28, 70);
    screen.printText("c", false);  // row 28
    // The text marks x 16 to 31 in row 2, and the part of the rectangle at y 30 and 31 widens that
    // band to x 610. The rest, y 32 to 40, belongs to row 3. A band is one rectangle per row, so
    // it may also cover unchanged pixels between two drawings.
    const ScreenChanges changes = screen.takeChanges();
    std::vector<std::string> bands;
    for (std::size_t row = 0; row < changes.bands.size(); ++row) {
        const PageRectangle& band = changes.bands[row];
        if (!band.empty()) {
            bands.push_back(std::to_string(row + 1) + ": " + std::to_string(band.x1) + "," +
                            std::to_string(band.y1) + " " + std::to_string(band.x2) + "," +
                            std::to_string(band.y2));
        }
    }
    EXPECT_EQ(bands, (std::vector<std::string>{"2: 16,16 610,31", "3: 600,32 610,40",
                                               "28: 552,432 559,447"}));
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
    // From x 5 to x 12 the longer axis covers 8 pixels, counting both ends.
    EXPECT_EQ(std::count(screen.page().begin(), screen.page().end(), 6), 8)
        << "one pixel per step of the major axis";
    // The line ends at x 700, beyond the last column 639, and the part on the page must still be
    // drawn up to the edge.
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
    // The inside runs from 101 to 139 in both directions, 39 pixels each way. The count includes
    // the stray pixel and also shows that nothing leaked past the outline.
    EXPECT_EQ(std::count(screen.page().begin(), screen.page().end(), 14), 39 * 39);
}

// Each fill marks the pixels it reaches with a new generation instead of clearing a
// page-sized map. An area filled once, left alone for as many fills as the counter
// holds and filled again must still be filled whole.
TEST_F(ScreenTest, FillIsWholeHoweverManyFillsCameBetween) {
    // Leaves a frame of colour 5 around an inside of 19 by 9 pixels of colour 0.
    auto box = [](Screen& on, int left) {
        on.fillRectangle(left, 10, left + 20, 20, 5);
        on.fillRectangle(left + 1, 11, left + 19, 19, 0);
    };
    // The counts lie around 255 and 256, where a counter of one byte wraps, and 600 goes round
    // such a counter twice.
    for (const int between : {1, 254, 255, 256, 257, 600}) {
        Screen page;
        box(page, 10);
        box(page, 100);
        page.paint(20, 15, 2, 5);
        for (int fill = 0; fill < between; ++fill) {
            // Switching between 3 and 4 gives each of these fills pixels to change, so none of
            // them runs over its own colour.
            page.paint(110, 15, fill % 2 == 0 ? 3 : 4, 5);
        }
        page.paint(20, 15, 6, 5);
        EXPECT_EQ(std::count(page.page().begin(), page.page().end(), 6), 19 * 9)
            << between << " fills between";
    }
    box(screen, 10);
    screen.paint(20, 15, 7, 5);
    screen.takeChanges();
    screen.paint(20, 15, 7, 5);
    EXPECT_FALSE(screen.takeChanges().pageChanged()) << "a fill over its own colour";
}

TEST_F(ScreenTest, FillStartingOnTheBorderChangesNothing) {
    screen.fillRectangle(0, 0, 639, 479, 5);
    // The starting pixel already has the border colour, so there is no area to fill.
    screen.paint(10, 10, 14, 5);
    EXPECT_EQ(std::count(screen.page().begin(), screen.page().end(), 5), 640 * 480);
}

TEST_F(ScreenTest, FillOfTheWholePageNeedsNoRecursion) {
    // A comb of border columns makes a maze-like region that a recursive fill would
    // need a very deep stack for.
    for (int x = 2; x < 640; x += 4) {
        // Columns at x 2, 10, 18 and so on leave a gap at y 479, and those between them leave one
        // at y 0. The fill has to run down one corridor and up the next across the whole page.
        screen.drawLine(x, x % 8 == 2 ? 0 : 1, x, x % 8 == 2 ? 478 : 479, 1);
    }
    screen.paint(0, 0, 7, 1);
    EXPECT_EQ(std::count(screen.page().begin(), screen.page().end(), 0), 0);
}

TEST_F(ScreenTest, ArcIsRoundAndRunsCounterClockwise) {
    // The angles are in radians and 6.28 falls just short of a full turn, yet the outline has to
    // close, or the paint below would spill out to the corner.
    screen.drawArc(100, 100, 8, 6, 0, 6.28);
    EXPECT_EQ(screen.pixel(108, 100), 6);
    EXPECT_EQ(screen.pixel(92, 100), 6);
    EXPECT_EQ(screen.pixel(100, 92), 6);
    EXPECT_EQ(screen.pixel(100, 108), 6) << "height equals width: square pixels";
    screen.paint(100, 100, 14, 6);
    EXPECT_EQ(screen.pixel(100, 100), 14);
    EXPECT_EQ(screen.pixel(0, 0), 0) << "a whole circle holds the fill";

    screen.clearScreen();
    // Since y grows downwards, up is y 190. A clockwise quarter would end at y 210, which must
    // stay empty.
    screen.drawArc(200, 200, 10, 4, 0, 1.5707963);  // a quarter: right, then up
    EXPECT_EQ(screen.pixel(210, 200), 4);
    EXPECT_EQ(screen.pixel(200, 190), 4);
    EXPECT_EQ(screen.pixel(200, 210), 0);
}

}  // namespace
}  // namespace crewdesk
