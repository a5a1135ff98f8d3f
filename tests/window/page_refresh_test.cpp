/*
 * Drives a PageRefresh with a Screen and a pixel buffer in memory, no window needed, and checks
 * both the areas it reports and the pixels it writes. Each test places the page and refreshes
 * once, which converts all of it, before it makes a change and looks at what the next call does.
 * Drawing and palette changes reach the refresh through the Screen, while place, pixelsLost and
 * windowExposed tell it about the window. Reported areas are in window pixels, the placement's
 * left and top included; the buffer begins at the page's own corner.
 */
#include "platform/window/page_refresh.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace crewdesk {
namespace {

using Areas = std::vector<std::array<int, 4>>;  // x, y, width, height in window pixels

Areas areasOf(const RefreshFrame& frame) {
    Areas areas;
    for (std::size_t i = 0; i < frame.count; ++i) {
        const WindowArea& area = frame.areas[i];
        areas.push_back({area.x, area.y, area.width, area.height});
    }
    return areas;
}

// Each palette entry as a pixel that says which entry and which red it had.
ColourTable numberedColours(const Palette& palette) {
    ColourTable colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Entry 9 with red 40 becomes 0xAB000928. Red is at most 63 and so stays below the shifted
        // index; green and blue leave no trace in the pixel.
        colours[i] = 0xAB000000u | static_cast<std::uint32_t>(i) << 8 | palette[i].red;
    }
    return colours;
}

// Pixels for a placement: the visible page at its scale.
struct Pixels {
    explicit Pixels(const PagePlacement& placement)
        : width(placement.visibleWidth * placement.scale),
          values(static_cast<std::size_t>(width) * placement.visibleHeight * placement.scale,
                 untouched) {}
    int pitch() const { return width * static_cast<int>(sizeof(std::uint32_t)); }
    // Coordinates count from the page's corner in the buffer, not from the window's, so the
    // placement's left and top play no part.
    std::uint32_t at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }

    static constexpr std::uint32_t untouched = 0x12345678u;
    // Has to stay above values: members are initialised in the order they are declared, and the
    // size of values is worked out from width.
    int width;
    std::vector<std::uint32_t> values;
};

// What a refresh decides after the pixels were brought up to date: whether the window is
// shown whole, and which areas of it were converted.
TEST(PageRefresh, ConvertsAndShowsWhatChangedAndNoMore) {
    const PagePlacement doubled{2, 10, 20, pageWidth, pageHeight};  // centred in 1300x1000
    const PagePlacement cut{1, 0, 0, 600, 400};  // a window smaller than the page
    const Areas wholeDoubled{{10, 20, 1280, 960}};
    struct Case {
        const char* what;
        PagePlacement placement;
        std::function<void(PageRefresh&, Screen&)> step;
        bool whole;
        Areas areas;
    };
    // Rectangles have inclusive corners in page pixels: 5,3 to 6,4 is 2x2, so at scale 2 from
    // 10,20 it lands at 10 + 5*2 = 20 and 20 + 3*2 = 26, 4x4 in size. The cut window shows columns
    // 0 to 599, so 590 to 610 leaves 10 of them.
    const Case cases[] = {
        {"nothing changed: nothing to show", doubled, [](PageRefresh&, Screen&) {}, false, {}},
        {"a rectangle, at the scale, where the page stands",
         doubled,
         [](PageRefresh&, Screen& screen) { screen.fillRectangle(5, 3, 6, 4, 12); },
         false,
         {{20, 26, 4, 4}}},
        {"two lines of the same columns: one area",
         doubled,
         [](PageRefresh&, Screen& screen) { screen.fillRectangle(0, 16, 639, 47, 3); },
         false,
         {{10, 52, 1280, 64}}},
        {"changes far apart: an area each",
         doubled,
         [](PageRefresh&, Screen& screen) {
             screen.fillRectangle(0, 0, 639, 15, 3);
             screen.fillRectangle(8, 464, 15, 479, 3);
         },
         false,
         {{10, 20, 1280, 32}, {26, 948, 16, 32}}},
        {"a change astride the window's edge: the part shown",
         cut,
         [](PageRefresh&, Screen& screen) { screen.fillRectangle(590, 390, 610, 395, 4); },
         false,
         {{590, 390, 10, 6}}},
        {"a change the window does not show: nothing",
         cut,
         [](PageRefresh&, Screen& screen) { screen.fillRectangle(0, 440, 639, 479, 4); },
         false,
         {}},
        {"a new palette: the whole page", doubled,
         [](PageRefresh&, Screen& screen) { screen.setPaletteEntry(1, 5, 5, 5); }, true,
         wholeDoubled},
        {"the whole visible page, cut",
         cut,
         [](PageRefresh& refresh, Screen&) { refresh.pixelsLost(); },
         true,
         {{0, 0, 600, 400}}},
        {"another scale: the whole page",
         doubled,
         [](PageRefresh& refresh, Screen&) {
             // The buffer was sized for scale 2, 1280x960, and 640x480 fits in it at the same
             // pitch; a step to a larger scale would write past its end.
             refresh.place({1, 330, 260, pageWidth, pageHeight});
         },
         true,
         {{330, 260, 640, 480}}},
        {"moved only: the pixels still hold the page",
         doubled,
         [](PageRefresh& refresh, Screen&) {
             refresh.place({2, 0, 0, pageWidth, pageHeight});
         },
         false,
         {}},
        {"exposed: the window whole, nothing converted",
         doubled,
         [](PageRefresh& refresh, Screen&) { refresh.windowExposed(); },
         true,
         {}},
        {"exposed and changed: whole, the change converted",
         doubled,
         [](PageRefresh& refresh, Screen& screen) {
             refresh.windowExposed();
             screen.fillRectangle(5, 3, 6, 4, 12);
         },
         true,
         {{20, 26, 4, 4}}},
    };
    for (const Case& c : cases) {
        PageRefresh refresh(numberedColours);
        Screen screen;
        Pixels pixels(c.placement);
        refresh.place(c.placement);
        const RefreshFrame& first = refresh.refresh(screen, pixels.values.data(), pixels.pitch());
        EXPECT_TRUE(first.whole) << c.what << ": the first refresh shows the page whole";
        // The first refresh has used up the whole-page state of a new PageRefresh, so the second
        // reports only what the step did.
        c.step(refresh, screen);
        const RefreshFrame& frame = refresh.refresh(screen, pixels.values.data(), pixels.pitch());
        EXPECT_EQ(frame.whole, c.whole) << c.what;
        EXPECT_EQ(areasOf(frame), c.areas) << c.what;
        EXPECT_EQ(frame.showsAnything(), c.whole || !c.areas.empty()) << c.what;
        const RefreshFrame& after = refresh.refresh(screen, pixels.values.data(), pixels.pitch());
        EXPECT_FALSE(after.showsAnything()) << c.what << ": shown once";
    }
}

