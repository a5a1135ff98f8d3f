// crewdesk-icon OUT.png: the program's icon, drawn on a page with the program's own
// medals and frames and cut out as a 64x64 PNG. The build runs it; the icon is
// installed for the desktop entry.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>

#include "pictures/bevel_frame.h"
#include "pictures/decorations.h"
#include "platform/headless/page_export.h"
#include "program/startup.h"

namespace crewdesk {
namespace {

constexpr int iconSize = 64;

// The Silver Star and the Distinguished Flying Cross, drawn as the crew panel draws
// them: the first two slots of the decorations box.
constexpr std::uint8_t iconMedals = (1u << static_cast<int>(Medal::silverStar)) |
                                    (1u << static_cast<int>(Medal::distinguishedFlyingCross));

struct Square {
    int left = 0;
    int top = 0;
};

// The icon's square, centred on what is drawn on the page.
Square squareAroundDrawing(const Screen& screen) {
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
    return {(left + right + 1 - iconSize) / 2, (top + bottom + 1 - iconSize) / 2};
}

Square drawIcon(Screen& screen) {
    setStartupPalette(screen);
    screen.clearScreen();
    drawDecorations(screen, iconMedals);
    const Square square = squareAroundDrawing(screen);
    // The roster panels' frame, around the square.
    drawBevelFrame(screen, square.left, square.top, iconSize - 2, iconSize - 1, 10, 13, 2);
    return square;
}

}  // namespace
}  // namespace crewdesk

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: crewdesk-icon OUT.png\n");
        return 2;
    }
    try {
        crewdesk::Screen screen;
        const crewdesk::Square square = crewdesk::drawIcon(screen);
        const std::vector<std::uint8_t> png = crewdesk::encodePagePng(
            screen, square.left, square.top, crewdesk::iconSize, crewdesk::iconSize);
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        if (!out) {
            std::fprintf(stderr, "crewdesk-icon: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewdesk-icon: %s\n", error.what());
        return 1;
    }
    return 0;
}
