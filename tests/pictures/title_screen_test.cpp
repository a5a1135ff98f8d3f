/*
 * Runs the title on a headless platform and examines the page it leaves: text cells, palette,
 * border rings and the area of the lettering. The fixture queues no key, so the run breaks off at
 * the key wait with the picture still standing. The key tests queue two keys instead and look at
 * the state after the title has returned. A last test runs the program past the title to see which
 * palette entries outlast start-up.
 */
#include "pictures/title_screen.h"

#include <gtest/gtest.h>

#include "pictures/title_lettering.h"
#include "platform/headless/headless_platform.h"
#include "support/program_harness.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::cellsAt;
using testing::rowColours;

// The finished title: with no key queued the run stops at the title's key wait.
class TitleScreenTest : public ::testing::Test {
  protected:
    // The exception is what preserves the picture: once a key is read, the title clears the page,
    // as the key tests below show.
    void SetUp() override { EXPECT_THROW(showTitleScreen(screen, platform), ScriptExhausted); }

    // Pixels of the attribute in the box, corners included.
    int pixelsIn(int attribute, int x1, int y1, int x2, int y2) const {
        int count = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                count += screen.pixel(x, y) == attribute ? 1 : 0;
            }
        }
        return count;
    }

    HeadlessPlatform platform;
    Screen screen;
};

TEST_F(TitleScreenTest, DisclaimerStandsOnRows27To29) {
    for (int row = 27; row <= 29; ++row) {
        const std::string_view line = titleDisclaimer[static_cast<std::size_t>(row - 27)];
        // The first two of the 76 characters are dropped, which leaves 74; the 76 cells read from
        // column 3 therefore end in two blanks.
        ASSERT_EQ(line.size(), 76u);
        // Columns 1 and 2 lie under the border's rings.
        EXPECT_EQ(cellsAt(screen, row, 3, 76), std::string(line.substr(2)) + "  ") << row;
        EXPECT_NE(rowColours(screen, row).find('e'), std::string::npos) << row;
    }
    // A text row is 16 pixels high, so row 26 ends at y 415.
    EXPECT_EQ(pixelsIn(14, 0, 0, 639, 26 * 16 - 1), 0) << "nothing of it on rows 1 to 26";
    // The border's rings use attributes 1 to 10, so a pixel of 11 to 15 from y 464 down would be
    // something other than border.
    for (int attribute = 11; attribute <= 15; ++attribute) {
        EXPECT_EQ(pixelsIn(attribute, 0, 29 * 16, 639, 479), 0) << "row 30 holds only the border";
    }
    EXPECT_EQ(cellsAt(screen, 23, 20, 37), titleGameName);
    std::string nameColours;
    for (char c : titleGameName) {
        nameColours += c == ' ' ? '.' : 'c';
    }
    // Columns count from 1 and the string from 0: the name starts in column 20, at index 19.
    EXPECT_EQ(rowColours(screen, 23).substr(19, nameColours.size()), nameColours);
}

TEST_F(TitleScreenTest, PaletteRampsTheCopiesAndTheBorderRings) {
    EXPECT_EQ(screen.palette()[0], (PaletteEntry{18, 8, 0}));
    EXPECT_EQ(screen.palette()[13], (PaletteEntry{10, 10, 10}));
    EXPECT_EQ(screen.palette()[14], (PaletteEntry{53, 8, 0}));
    EXPECT_EQ(screen.palette()[15], (PaletteEntry{12, 5, 5}));
    for (int r = 1; r <= 12; ++r) {
        const auto value = [](int v) { return static_cast<std::uint8_t>(v); };
        EXPECT_EQ(screen.palette()[r],
                  (PaletteEntry{value(2 * r + 6), value(2 * r + 20), value(3 * r + 20)}))
            << r;
    }
    // The formula worked out for r = 3: 2 * 3 + 6 = 12, 2 * 3 + 20 = 26, 3 * 3 + 20 = 29. The key
    // and start-up tests look for this same entry.
    EXPECT_EQ(screen.palette()[3], (PaletteEntry{12, 26, 29}));
    // Style 1: top and left climb from 1, right and bottom fall from 10.
    for (int ring = 0; ring < 10; ++ring) {
        // Ring 0 lies at y 3 in colour 1 and ring 9 at y 12 in colour 10.
        EXPECT_EQ(screen.pixel(320, 3 + ring), 1 + ring) << "top, ring " << ring;
        EXPECT_EQ(screen.pixel(3 + ring, 240), 1 + ring) << "left, ring " << ring;
        EXPECT_EQ(screen.pixel(636 - ring, 240), 10 - ring) << "right, ring " << ring;
        EXPECT_EQ(screen.pixel(320, 475 - ring), 10 - ring) << "bottom, ring " << ring;
    }
    // The pixels just inside and just outside the top edge are background, so there are exactly
    // ten rings there.
    EXPECT_EQ(screen.pixel(320, 13), 0);
    EXPECT_EQ(screen.pixel(320, 2), 0);
}

