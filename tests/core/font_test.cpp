#include <algorithm>
#include <bit>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "core/font.h"

namespace crewdesk {
namespace {

bool isEmpty(const Glyph& glyph) {
    return std::ranges::all_of(glyph, [](std::uint8_t row) { return row == 0; });
}

int inkedPixels(const Glyph& glyph) {
    int count = 0;
    for (std::uint8_t row : glyph) {
        count += std::popcount(row);
    }
    return count;
}

// The glyph's rows from its first inked row to its last.
std::vector<std::uint8_t> inkedRows(const Glyph& glyph) {
    auto first = std::ranges::find_if(glyph, [](std::uint8_t row) { return row != 0; });
    auto last =
        std::find_if(glyph.rbegin(), glyph.rend(), [](std::uint8_t row) { return row != 0; });
    return {first, last.base()};
}

TEST(FontGlyphs, BlankCodesAreEmpty) {
    for (int code : {0, 32}) {
        EXPECT_TRUE(isEmpty(fontGlyphs[code])) << "code " << code;
    }
}

TEST(FontGlyphs, CharactersOutsideAsciiThatTheProgramShowsHaveInk) {
    for (int code : {24, 25, 130, 138, 147, 176, 248}) {
        EXPECT_FALSE(isEmpty(fontGlyphs[code])) << "code " << code;
    }
}

// A text dump of the page reads characters back by their glyphs.
TEST(FontGlyphs, PrintableAsciiGlyphsArePairwiseDistinct) {
    std::set<Glyph> seen;
    for (int code = 33; code <= 126; ++code) {
        EXPECT_FALSE(isEmpty(fontGlyphs[code])) << "code " << code;
        EXPECT_TRUE(seen.insert(fontGlyphs[code]).second) << "code " << code;
    }
    EXPECT_FALSE(seen.contains(fontGlyphs[32]));
}

TEST(FontGlyphs, DownArrowIsTheUpArrowUpsideDown) {
    std::vector<std::uint8_t> up = inkedRows(fontGlyphs[24]);
    std::vector<std::uint8_t> down = inkedRows(fontGlyphs[25]);
    ASSERT_GT(up.size(), 2U);
    EXPECT_NE(up, down);
    std::ranges::reverse(down);
    EXPECT_EQ(up, down);
}

// Shades tile: a run of them must show no seams between rows.
TEST(FontGlyphs, ShadesCoverEveryRowAndDarkenInTurn) {
    for (int code : {176, 177, 178}) {
        EXPECT_TRUE(
            std::ranges::none_of(fontGlyphs[code], [](std::uint8_t row) { return row == 0; }))
            << "code " << code;
    }
    EXPECT_LT(inkedPixels(fontGlyphs[176]), inkedPixels(fontGlyphs[177]));
    EXPECT_LT(inkedPixels(fontGlyphs[177]), inkedPixels(fontGlyphs[178]));
}

// Frames drawn from line characters only join if the lines run to the cell's edges; the half
// blocks also pin the bit order (most significant bit leftmost).
TEST(FontGlyphs, BlocksAndLinesReachTheCellEdges) {
    const Glyph& cross = fontGlyphs[197];
    EXPECT_NE(cross.front(), 0);
    EXPECT_NE(cross.back(), 0);
    EXPECT_NE(std::ranges::find(cross, 0xFF), cross.end());
    for (int row = 0; row < glyphHeight; ++row) {
        EXPECT_EQ(fontGlyphs[219][row], 0xFF) << "row " << row;
        EXPECT_EQ(fontGlyphs[221][row], 0xF0) << "row " << row;
        EXPECT_EQ(fontGlyphs[222][row], 0x0F) << "row " << row;
    }
}

}  // namespace
}  // namespace crewdesk
