// crewdesk-icon OUT.png: the program's icon, drawn on a page with the program's own
// frames and drawing language and cut out as a 64x64 PNG. The build runs it; the icon
// is installed for the desktop entry.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "pictures/bevel_frame.h"
#include "pictures/draw_macro.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/page_export.h"
#include "shell/program.h"

namespace crewdesk {
namespace {

constexpr int iconSize = 64;

// A medal: a striped ribbon and, hanging from it, a gold star (outlined going round
// its ten edges, then filled), inside the bevelled frame of the roster's panels.
void drawIcon(Screen& screen) {
    setStartupPalette(screen);
    screen.clearScreen();
    drawBevelFrame(screen, 0, 0, iconSize - 2, iconSize - 1, 10, 13, 2);

    constexpr int ribbonTop = 7;
    constexpr int ribbonBottom = 26;
    const int stripes[] = {4, 15, 9, 15, 4};
    for (int stripe = 0; stripe < 5; ++stripe) {
        const int left = 22 + stripe * 4;
        screen.fillRectangle(left, ribbonTop, left + 3, ribbonBottom, stripes[stripe]);
    }

    DrawMacro macro(screen);
    macro.placePen(32, 25);  // the star's top point, under the ribbon
    std::string star = "c14";
    constexpr int edgeAngles[] = {288, 0, 216, 288, 144, 216, 72, 144, 0, 72};
    for (const int angle : edgeAngles) {
        star += "ta" + std::to_string(angle) + "r12";
    }
    star += "ta0bd14p14,14";  // to the centre, and fill
    macro.run(star);
    // A bright edge on the star's upper left, as on the panels' frames.
    macro.placePen(32, 25);
    macro.run("c15ta252r12ta180r12ta0");
}

}  // namespace
}  // namespace crewdesk

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: crewdesk-icon OUT.png\n");
        return 2;
    }
    try {
        crewdesk::HeadlessPlatform platform;
        crewdesk::Screen screen(platform);
        crewdesk::drawIcon(screen);
        const std::vector<std::uint8_t> png =
            crewdesk::encodePagePng(screen, 0, 0, crewdesk::iconSize, crewdesk::iconSize);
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
