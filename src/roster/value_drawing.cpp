#include "roster/value_drawing.h"

#include <algorithm>

#include "roster/layout.h"

namespace crewdesk {

namespace {

constexpr int percentCells = 5;  // "255 %"
constexpr int fullBar = 100;     // the filled part never leaves the empty bar

}  // namespace

void drawValue(Screen& screen, const FieldRow& row, int value) {
    const Cell cell = row.value;
    switch (row.format) {
        case Format::number:
            writeField(screen, cell.row, cell.column, numberText(value), row.cells);
            break;
        case Format::counter:
            writeField(screen, cell.row, cell.column, pictureText("###", value), row.cells);
            break;
        case Format::text:
            writeField(screen, cell.row, cell.column, row.text(static_cast<std::int16_t>(value)),
                       row.cells);
            break;
        case Format::percent:
            percentBar(screen, cell, value);
            break;
        default:
            break;
    }
}

void percentBar(Screen& screen, Cell cell, int value) {
    const int y = 16 * cell.row;
    writeField(screen, cell.row, cell.column, pictureText("### %", value), percentCells);
    // The empty bar, 103 by 6 pixels in the middle of the row, then the filled part,
    // 4 pixels high; even 0 fills the first column. A value above 100, as a file may
    // hold, fills the bar and no more: beyond it lie the mission panel's values.
    screen.fillRectangle(260, y - 12, 362, y - 7, labelColour);
    screen.fillRectangle(261, y - 11, 261 + std::min(value, fullBar), y - 8, 2);
}

}  // namespace crewdesk
