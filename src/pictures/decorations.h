#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/screen.h"

namespace crewdesk {

// The decorations box right of the "Decorations" label: text columns 28 to 48 of rows
// 27 to 29 and the bottom pixel line of row 26.
inline constexpr int decorationsBoxLeft = 220;
inline constexpr int decorationsBoxTop = 415;
inline constexpr int decorationsBoxRight = 380;
inline constexpr int decorationsBoxBottom = 459;

// The first medal's origin; each medal drawn moves the next one medalSlotWidth to the right.
inline constexpr int firstMedalX = 225;
inline constexpr int medalY = 419;
inline constexpr int medalSlotWidth = 22;

// The medals by their bit in the decorations byte.
enum class Medal : std::uint8_t {
    purpleHeart = 0,
    airMedal = 1,
    bronzeStar = 2,
    silverStar = 3,
    distinguishedServiceCross = 4,
    distinguishedFlyingCross = 5,
    medalOfHonor = 6,
};

// Clears the decorations box and draws the held medals left to right, without gaps.
// Leaves the pen at the end of the last picture and its turn angle at 0.
void drawDecorations(Screen& screen, std::uint8_t decorations);

// The five stroke texts of a star outline, each turned by its own angle: a stroke
// draws a piece, skips one (a side of the inner pentagon) and draws another, and the
// five close on the pixel where the first began. size is 20 for the large star and 5
// for the small one; base is the first stroke's angle in degrees.
std::array<std::string, 5> starStrokes(int colour, int base, int size);

}  // namespace crewdesk
