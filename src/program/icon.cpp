/*
 * Draws the icon on a Screen of its own, then copies a square of it into an IconImage with the
 * palette. The order matters: the square is measured from the medals alone, before the frame is
 * drawn, as the frame's pixels would otherwise count as part of the drawing.
 */
#include "program/icon.h"

#include <algorithm>

#include "core/screen.h"
#include "pictures/bevel_frame.h"
#include "pictures/decorations.h"
#include "program/startup.h"

namespace crewdesk {

namespace {

constexpr std::uint8_t iconMedals = (1u << static_cast<int>(Medal::silverStar)) |
                                    (1u << static_cast<int>(Medal::distinguishedFlyingCross));

struct Square {
    int left = 0;
    int top = 0;
};

// The icon's square, centred on what is drawn on the page.
Square squareAroundDrawing(const Screen& screen) {
    // The bounds start inside out, so the first pixel that is not 0 sets all four. On a blank page
    // they stay so, and the result is a square in the middle of the page.
    int left = pageWidth;
    int right = -1;
    int top = pageHeight;
    int bottom = -1;
    for (int y = 0; y < pageHeight; ++y) {
        for (int x = 0; x < pageWidth; ++x) {
            if (screen.pixel(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // A drawing over columns 10 to 89 gives (10 + 89 + 1 - 64) / 2 = 18: the square covers 18 to
    // 81, leaving out 8 columns on each side.
    return {(left + right + 1 - IconImage::size) / 2, (top + bottom + 1 - IconImage::size) / 2};
}

}  // namespace

IconImage drawIcon() {
    Screen screen;
    setStartupPalette(screen);
    screen.clearScreen();
    drawDecorations(screen, iconMedals);  // as the crew panel draws them: its first two slots
    const Square square = squareAroundDrawing(screen);
    drawBevelFrame(screen, square.left, square.top, IconImage::size - 2, IconImage::size - 1, 10,
                   13, 2);
    IconImage icon;
    icon.palette = screen.palette();
    for (int y = 0; y < IconImage::size; ++y) {
        for (int x = 0; x < IconImage::size; ++x) {
            icon.attributes[static_cast<std::size_t>(y * IconImage::size + x)] =
                screen.pixel(square.left + x, square.top + y);
        }
    }
    return icon;
}

}  // namespace crewdesk