TEST(PageRefresh, ConvertsThroughThePaletteOnlyThePixelsThatChanged) {
    int mappings = 0;
    PageRefresh refresh([&mappings](const Palette& palette) {
        ++mappings;
        return numberedColours(palette);
    });
    const PagePlacement placement{2, 0, 0, pageWidth, pageHeight};
    refresh.place(placement);
    Screen screen;
    Pixels pixels(placement);
    refresh.refresh(screen, pixels.values.data(), pixels.pitch());
    EXPECT_EQ(pixels.at(1279, 959), numberedColours(screen.palette())[0]);

    // Wipes the buffer without calling pixelsLost, so the refresh still counts the page as held;
    // the pixels that lose the filler are then exactly those it wrote.
    pixels.values.assign(pixels.values.size(), Pixels::untouched);
    screen.fillRectangle(100, 50, 100, 50, 9);
    refresh.refresh(screen, pixels.values.data(), pixels.pitch());
    const std::uint32_t nine = numberedColours(screen.palette())[9];
    using Points = std::vector<std::array<int, 2>>;
    for (const auto& [x, y] : Points{{200, 100}, {201, 101}}) {
        EXPECT_EQ(pixels.at(x, y), nine) << x << "," << y;
    }
    // Page pixel 100,50 covers columns 200 to 201 and rows 100 to 101; these points lie just left,
    // right and below that block, and in the page's far corner.
    for (const auto& [x, y] : Points{{199, 100}, {202, 100}, {200, 102}, {0, 0}}) {
        EXPECT_EQ(pixels.at(x, y), Pixels::untouched) << x << "," << y << " left as it was";
    }
    EXPECT_EQ(mappings, 1) << "the palette is mapped again only when it changes";

    screen.setPaletteEntry(9, 40, 0, 0);
    refresh.refresh(screen, pixels.values.data(), pixels.pitch());
    EXPECT_EQ(mappings, 2);
    EXPECT_EQ(pixels.at(201, 101), 0xAB000900u | 40u) << "recoloured";
    // This pixel still held the filler after the last refresh, so its colour now shows that the
    // new palette rewrote pixels nobody had drawn on.
    EXPECT_EQ(pixels.at(0, 0), numberedColours(screen.palette())[0]) << "every pixel again";
}

// A window painted between refreshes needs the page in its pixels; the changes stay for
// the next refresh to show.
TEST(PageRefresh, RestoreConvertsTheWholePageOnlyWhenThePixelsHoldNone) {
    PageRefresh refresh(numberedColours);
    const PagePlacement placement{1, 0, 0, pageWidth, pageHeight};
    refresh.place(placement);
    Screen screen;
    Pixels pixels(placement);
    refresh.refresh(screen, pixels.values.data(), pixels.pitch());
    const ColourTable colours = numberedColours(screen.palette());

    screen.fillRectangle(0, 0, 7, 15, 2);
    refresh.pixelsLost();
    pixels.values.assign(pixels.values.size(), Pixels::untouched);
    // Converts the screen as it stands, the fill not yet refreshed included, which is why the
    // first pixel already has colour 2.
    refresh.restore(screen, pixels.values.data(), pixels.pitch());
    EXPECT_TRUE(refresh.holdsPage());
    EXPECT_EQ(pixels.at(0, 0), colours[2]);
    EXPECT_EQ(pixels.at(639, 479), colours[0]) << "the whole page";

    pixels.values.assign(pixels.values.size(), Pixels::untouched);
    refresh.restore(screen, pixels.values.data(), pixels.pitch());
    EXPECT_EQ(pixels.at(639, 479), Pixels::untouched) << "held the page already";
    // pixelsLost alone would make this refresh whole, but restore has filled the pixels since. The
    // fill is still pending: 0,0 to 7,15 at scale 1 is 8x16.
    const RefreshFrame& frame = refresh.refresh(screen, pixels.values.data(), pixels.pitch());
    EXPECT_FALSE(frame.whole);
    EXPECT_EQ(areasOf(frame), (Areas{{0, 0, 8, 16}})) << "the change left for the refresh";
}

}  // namespace
}  // namespace crewdesk
