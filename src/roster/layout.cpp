/*
 * Puts the roster page's fixed text on the screen from tables of row, column and string, and gives
 * the value panels their means of writing fields and stars. Text passes through writeAt, which
 * prints in whatever colour was set last, so the order of the setColour calls decides how each
 * text looks. Stars take their cells from lineTable.
 */
#include "roster/layout.h"

#include <string>
#include <string_view>

#include "core/messages.h"

namespace crewdesk {

namespace {

struct Label {
    int row;
    int column;
    std::string_view text;
};

// Code 24 and 25 are the up and down arrows of the screen font.
constexpr Label keyHints[] = {
    {24, 53, "\x18\x19 : Move cursor        "},
    {25, 53, "Tab : Next field         "},
    {26, 53, "+/- : Change data "},
    {27, 53, "F10 : Save      "},
    {28, 53, "F1 : Help             "},
    {29, 53, "Escape : Quit to DOS"},
};

// In the order they are written; 248 is the degree sign.
constexpr Label headerLabels[] = {
    {2, 5, "File *.BSG     : "},     {2, 45, "Plane name     :"},
    {3, 45, "Status         :"},     {3, 5, "Player         :"},
    {4, 45, "Insignia n\xF8    :"},  {5, 45, "Date           :"},
    {6, 45, "Planes shot down :"},   {4, 5, "Missions started    :"},
    {5, 5, "Missions completed  :"}, {6, 5, "Missions aborted    :"},
};

// Each column 2 label is 26 characters long, so its last blank lands on column 27, the star cell,
// and the value starts at 28; writing the labels again erases a star there.
constexpr Label crewAndMissionLabels[] = {
    {11, 2, "Position                : "}, {11, 59, "Target :"},
    {12, 2, "First name              : "}, {13, 2, "Name                    : "},
    {14, 2, "Date of birth           : "}, {14, 60, "Date : "},
    {15, 2, "Face / Cap              : "}, {16, 2, "Rank                    : "},
    {17, 2, "Number of missions      : "}, {17, 61, "Result :"},
    {18, 2, "Condition               : "}, {19, 2, "Recovery                : "},
    {20, 2, "Morale                  : "}, {20, 56, "Planes shot down :"},
    {21, 2, "Health                  : "}, {22, 2, "Medical abilities       : "},
    {23, 2, "Gunnery    ,,           : "}, {24, 2, "Piloting   ,,           : "},
    {25, 2, "Bombing    ,,           : "}, {26, 2, "Navigation ,,           : "},
    {27, 2, "Decorations             : "},
};

void writeLabel(Screen& screen, const Label& label) {
    writeAt(screen, label.row, label.column, label.text);
}

}  // namespace

void drawLabels(Screen& screen, bool headerOnly) {
    // Clears the header's values too and, with its bottom edge at 16 * 7 - 1 = 111, the message
    // line in row 7, so the header values have to be drawn after the labels.
    screen.fillRectangle(6, 9, 630, 111, backgroundColour);  // the header interior
    screen.setColour(labelColour);
    for (const Label& label : keyHints) {
        writeLabel(screen, label);
    }
    for (const Label& label : headerLabels) {
        writeLabel(screen, label);
    }
    if (headerOnly) {
        return;
    }
    // The key letters P and M stand out in the highlight colour before their labels.
    writeLabel(screen, {9, 14, "osition : "});
    screen.setColour(highlightColour);
    writeLabel(screen, {9, 13, "P"});
    screen.setColour(labelColour);
    writeLabel(screen, {9, 63, "ission : "});
    screen.setColour(highlightColour);
    writeLabel(screen, {9, 62, "M"});
    screen.setColour(labelColour);
    for (const Label& label : crewAndMissionLabels) {
        writeLabel(screen, label);
    }
}

void writeAt(Screen& screen, int row, int column, std::string_view text) {
    screen.setCursor(row, column);
    screen.printText(text, false);
}

void writeField(Screen& screen, int row, int column, std::string_view text, int cells) {
    std::string padded(text);
    // resize would cut a longer text, hence the test: with cells at 10, 4 characters gain 6 blanks
    // while 12 stay 12.
    if (static_cast<int>(padded.size()) < cells) {
        padded.resize(static_cast<std::size_t>(cells), ' ');
    }
    writeAt(screen, row, column, padded);
}

void writeStar(Screen& screen, Line line) {
    screen.setColour(highlightColour);
    // The line must not be none, since the look-up uses its number minus one: health, number 20,
    // is entry 19, at row 21, column 27.
    writeAt(screen, screenLine(line).row, screenLine(line).column, "*");
}

void clearStars(Screen& screen) {
    // Blanks the Tab-only cells as well, so no caller has to remember where the star stood.
    for (const ScreenLine& line : lineTable) {
        writeAt(screen, line.row, line.column, " ");
    }
    writeAt(screen, decorationHintRow, decorationHintColumn, "                        ");
}

void drawStar(Screen& screen, Line line) {
    // Clearing must come first, since the new star's cell is among those blanked.
    clearStars(screen);
    writeStar(screen, line);
    screen.setColour(valueColour);
}

void wipeMessageLine(Screen& screen) {
    writeAt(screen, messageRow, messageColumn, messages::wipe);
}

}  // namespace crewdesk
