/*
 * Walks the header's field rows and picks the source of each value by the row's format, while the
 * row itself supplies the cell and the width.
 */
#include "roster/header_panel.h"

#include "roster/field_values.h"
#include "roster/layout.h"
#include "roster/value_drawing.h"

namespace crewdesk {

void drawHeaderValues(Screen& screen, const SaveGame& game) {
    const PlaneRecord& plane = game.plane;
    screen.setColour(valueColour);
    for (const FieldRow& row : rowsFrom(firstFieldOf(Panel::header))) {
        const Cell cell = row.value;
        switch (row.format) {
            case Format::own:  // the file name, as typed: it is in no record
                writeField(screen, cell.row, cell.column, game.fileName, row.cells);
                break;
            case Format::name:
                writeField(screen, cell.row, cell.column, storedName(plane, row), row.cells);
                break;
            default:
                // storedNumber gives 0 for a row with no integral field in PlaneRecord, so such a
                // row would show as zero.
                drawValue(screen, row, storedNumber(plane, row));
                break;
        }
    }
}

}  // namespace crewdesk
