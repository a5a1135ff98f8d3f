/*
 * Draws the big letters one by one on a blank page, once with a face fill in a second colour and
 * once with a fill in the outline's own colour, and checks that neither fill escapes. Each test
 * counts the outline's pixels before filling and uses that count as the measure for the fill. A
 * gap in an outline would let the colour run over the page, which shows as pixels outside the box
 * of the title's lettering.
 */
#include "pictures/title_lettering.h"

#include <gtest/gtest.h>

#include <string>

#include "pictures/draw_macro.h"

namespace crewdesk {
namespace {

// Each big letter alone on a blank page, at its place in the title.
class BigLetterTest : public ::testing::TestWithParam<BigLetter> {
  protected:
    int originX() const { return letteringX + GetParam().offset; }

    // Pixels of the attribute outside the box the title's letters stand in.
    int outsideLettering(int attribute) const {
        int count = 0;
        for (int y = 0; y < pageHeight; ++y) {
            for (int x = 0; x < pageWidth; ++x) {
                const bool inside = x >= 140 && x <= 502 && y >= 65 && y <= 344;
                count += !inside && screen.pixel(x, y) == attribute ? 1 : 0;
            }
        }
        return count;
    }

    int pixels(int attribute) const {
        return static_cast<int>(std::count(screen.page().begin(), screen.page().end(), attribute));
    }

    Screen screen;
    DrawMacro macro{screen};
};

TEST_P(BigLetterTest, OutlineClosesOnItsOriginAndHoldsTheFaceFill) {
    // The outline is given in moves relative to the pen, so the pen has to stand on the letter's
    // origin first.
    screen.plotPoint(originX(), letteringY);
    macro.run("c1" + std::string(GetParam().outline));
    EXPECT_EQ(screen.pen().x, originX());
    EXPECT_EQ(screen.pen().y, letteringY);
    EXPECT_EQ(screen.pen().turnAngle, 0);
    const int outline = pixels(1);

    // The same offset from the origin serves all letters, so it has to fall inside every outline.
    screen.paint(originX() + faceFillDx, letteringY + faceFillDy, 13, 1);
    EXPECT_GT(pixels(13), 2 * outline) << "the fill point lies inside, not on the outline";
    EXPECT_EQ(outsideLettering(13), 0) << "the face fill leaked";
    EXPECT_EQ(outsideLettering(1), 0);
}

TEST_P(BigLetterTest, FilledVariantFillsFromInside) {
    const std::string outline = "c15" + std::string(GetParam().outline);
    screen.plotPoint(originX() - 10, letteringY - 5);
    macro.run(outline);
    const int outlinePixels = pixels(15);
    screen.plotPoint(originX() - 10, letteringY - 5);
    // The outline is drawn again over the same pixels, so any growth in the count comes from the
    // fill. It closes on its origin, which is where moveInside sets out from.
    macro.run(outline + std::string(GetParam().moveInside) + "p15,15");
    EXPECT_GT(pixels(15), 2 * outlinePixels);
    EXPECT_EQ(outsideLettering(15), 0) << "the shadow fill leaked";
}

INSTANTIATE_TEST_SUITE_P(Title, BigLetterTest, ::testing::ValuesIn(bigLetters),
                         [](const ::testing::TestParamInfo<BigLetter>& letter) {
                             // The letter becomes part of the test's name. GoogleTest requires
                             // these names to be unique within the suite, so bigLetters cannot
                             // hold the same letter twice.
                             return std::string(1, letter.param.letter);
                         });

}  // namespace
}  // namespace crewdesk