TEST_F(TitleScreenTest, LetteringStaysInItsAreaWithGreyFaces) {
    for (int y = 13; y < 22 * 16; ++y) {  // inside the border, above the game's name
        for (int x = 13; x <= 626; ++x) {
            const int attribute = screen.pixel(x, y);
            const bool inside = x >= 140 && x <= 502 && y >= 65 && y <= 344;
            // An assertion that ends the test at the first stray pixel; a leaked fill would
            // otherwise report thousands.
            ASSERT_TRUE(attribute == 0 || inside) << x << ", " << y << ": " << attribute;
        }
    }
    for (std::size_t letter = 0; letter < bigLetters.size(); ++letter) {
        const int left = letteringX + bigLetters[letter].offset;
        // A letter's face is counted up to the pixel before the next letter's origin. The last
        // letter has no successor and takes the right edge of the lettering, 502.
        const int right =
            letter + 1 < bigLetters.size() ? letteringX + bigLetters[letter + 1].offset - 1 : 502;
        EXPECT_GT(pixelsIn(13, left, 65, right, 289), 2000)
            << "the grey face of " << bigLetters[letter].letter;
    }
    EXPECT_GT(pixelsIn(15, 0, 0, 639, 479), 0) << "the shadow shows";
    EXPECT_GT(pixelsIn(12, 0, 290, 639, 344), 0) << "the front copy of the thin line";
}

struct KeyCase {
    const char* name;
    Key key;
};

class TitleKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TitleKeyTest, KeyQueuedDuringDrawingEndsTheTitleAtOnce) {
    // The 'x' is there to be left over: a title that read more than one key would take it too.
    HeadlessPlatform platform({GetParam().key, Key::character('x')});
    Screen screen;
    showTitleScreen(screen, platform);
    EXPECT_EQ(platform.keysLeft(), 1u) << "one key consumed";
    // All pixels are back to 0, but the palette is not reset along with them.
    EXPECT_EQ(std::count(screen.page().begin(), screen.page().end(), 0), pageWidth * pageHeight);
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.palette()[3], (PaletteEntry{12, 26, 29})) << "the palette stays";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TitleKeyTest,
    ::testing::Values(KeyCase{"Blank", Key::character(' ')}, KeyCase{"Escape", Key::character(27)},
                      KeyCase{"UpArrow", Key::extended(72)}, KeyCase{"F1", Key::extended(59)}),
    [](const ::testing::TestParamInfo<KeyCase>& key) { return key.param.name; });

TEST(TitlePaletteTest, AttributeThreeOutlastsStartUp) {
    testing::ProgramHarness run;
    EXPECT_FALSE(run.run(" "));
    // Start-up replaces attribute 0, which was {18, 8, 0} in the title, and leaves attribute 3 as
    // the title set it.
    EXPECT_EQ(run.ctx.screen.palette()[3], (PaletteEntry{12, 26, 29}));
    EXPECT_EQ(run.ctx.screen.palette()[0], (PaletteEntry{18, 25, 18})) << "start-up's own";
}

}  // namespace
}  // namespace crewdesk
