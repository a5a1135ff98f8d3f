#pragma once

#include <array>

#include "core/screen.h"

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

// One selectable line: where its star stands.
struct ScreenLine {
    int row;
    int column;
};

inline constexpr int arrowLineCount = 31;  // lines 1..31 are reached with the arrows
inline constexpr int starLineCount = 36;   // 32..36 are star positions for Tab only

// Entry n (1..36) is line n; entry 0 is unused so the numbers read as on screen.
inline constexpr std::array<ScreenLine, starLineCount + 1> lineTable = {{
    {0, 0},   {3, 21},  {4, 26},  {5, 26},  {6, 26},  {2, 61},  {3, 61},  {4, 61},
    {5, 61},  {6, 61},  {9, 23},  {12, 27}, {13, 27}, {14, 27}, {15, 27}, {16, 27},
    {17, 27}, {18, 27}, {19, 27}, {20, 27}, {21, 27}, {22, 27}, {23, 27}, {24, 27},
    {25, 27}, {26, 27}, {27, 27}, {9, 71},  {11, 67}, {14, 67}, {17, 70}, {21, 60},
    {14, 27}, {14, 31}, {14, 35}, {15, 27}, {15, 31},
}};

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

// The star "*" of line n in colour 7, leaving the colour at 7.
void writeStar(Screen& screen, int line);

// Removes the star from every line and wipes the decoration hint line.
void clearStars(Screen& screen);

// clearStars, then the star at line n in colour 7; leaves the colour at 15.
void drawStar(Screen& screen, int line);

// Writes blanks over the message line.
void wipeMessageLine(Screen& screen);

}  // namespace crewdesk
