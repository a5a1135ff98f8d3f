#include "platform/window/page_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace crewdesk {
namespace {

TEST(PagePixels, SixBitIntensitiesScaleToEightBitsRounded) {
    struct Case {
        std::uint8_t sixBit;
        std::uint8_t eightBit;
    };
    // The four rings of the frames, the ends of the range and a value that rounds up.
    for (const Case c : {Case{0, 0}, Case{63, 255}, Case{17, 69}, Case{27, 109}, Case{37, 150},
                         Case{47, 190}, Case{20, 81}, Case{1, 4}, Case{32, 130}}) {
        // The scaling is value * 255 / 63 to the nearest: 17 gives 68.8, so 69, where cutting off
        // would give 68. The int makes a failure print a number and not a character.
        EXPECT_EQ(eightBitIntensity(c.sixBit), c.eightBit) << int{c.sixBit};
    }
}

TEST(PagePixels, ColourTableHoldsOpaqueArgb) {
    Palette palette{};
    palette[10] = {17, 5, 0};
    palette[15] = {63, 0, 63};
    const ColourTable colours = colourTableFor(palette);
    // 17 scales to 69 (0x45) and 5 to 20 (0x14), in the order alpha, red, green, blue.
    EXPECT_EQ(colours[10], 0xFF451400u);
    EXPECT_EQ(colours[15], 0xFFFF00FFu);
    EXPECT_EQ(colours[0], 0xFF000000u);
}

TEST(PagePixels, ConvertsOnlyTheRectangleIntoRowsAPitchApart) {
    std::vector<std::uint8_t> page(pageWidth * pageHeight, 0);
    page[10 * pageWidth + 20] = 1;  // top left corner of the rectangle
    page[12 * pageWidth + 23] = 2;  // bottom right corner
    page[11 * pageWidth + 19] = 3;  // just outside, left
    ColourTable colours{};
    for (std::uint32_t i = 0; i < colours.size(); ++i) {
        // Each index gets a colour of its own, so a wrong pixel tells which page byte it was taken
        // from.
        colours[i] = 0xFF000000u + i;
    }
    // Rows of 6 pixels for a rectangle 4 wide; the 2 spare pixels of each row stay.
    constexpr std::uint32_t untouched = 0xDEADBEEFu;
    std::vector<std::uint32_t> pixels(6 * 3, untouched);
    // Columns 20 to 23 and rows 10 to 12 make 4 by 3 pixels. The pitch is in bytes, not pixels: 6
    // * 4 = 24.
    convertPageRectangle(page, colours, 20, 10, 23, 12, pixels.data(),
                         6 * static_cast<int>(sizeof(std::uint32_t)));
    const std::vector<std::uint32_t> expected = {
        0xFF000001u, 0xFF000000u, 0xFF000000u, 0xFF000000u, untouched, untouched,
        0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, untouched, untouched,
        0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000002u, untouched, untouched,
    };
    EXPECT_EQ(pixels, expected);
}

TEST(PagePixels, ScaledRectangleBecomesBlocksRepeatedDownTheRows) {
    std::vector<std::uint8_t> page(pageWidth * pageHeight, 0);
    page[5 * pageWidth + 7] = 1;
    page[5 * pageWidth + 8] = 2;
    // The low four bits of 0x13 are 3, which gives colour 13.
    page[6 * pageWidth + 7] = 0x13;  // high bits ignored
    page[6 * pageWidth + 8] = 4;
    const ColourTable colours = {10, 11, 12, 13, 14};
    constexpr std::uint32_t untouched = 99;
    // Two page pixels across at scale 3 fill 6 of each 7-pixel row.
    std::vector<std::uint32_t> pixels(7 * 6, untouched);
    convertPageRectangle(page, colours, 7, 5, 8, 6, pixels.data(),
                         7 * static_cast<int>(sizeof(std::uint32_t)), 3);
    const std::vector<std::uint32_t> top = {11, 11, 11, 12, 12, 12, untouched};
    const std::vector<std::uint32_t> bottom = {13, 13, 13, 14, 14, 14, untouched};
    // Page row 5 fills the first three rows and page row 6 the next three; the seventh pixel of
    // each must stay untouched.
    for (int row = 0; row < 6; ++row) {
        const std::vector<std::uint32_t> got(pixels.begin() + row * 7,
                                             pixels.begin() + row * 7 + 7);
        EXPECT_EQ(got, row < 3 ? top : bottom) << "row " << row;
    }
}

// Bands become one rectangle when they touch and share both side edges. Rows 6 and 7 touch, but
// differ in their edges and stay apart.
TEST(PagePixels, BandsJoinOnlyWhenTheyLineUp) {
    ScreenChanges changes;
    auto band = [&](int row, int x1, int x2) {
        const int top = (row - 1) * 16;
        changes.bands[static_cast<std::size_t>(row - 1)] = {x1, top, x2, top + 15};
    };
    band(2, 8, 631);  // rows 2 to 4: whole lines of one block
    band(3, 8, 631);
    band(4, 8, 631);
    band(6, 8, 631);  // row 5 unchanged between
    band(7, 100, 200);
    changes.bands[27] = {400, 440, 420, 443};  // part of row 28's band
    ChangedRectangles rectangles;
    const std::size_t count = rectanglesToDraw(changes, rectangles);
    // Stops the test on a wrong count, as the entries read below are only filled up to it.
    ASSERT_EQ(count, 4u);
    auto same = [](const PageRectangle& a, const PageRectangle& b) {
        return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
    };
    EXPECT_TRUE(same(rectangles[0], {8, 16, 631, 63}));
    EXPECT_TRUE(same(rectangles[1], {8, 80, 631, 95}));
    EXPECT_TRUE(same(rectangles[2], {100, 96, 200, 111}));
    EXPECT_TRUE(same(rectangles[3], {400, 440, 420, 443}));
    EXPECT_EQ(rectanglesToDraw(ScreenChanges{}, rectangles), 0u);
}

TEST(PagePixels, PageStandsCentredAtItsLargestScale) {
    struct Case {
        int width, height;
        PagePlacement expected;
    };
    // Expected are the scale, the left and top margins in window pixels, and the visible part in
    // page pixels. At 1920x1080 scale 2 fills 1280x960, leaving (1920 - 1280) / 2 = 320 and (1080
    // - 960) / 2 = 60. An odd remainder rounds down: 701 - 640 = 61 gives 30.
    for (const Case c : {
             Case{640, 480, {1, 0, 0, 640, 480}}, Case{1280, 960, {2, 0, 0, 640, 480}},
             Case{1920, 1080, {2, 320, 60, 640, 480}}, Case{2560, 1440, {3, 320, 0, 640, 480}},
             Case{701, 500, {1, 30, 10, 640, 480}},
             Case{600, 400, {1, 0, 0, 600, 400}},  // smaller than the page: cut off
         }) {
        const PagePlacement got = placePage(c.width, c.height);
        EXPECT_EQ(got.scale, c.expected.scale) << c.width << "x" << c.height;
        EXPECT_EQ(got.left, c.expected.left) << c.width << "x" << c.height;
        EXPECT_EQ(got.top, c.expected.top) << c.width << "x" << c.height;
        EXPECT_EQ(got.visibleWidth, c.expected.visibleWidth) << c.width << "x" << c.height;
        EXPECT_EQ(got.visibleHeight, c.expected.visibleHeight) << c.width << "x" << c.height;
    }
}

// A window pixel to the text cell under it, through the page's placement: cells of 8x16
// page pixels, each page pixel scale x scale window pixels; the borders and the part of
// the page cut off are no cell.
TEST(PagePixels, APointerPixelFindsTheCellUnderItOrNone) {
    struct Case {
        PagePlacement placement;
        int x, y;
        Key expected;
    };
    const PagePlacement one{1, 0, 0, 640, 480};
    const PagePlacement two{2, 320, 60, 640, 480};   // 1920x1080
    const PagePlacement three{3, 320, 0, 640, 480};  // 2560x1440
    const PagePlacement cut{1, 0, 0, 600, 400};      // a window of 600x400
    const Case cases[] = {
        {one, 0, 0, Key::pointer(0, 0)},
        {one, 7, 15, Key::pointer(0, 0)},
        {one, 8, 16, Key::pointer(1, 1)},
        {one, 639, 479, Key::pointer(29, 79)},
        {one, 640, 100, Key::none()},
        {one, 100, 480, Key::none()},
        {one, -1, 0, Key::none()},
        {two, 320, 60, Key::pointer(0, 0)},
        {two, 319, 60, Key::none()},         // the border left of the page
        {two, 320, 59, Key::none()},         // and above it
        {two, 335, 91, Key::pointer(0, 0)},  // the last window pixel of cell (0, 0)
        {two, 336, 92, Key::pointer(1, 1)},
        {two, 320 + 1279, 60 + 959, Key::pointer(29, 79)},
        {two, 320 + 1280, 60 + 959, Key::none()},  // the border right of the page
        {two, 320 + 1279, 60 + 960, Key::none()},  // and below it
        {two, 320 + 2 * 8 * 27 + 1, 60 + 2 * 16 * 20 + 31, Key::pointer(20, 27)},
        {three, 320 + 3 * 8 * 79, 3 * 16 * 29, Key::pointer(29, 79)},
        {three, 320 + 3 * 8 * 79 - 1, 3 * 16 * 29 - 1, Key::pointer(28, 78)},
        {three, 320 + 1920, 0, Key::none()},
        {cut, 599, 399, Key::pointer(24, 74)},
        {cut, 600, 10, Key::none()},  // beyond the part the window shows
        {cut, 10, 400, Key::none()},
    };
    for (const Case& c : cases) {
        const Key got = pointerKeyAt(c.placement, c.x, c.y);
        EXPECT_EQ(got, c.expected) << "scale " << c.placement.scale << " at " << c.x << "," << c.y
                                   << ": got row " << got.pointerRow() << " column "
                                   << got.pointerColumn() << (got.isNone() ? " (none)" : "");
    }
}

// The browser page's cell, row << 8 | column.
TEST(PagePixels, APointerCellNumberIsItsPressOrNoneOffTheGrid) {
    struct Case {
        int cell;
        Key expected;
    };
    const Case cases[] = {
        {0, Key::pointer(0, 0)},
        {20 << 8 | 3, Key::pointer(20, 3)},
        {29 << 8 | 79, Key::pointer(29, 79)},
        {30 << 8 | 0, Key::none()},
        {0 << 8 | 80, Key::none()},
        {5 << 8 | 255, Key::none()},
        {0xFFFF, Key::none()},
        {-1, Key::none()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pointerKeyOfCell(c.cell), c.expected) << c.cell;
    }
}

}  // namespace
}  // namespace crewdesk
