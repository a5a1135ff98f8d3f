/*
 * Draws the decorations box on a blank or evenly filled page and checks it pixel by pixel, partly
 * against pictures taken from the same drawing code and partly against fixed coordinates and
 * colours. The row tests read the box back for a whole decorations value and compare it with a row
 * assembled from boxes drawn with a single bit set, so they need no picture data of their own. The
 * last tests go below the pictures to the stroke texts of the star, first as strings and then run
 * through a DrawMacro to see where the pen ends.
 */
#include "pictures/decorations.h"

#include <gtest/gtest.h>

#include <vector>

#include "pictures/draw_macro.h"

namespace crewdesk {
namespace {

// Both edges belong to the box, hence the + 1; without it the index arithmetic in expectedRow
// would not match the number of pixels drawnBox collects.
constexpr int boxWidth = decorationsBoxRight - decorationsBoxLeft + 1;
constexpr int boxHeight = decorationsBoxBottom - decorationsBoxTop + 1;

// The decorations box as drawn for one value, row by row.
using Box = std::vector<std::uint8_t>;

Box drawnBox(std::uint8_t decorations) {
    Screen screen;
    screen.setColour(15);  // the crew panel's colour, which plotPoint paints in
    drawDecorations(screen, decorations);
    Box box;
    // Rows outside, columns inside: the pixel at (x, y) within the box ends up at y * boxWidth +
    // x, which expectedRow relies on.
    for (int y = decorationsBoxTop; y <= decorationsBoxBottom; ++y) {
        for (int x = decorationsBoxLeft; x <= decorationsBoxRight; ++x) {
            box.push_back(screen.pixel(x, y));
        }
    }
    return box;
}

// What a row of medals must look like: each one's picture as drawn alone in the first
// slot, moved to its own slot. The pictures are independent of one another and do not
// overlap, so the row is exactly that.
Box expectedRow(const std::vector<int>& bitsInSlotOrder) {
    // Starts as all background, so an empty list of bits expects a cleared box.
    Box row(static_cast<std::size_t>(boxWidth * boxHeight), 0);
    int slot = 0;
    for (const int bit : bitsInSlotOrder) {
        const Box alone = drawnBox(static_cast<std::uint8_t>(1 << bit));
        for (int y = 0; y < boxHeight; ++y) {
            for (int x = 0; x < boxWidth; ++x) {
                const std::uint8_t value = alone[static_cast<std::size_t>(y * boxWidth + x)];
                const int shifted = x + slot * medalSlotWidth;
                // Zeros are skipped because each lone picture covers the whole box, and copying
                // its background would wipe the medals already placed. The bound on shifted keeps
                // a pixel from wrapping into the start of the next row.
                if (value != 0 && shifted < boxWidth) {
                    row[static_cast<std::size_t>(y * boxWidth + shifted)] = value;
                }
            }
        }
        // The slot follows the position in the list, not the bit: for 18 the list is {1, 4}, so
        // bit 4 lands in the second slot.
        ++slot;
    }
    return row;
}

struct RowCase {
    int decorations;
    std::vector<int> bitsInSlotOrder;
};

TEST(Decorations, MedalsFillTheSlotsInTheirOrderWithoutGaps) {
    // The slot order is not the bit order: bit 1 comes after bits 2 and 3. 143 is 0x8F, so the low
    // digit still gives its four medals while the high digit gives none.
    const RowCase cases[] = {
        {127, {0, 2, 3, 1, 4, 5, 6}},  // Purple Heart, Bronze, Silver, Air Medal, DSC, DFC, MoH
        {2, {1}},
        {18, {1, 4}},
        {143, {0, 2, 3, 1}},  // bit 7 set: no medal of the high digit
        {240, {}},            // bits 4 to 7: the high digit is F
        {255, {0, 2, 3, 1}},
        {128, {}},
        {0, {}},
        {96, {5, 6}},
    };
    for (const RowCase& c : cases) {
        EXPECT_TRUE(drawnBox(static_cast<std::uint8_t>(c.decorations)) ==
                    expectedRow(c.bitsInSlotOrder))
            << "decorations " << c.decorations;
    }
}

TEST(Decorations, EveryMedalHasAPictureOfItsOwn) {
    std::vector<Box> pictures;
    // Stops before bit 7, which draws no medal by itself, as the 128 case above expects.
    for (int bit = 0; bit < 7; ++bit) {
        const Box picture = drawnBox(static_cast<std::uint8_t>(1 << bit));
        EXPECT_GT(std::count_if(picture.begin(), picture.end(), [](auto v) { return v != 0; }), 200)
            << "bit " << bit;
        // Comparing with the earlier pictures alone still covers every pair, since the later ones
        // make their own comparison when their turn comes.
        for (const Box& earlier : pictures) {
            EXPECT_FALSE(picture == earlier) << "bit " << bit;
        }
        pictures.push_back(picture);
    }
}

TEST(Decorations, BronzeAndSilverStarsDifferOnlyInTheSmallStar) {
    // 4 is bit 2 and 8 is bit 3, each drawn in the first slot, so the two boxes can be compared
    // index by index.
    const Box bronze = drawnBox(4);
    const Box silver = drawnBox(8);
    int differing = 0;
    for (std::size_t at = 0; at < bronze.size(); ++at) {
        if (bronze[at] != silver[at]) {
            EXPECT_EQ(bronze[at], 6);
            EXPECT_EQ(silver[at], 15);
            ++differing;
        }
    }
    // Two identical pictures would pass the loop without a single check, so a minimum number of
    // differences is required.
    EXPECT_GT(differing, 5);
}

TEST(Decorations, TheBoxIsClearedFirstAndNothingOutsideIsTouched) {
    Screen screen;
    // With the page full of 3, a zero can come only from the clearing. The count gives the size of
    // the cleared area and the corner pixels give its place.
    screen.fillRectangle(0, 0, 639, 479, 3);
    drawDecorations(screen, 0);
    EXPECT_EQ(std::count(screen.page().begin(), screen.page().end(), 0), boxWidth * boxHeight);
    EXPECT_EQ(screen.pixel(decorationsBoxLeft, decorationsBoxTop), 0);
    EXPECT_EQ(screen.pixel(decorationsBoxRight, decorationsBoxBottom), 0);
    EXPECT_EQ(screen.pixel(decorationsBoxLeft - 1, decorationsBoxTop), 3);
    EXPECT_EQ(screen.pixel(decorationsBoxRight, decorationsBoxBottom + 1), 3);
    screen.fillRectangle(0, 0, 639, 479, 3);
    drawDecorations(screen, 127);
    EXPECT_EQ(screen.pixel(decorationsBoxLeft - 1, 440), 3);
    EXPECT_EQ(screen.pixel(decorationsBoxRight + 1, 440), 3);
    // An angle left behind would turn whatever is drawn next on this screen.
    EXPECT_EQ(screen.pen().turnAngle, 0);
}

TEST(Decorations, MedalOfHonorStarAndRingsStandWhereTheyShould) {
    Screen screen;
    drawDecorations(screen, 64);
    EXPECT_EQ(screen.pixel(225, 419), 9) << "the pad starts at the origin";
    EXPECT_EQ(screen.pixel(241, 436), 14) << "the star's first point";
    // The rings share the centre (235, 445) with radii 12 and 4, and are sampled where they cross
    // the axes through it.
    EXPECT_EQ(screen.pixel(235 + 12, 445), 14) << "the large ring";
    EXPECT_EQ(screen.pixel(235 - 12, 445), 14);
    EXPECT_EQ(screen.pixel(235, 445 + 12), 14);
    EXPECT_EQ(screen.pixel(235 + 4, 445), 6) << "the small ring";
    EXPECT_EQ(screen.pixel(235, 445 - 4), 6);
}

TEST(Decorations, StarStrokesAreBuiltFromTheChord) {
    // The chord of 20 is split into 8 drawn, 4 skipped and 8 drawn. The angle grows by 144 modulo
    // 360: 342, then 486 - 360 = 126, then 270, 54 and 198.
    const std::array<std::string, 5> large = {"c14ta342d8bd4d8ta0", "c14ta126d8bd4d8ta0",
                                              "c14ta270d8bd4d8ta0", "c14ta54d8bd4d8ta0",
                                              "c14ta198d8bd4d8ta0"};
    EXPECT_EQ(starStrokes(14, 342, 20), large);
    // The chord of 5 is split into 2, 1 and 2.
    const std::array<std::string, 5> small = {"c6ta306d2bd1d2ta0", "c6ta90d2bd1d2ta0",
                                              "c6ta234d2bd1d2ta0", "c6ta18d2bd1d2ta0",
                                              "c6ta162d2bd1d2ta0"};
    EXPECT_EQ(starStrokes(6, 306, 5), small);
}

TEST(Decorations, FiveStrokesCloseOnTheirStartingPixel) {
    for (const int base : {342, 306}) {
        for (const int size : {20, 5}) {
            Screen screen;
            DrawMacro macro(screen);
            macro.placePen(100, 100);
            // Five turns of 144 degrees make 720, two full circles, so equal chords close in
            // theory. The pen is placed once before the loop, so a rounding error in one stroke
            // would carry into the next.
            for (const std::string& stroke : starStrokes(14, base, size)) {
                macro.run(stroke);
            }
            EXPECT_EQ(screen.pen().x, 100) << base << " " << size;
            EXPECT_EQ(screen.pen().y, 100) << base << " " << size;
        }
    }
}

}  // namespace
}  // namespace crewdesk
