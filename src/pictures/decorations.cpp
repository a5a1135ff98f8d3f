/*
 * Draws the row of medals held in a decorations byte. drawDecorations clears the box, walks two
 * order tables and gives each medal whose bit is set the next free slot, and drawMedal picks its
 * routine. The pictures mix DrawMacro texts with arcs and paints placed relative to the slot's
 * origin. The texts share the screen's pen, so some go on from the place and colour where the one
 * before ended, and their order matters.
 */
#include "pictures/decorations.h"

#include <cmath>
#include <string_view>

#include "pictures/draw_macro.h"

namespace crewdesk {

namespace {

constexpr double fullCircle = 6.28;  // closes the outline at the small radii drawn here

// Blue, white and red stripes, then the two-pixel gold suspension line.
constexpr std::string_view starRibbon =
    "c9d10f1u11r1c15d12f1u13r1c4d14f1u15r1d14e1c15u13r1d12e1c9u11r1d10;bl5bd6c14d2";

constexpr std::string_view purpleHeartOutline =
    "c15d10f1c5u11r10d11g5h5be2p5,5bg2br10bu1c15u10bl5bd17c14d5h3l2g4d5f9e9u5h4l2g3;bd2p5,14";
constexpr std::string_view purpleHeartProfile =
    "c14;bf1br1d2g2f2d2l5u1e3bd1p14,14u1h2u1e2r1bg1p14,14";

constexpr std::string_view airMedalRibbon =
    "c1;d12f4u16l4bf1p1,1;h1r5c9d17r4u17l5bf2p9,9bh2r6;c1d16e4u12l4bf2p1,1bd17bl5c14d2";
constexpr std::string_view airMedalEmblem = "c6bu5d2f2d6nf2l3e2u2l3d3nl2u3h2f1r4u2";

constexpr std::string_view serviceCross =
    "c4d10f1u11br11d11e1u10bl2c9l9d12f4r1e4u12bg1p9,9bl3bd17c14r1d7r7d4l7d7l4u7l7u4r7u7r3bd2p14,"
    "14";

constexpr std::string_view flyingCrossRibbon =
    "c9d15r1u15r1c15d15r1c9u15r1d15r1c4u15r1c9d15r1u15r1c15d15r1c9u15r1d15r2c14nu2d2l13nu4r6d3";
// Has no colour of its own: it goes on in the gold the ribbon text set last.
constexpr std::string_view flyingCrossBody =
    "r5g5r4d4e5d10h5br2p14,14bl2d4l4f5l10e5bd2p14,14bu2l4u4g5u10f5bl2p14,14r2u4r4h5r4bd1p14,"
    "14bd5p14,14";

constexpr std::string_view honorPad =
    "c9e2r14f2d8g2l14h2u8bf2p9,9;bu1br6c15r1bd2bl5r1br7r1bd2br3r1bl8l1bl6l1bd2br3r1br7r1bd2bl4l1;"
    "c14bf2bd1r1d1l3u1r2";

constexpr int largeStarSize = 20;
constexpr int smallStarSize = 5;
constexpr int upwardStarBase = 342;  // first stroke from the top point
// The first stroke runs from the upper right point down to the left, which leaves the star with a
// single point at the bottom.
constexpr int tiltedStarBase = 306;

bool holds(std::uint8_t decorations, Medal medal) {
    // The shift binds tighter than the "&". With 0x05, bronzeStar gives 0x05 >> 2 = 1 and is held;
    // airMedal gives 0x05 >> 1 = 2, whose low bit is 0.
    return (decorations >> static_cast<int>(medal) & 1) != 0;
}

// Begins at the pen's place, which the caller sets to a point of the star. Each stroke starts
// where the last one ended, so they must run in the array's order with no move between them.
void runStar(DrawMacro& macro, int colour, int base, int size) {
    for (const std::string& stroke : starStrokes(colour, base, size)) {
        macro.run(stroke);
    }
}

void drawPurpleHeart(Screen& screen, DrawMacro& macro, int x, int y) {
    screen.plotPoint(x, y);
    macro.run(purpleHeartOutline);
    // Starts from where the outline left the pen, so no new origin may be set between the two
    // texts.
    macro.run(purpleHeartProfile);
}

// The Bronze and Silver Stars differ only in the colour of the small star.
void drawStarMedal(Screen& screen, DrawMacro& macro, int x, int y, int smallStarColour) {
    screen.plotPoint(x, y);
    macro.run(starRibbon);
    // The ribbon ends on the star's top point, (x + 5, y + 18).
    runStar(macro, 14, upwardStarBase, largeStarSize);
    // The strokes leave the sides of the inner pentagon undrawn, so this one paint from the middle
    // also reaches the five points.
    screen.paint(x + 5, y + 30, 14, 14);
    screen.plotPoint(x + 5, y + 25);
    // Drawn after the paint, which stops only at colour 14 and would cover a small star already
    // there.
    runStar(macro, smallStarColour, upwardStarBase, smallStarSize);
}

void drawAirMedal(Screen& screen, DrawMacro& macro, int x, int y) {
    screen.plotPoint(x, y);
    macro.run(airMedalRibbon);
    screen.drawArc(x + 7, y + 31, 8, 6, 0, fullCircle);
    // The ring comes first, because its colour 6 is the border that holds this paint.
    screen.paint(x + 7, y + 31, 14, 6);
    // No pixel at the centre: the emblem's first move does not draw.
    macro.placePen(x + 7, y + 31);
    macro.run(airMedalEmblem);
}

void drawServiceCross(Screen& screen, DrawMacro& macro, int x, int y) {
    screen.plotPoint(x, y);
    macro.run(serviceCross);
    screen.drawArc(x + 6, y + 27, 6, 7, 0, fullCircle);
}

void drawFlyingCross(Screen& screen, DrawMacro& macro, int x, int y) {
    screen.plotPoint(x, y);
    macro.run(flyingCrossRibbon);
    // Goes on from the ribbon's last pen position as well as its colour.
    macro.run(flyingCrossBody);
}

void drawMedalOfHonor(Screen& screen, DrawMacro& macro, int x, int y) {
    screen.plotPoint(x, y);
    macro.run(honorPad);
    screen.plotPoint(x + 16, y + 17);
    runStar(macro, 14, tiltedStarBase, largeStarSize);
    // Done before the small ring in colour 6 is drawn: the paint stops only at colour 14 and would
    // run over it.
    screen.paint(x + 10, y + 25, 14, 14);
    screen.drawArc(x + 10, y + 26, 12, 14, 0, fullCircle);
    screen.drawArc(x + 10, y + 26, 4, 6, 0, fullCircle);
}

// A further medal needs a case here and an entry in one of the two order tables below; without the
// entry its bit is never looked at.
void drawMedal(Screen& screen, DrawMacro& macro, Medal medal, int x, int y) {
    switch (medal) {
        case Medal::purpleHeart:
            drawPurpleHeart(screen, macro, x, y);
            break;
        case Medal::airMedal:
            drawAirMedal(screen, macro, x, y);
            break;
        case Medal::bronzeStar:
            drawStarMedal(screen, macro, x, y, 6);
            break;
        case Medal::silverStar:
            drawStarMedal(screen, macro, x, y, 15);
            break;
        case Medal::distinguishedServiceCross:
            drawServiceCross(screen, macro, x, y);
            break;
        case Medal::distinguishedFlyingCross:
            drawFlyingCross(screen, macro, x, y);
            break;
        case Medal::medalOfHonor:
            drawMedalOfHonor(screen, macro, x, y);
            break;
    }
}

// The row reads the byte as two hexadecimal digits: the low digit's medals in this
// order, then the high digit's, the latter only for a digit of 1 to 7 (bit 7 clear).
constexpr Medal lowDigitOrder[] = {Medal::purpleHeart, Medal::bronzeStar, Medal::silverStar,
                                   Medal::airMedal};
constexpr Medal highDigitOrder[] = {Medal::distinguishedServiceCross,
                                    Medal::distinguishedFlyingCross, Medal::medalOfHonor};

}  // namespace

std::array<std::string, 5> starStrokes(int colour, int base, int size) {
    // Size 20 gives chord 20, piece 8 and gap 4; size 5 gives 5, 2 and 1. Taking the gap as the
    // remainder keeps the three parts equal to the rounded chord.
    const long chord = std::lround(std::cos(0.157) * size);
    const long piece = std::lround(static_cast<double>(chord) * 19.0 / 49.0);
    const long gap = chord - 2 * piece;
    std::array<std::string, 5> strokes;
    for (int i = 0; i < 5; ++i) {
        // Base 342 gives 342, 126, 270, 54 and 198. Five turns of 144 degrees make two full
        // circles, which is why the outline closes. The remainder also keeps the angle within the
        // 360 that "ta" accepts.
        const int angle = (144 * i + base) % 360;
        strokes[static_cast<std::size_t>(i)] = "c" + std::to_string(colour) + "ta" +
                                               std::to_string(angle) + "d" + std::to_string(piece) +
                                               "bd" + std::to_string(gap) + "d" +
                                               std::to_string(piece) + "ta0";
    }
    return strokes;
}

void drawDecorations(Screen& screen, std::uint8_t decorations) {
    screen.fillRectangle(decorationsBoxLeft, decorationsBoxTop, decorationsBoxRight,
                         decorationsBoxBottom, 0);
    DrawMacro macro(screen);
    int slotOffset = 0;
    const auto drawHeld = [&](Medal medal) {
        if (holds(decorations, medal)) {
            // For 0x45 the purple heart goes to x 225, the Bronze Star to 247 and the Medal of
            // Honor to 269. Only a drawn medal moves the offset, so bits that are clear leave no
            // gap.
            drawMedal(screen, macro, medal, firstMedalX + slotOffset, medalY);
            slotOffset += medalSlotWidth;
        }
    };
    for (const Medal medal : lowDigitOrder) {
        drawHeld(medal);
    }
    const int highDigit = decorations >> 4;
    // With bit 7 set the digit is 8 or more, and none of the high medals is drawn even if their
    // bits are set.
    if (highDigit >= 1 && highDigit <= 7) {
        for (const Medal medal : highDigitOrder) {
            drawHeld(medal);
        }
    }
}

}  // namespace crewdesk
