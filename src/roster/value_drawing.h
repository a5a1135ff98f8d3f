#pragma once

#include "core/screen.h"
#include "roster/field_rows.h"

namespace crewdesk {

// A row's value at its cell in the current colour, covering the row's cells: the rows
// written as a number, a counter, a code's text or a percentage. Other rows draw nothing
// here.
void drawValue(Screen& screen, const FieldRow& row, int value);

// One ability: the percentage at `cell` in the current colour and its bar graph.
void percentBar(Screen& screen, Cell cell, int value);

}  // namespace crewdesk
