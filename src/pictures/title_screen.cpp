#include "pictures/title_screen.h"

#include <string>
#include <string_view>

#include "core/platform.h"
#include "pictures/bevel_frame.h"
#include "pictures/draw_macro.h"
#include "pictures/title_lettering.h"

namespace crewdesk {

namespace {

constexpr int disclaimerColour = 14;
constexpr int gameNameColour = 12;
constexpr int shadowColour = 15;
constexpr int faceColour = 13;
constexpr int copies = 12;

int letterX(const BigLetter& letter) {
    return letteringX + letter.offset;
}

std::string inColour(int colour, std::string_view text) {
    return "c" + std::to_string(colour) + std::string(text);
}

// The big letters filled solid, up and to the left of the copies.
void drawShadow(Screen& screen, DrawMacro& macro) {
    for (const BigLetter& letter : bigLetters) {
        screen.plotPoint(letterX(letter) - 10, letteringY - 5);
        macro.run(inColour(shadowColour, letter.outline) + std::string(letter.moveInside) +
                  "p15,15");
    }
}

// Each copy one pixel further right and every third one further down, in a lighter
// colour than the one before: the letters look extruded.
void drawCopy(Screen& screen, DrawMacro& macro, int copy) {
    screen.setPaletteEntry(copy, 2 * copy + 6, 2 * copy + 20, 3 * copy + 20);
    const int down = copy / 3;
    for (const BigLetter& letter : bigLetters) {
        screen.plotPoint(letterX(letter) + copy, letteringY + down);
        macro.run(inColour(copy, letter.outline));
    }
    if (copy == 1) {
        for (const BigLetter& letter : bigLetters) {
            screen.paint(letterX(letter) + faceFillDx, letteringY + faceFillDy, faceColour, 1);
        }
    }
    screen.plotPoint(thinLineX + copy, thinLineY + down);
    macro.run(inColour(copy, thinLine));
}

}  // namespace

std::optional<OpenRequest> showTitleScreen(Screen& screen, Platform& platform) {
    DrawMacro macro(screen);
    screen.clearScreen();
    screen.setPaletteEntry(0, 18, 8, 0);
    screen.setPaletteEntry(faceColour, 10, 10, 10);
    screen.setPaletteEntry(disclaimerColour, 53, 8, 0);
    screen.setPaletteEntry(shadowColour, 12, 5, 5);

    // From row 28, each line too long to follow the one before: the third scrolls the
    // text area, and the three stand on rows 27 to 29.
    screen.setColour(disclaimerColour);
    screen.setCursorRow(28);
    for (std::string_view line : titleDisclaimer) {
        screen.printText(line, false);
    }
    screen.setColour(gameNameColour);
    screen.setCursor(titleGameNameRow, titleGameNameColumn);
    screen.printText(titleGameName, false);

    drawShadow(screen, macro);
    for (int copy = 1; copy <= copies; ++copy) {
        drawCopy(screen, macro, copy);
    }
    drawBevelFrame(screen, 3, 3, 632, 472, 1, 10, 1);

    std::optional<OpenRequest> dropped;
    for (;;) {
        const Key key = readKeyAnnouncing(platform, screen);
        if (key.isOpenRequest()) {
            dropped = platform.takeOpenRequest();
            if (dropped && dropped->refusal.empty()) {
                break;  // a file to open: the player has done what a key would
            }
            dropped.reset();
            platform.beep(refusalToneHz, refusalToneTicks);
        } else if (!key.isNone()) {
            break;
        }
    }
    screen.clearScreen();
    return dropped;
}

}  // namespace crewdesk
