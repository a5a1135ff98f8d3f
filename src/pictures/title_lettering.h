#pragma once

#include <array>
#include <string_view>

namespace crewdesk {

// The title word in two lines of drawing-language lettering: CREW in big letters, each a
// closed outline from its origin back to it, and DESK in thin open strokes.

// The lettering origin; the big letters' origins lie on its row.
inline constexpr int letteringX = 150;
inline constexpr int letteringY = 70;

// The thin line's origin.
inline constexpr int thinLineX = letteringX + 80;
inline constexpr int thinLineY = letteringY + 220;

// A point inside every big letter's outline, from its origin: the face fill starts there.
inline constexpr int faceFillDx = 15;
inline constexpr int faceFillDy = 8;

struct BigLetter {
    char letter;
    int offset;                   // of the origin from letteringX
    std::string_view outline;     // closed, colour not set: the caller puts "c" + colour before it
    std::string_view moveInside;  // from the origin, without drawing, to a point inside
};

extern const std::array<BigLetter, 4> bigLetters;

// The whole thin line as open strokes, 50 pixels tall, colour not set.
extern const std::string_view thinLine;

}  // namespace crewdesk
