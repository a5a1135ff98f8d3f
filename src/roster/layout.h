#pragma once

#include <array>

#include "core/screen.h"
#include "roster/lines.h"

namespace crewdesk {

inline constexpr int messageRow = 7;
inline constexpr int messageColumn = 30;
inline constexpr int decorationHintRow = 28;
inline constexpr int decorationHintColumn = 2;

// Colour roles of the roster screen.
inline constexpr int backgroundColour = 0;
inline constexpr int labelColour = 8;
inline constexpr int valueColour = 15;
inline constexpr int highlightColour = 7;

// The medal names of the decoration hint line, by selectedMedal.
inline constexpr std::array<std::string_view, 7> medalHints = {
    "Purple heart  +/-       ", "Air medal  +/-          ", "Bronze star +/-         ",
    "Silver star  +/-        ", "Dist. service cross  +/-", "Dist. flying cross  +/- ",
    "Cong. med. honour  +/-  ",
};

// The fixed labels and key hints; with headerOnly only those of the header panel.
// Leaves the colour at 8.
void drawLabels(Screen& screen, bool headerOnly);

// Writes text at (row, column) in the current colour, without a line end.
void writeAt(Screen& screen, int row, int column, std::string_view text);

// Writes text at (row, column) in the current colour, followed by blanks up to `cells`
// cells: a value's whole field, so that no character of a longer value before it stays
// beside it. A longer text is written whole.
void writeField(Screen& screen, int row, int column, std::string_view text, int cells);

// The star "*" of the line in colour 7, leaving the colour at 7.
void writeStar(Screen& screen, Line line);

// Removes the star from every line and wipes the decoration hint line.
void clearStars(Screen& screen);

// clearStars, then the star of the line in colour 7; leaves the colour at 15.
void drawStar(Screen& screen, Line line);

// Writes blanks over the message line.
void wipeMessageLine(Screen& screen);

}  // namespace crewdesk
