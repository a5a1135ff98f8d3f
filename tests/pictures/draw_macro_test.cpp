/*
 * Runs short drawing texts through a DrawMacro on a blank page and reads the outcome from single
 * pixels, from the number of pixels in one colour and from the pen's position and angle. The macro
 * works on the fixture's screen, and the pen's position and colour carry over from one run to the
 * next, so a test places the pen before its first text. The malformed texts at the end use the
 * same fixture and measure how far a text gets before the error is raised.
 */
#include "pictures/draw_macro.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "core/errors.h"

namespace crewdesk {
namespace {

class DrawMacroTest : public ::testing::Test {
  protected:
    Screen screen;
    // Must stay below screen: members are initialised in the order of their declaration, and the
    // macro is built from the screen.
    DrawMacro macro{screen};

    std::ptrdiff_t count(int attribute) const {
        return std::count(screen.page().begin(), screen.page().end(), attribute);
    }
};

TEST_F(DrawMacroTest, NoUpdatePrefixDrawsAndReturns) {
    macro.placePen(50, 50);
    macro.run("c4nu2");
    EXPECT_EQ(screen.pixel(50, 48), 4);
    EXPECT_EQ(screen.pixel(50, 49), 4);
    EXPECT_EQ(screen.pixel(50, 50), 4);
    EXPECT_EQ(screen.pen().x, 50);
    EXPECT_EQ(screen.pen().y, 50);
    // A move of 2 paints three pixels, y 50, 49 and 48, because both end points are drawn.
    EXPECT_EQ(count(4), 3);
}

TEST_F(DrawMacroTest, PlacePenPaintsNothing) {
    screen.setColour(9);
    macro.placePen(30, 30);
    EXPECT_EQ(count(9), 0);
    // Shows that colour 9 was really in force, so the zero count above means that nothing was
    // painted, not that another colour was used.
    screen.plotPoint(31, 31);
    EXPECT_EQ(screen.pixel(31, 31), 9) << "plotPoint paints in the text colour";
}

TEST_F(DrawMacroTest, BlankMoveThenFillInsideAnOutline) {
    // A 10x10 square of colour 14, drawn from its top-left corner.
    macro.placePen(100, 100);
    macro.run("c14r10d10l10u10");
    // The pen now stands on the middle of the top edge. A fill needs a start inside the outline,
    // which the blank move down to y 102 provides.
    macro.placePen(105, 100);
    macro.run("bd2p5,14");
    EXPECT_EQ(screen.pen().y, 102) << "the blank move only moves the pen";
    EXPECT_EQ(screen.pixel(105, 101), 5) << "the blank move drew nothing";
    EXPECT_EQ(screen.pixel(100, 102), 14) << "the outline is kept";
    EXPECT_EQ(screen.pixel(105, 105), 5);
    // The outline runs from 100 to 110 both ways, which leaves 101 to 109, nine pixels, inside.
    EXPECT_EQ(count(5), 9 * 9);
}

TEST_F(DrawMacroTest, FillInTheBorderColourStopsAtTheOutline) {
    macro.placePen(200, 200);
    macro.run("c5r6u6l6d6");  // a square above and right of the pen
    const std::ptrdiff_t outline = count(5);
    // The diagonal move goes from the corner (200, 200) to (202, 198), inside the square. Fill and
    // border share colour 5, so the outline is counted beforehand and the 5 by 5 interior is what
    // the fill adds.
    macro.run("be2p5,5");
    EXPECT_EQ(count(5), outline + 5 * 5);
    EXPECT_EQ(screen.pixel(199, 197), 0);
}

TEST_F(DrawMacroTest, TurnAngleRotatesCounterClockwise) {
    macro.placePen(300, 300);
    macro.run("ta90r10ta0");
    EXPECT_EQ(screen.pen().x, 300);
    // y grows downwards on the page, so going up 10 means 290.
    EXPECT_EQ(screen.pen().y, 290) << "r under 90 goes up";
    macro.placePen(300, 300);
    macro.run("ta270r10ta0");
    EXPECT_EQ(screen.pen().y, 310) << "r under 270 goes down";
    macro.run("r3");
    EXPECT_EQ(screen.pen().x, 303) << "after ta0 moves are straight again";
}

TEST_F(DrawMacroTest, TurnedStrokeDrawsSkipsAndDrawsAlongOneLine) {
    macro.placePen(400, 100);
    // The stroke is 8 + 4 + 8 = 20 long. 20 * cos 18 is about 19.0 and 20 * sin 18 about 6.2,
    // which puts its end 19 down and 6 to the left.
    macro.run("c14ta342d8bd4d8ta0");
    // Straight down turned 18 degrees clockwise: down and a little to the left.
    EXPECT_EQ(screen.pen().y, 100 + 19);
    EXPECT_EQ(screen.pen().x, 400 - 6);
    EXPECT_EQ(screen.pen().turnAngle, 0);
    EXPECT_EQ(screen.pixel(400, 100), 14);
    EXPECT_EQ(screen.pixel(394, 119), 14);
    // The skipped middle: around 10 pixels down the line nothing is drawn.
    EXPECT_EQ(screen.pixel(397, 110), 0);
}

TEST_F(DrawMacroTest, FiveStarStrokesCloseOnTheirStartPixel) {
    for (const int base : {342, 306}) {
        // Placed once for each base angle, so the five strokes chain together and their rounding
        // errors would add up at the end.
        macro.placePen(320, 240);
        for (int stroke = 0; stroke < 5; ++stroke) {
            const int angle = (144 * stroke + base) % 360;
            macro.run("c14ta" + std::to_string(angle) + "d8bd4d8ta0");
        }
        EXPECT_EQ(screen.pen().x, 320) << "base " << base;
        EXPECT_EQ(screen.pen().y, 240) << "base " << base;
    }
}

TEST_F(DrawMacroTest, PenColourCarriesOverToTheNextText) {
    macro.placePen(10, 10);
    macro.run("c14r2");
    // No colour command here: the line takes the 14 set by the run before, starting from (12, 10)
    // where that run left the pen.
    macro.run("d2");
    EXPECT_EQ(screen.pixel(12, 12), 14);
    macro.run("C3R2");
    EXPECT_EQ(screen.pixel(14, 12), 3) << "commands in upper case";
}

struct MalformedCase {
    const char* text;
    int pixelsDrawnBefore;  // colour-9 pixels the valid prefix draws
    // GoogleTest finds this by argument-dependent lookup and prints the text for a failing case;
    // the quotes make a blank visible.
    friend void PrintTo(const MalformedCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class MalformedText : public DrawMacroTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedText, RaisesAfterCarryingOutWhatCameBefore) {
    macro.placePen(50, 50);
    EXPECT_THROW(macro.run(GetParam().text), InternalError);
    // The prefix "c9r4" paints x 50 to 54, five pixels. The exact count also shows that nothing
    // after the bad command was drawn, such as the r2 behind c16.
    EXPECT_EQ(count(9), GetParam().pixelsDrawnBefore);
}

INSTANTIATE_TEST_SUITE_P(DrawMacro, MalformedText,
                         ::testing::Values(MalformedCase{"c9r4x2", 5},     // unknown letter
                                           MalformedCase{"c9r4d", 5},      // missing number
                                           MalformedCase{"c9r4p5;9", 5},   // missing comma
                                           MalformedCase{"c9r4c16r2", 5},  // colour above 15
                                           MalformedCase{"c9r4ta361", 5},  // angle above 360
                                           MalformedCase{"c9r4t90", 5},    // "t" without "a"
                                           MalformedCase{"c9r4 r1", 5}));  // a blank

}  // namespace
}  // namespace crewdesk
