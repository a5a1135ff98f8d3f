#pragma once

#include <string>
#include <vector>

#include "core/screen.h"

namespace crewdesk::testing {

// The text grid as the replay tool reads it back: row r (1..30), one UTF-8 character
// per cell.
std::vector<std::string> rowCells(const Screen& screen, int row);

// count cells of row from column (1-based), joined as UTF-8.
std::string cellsAt(const Screen& screen, int row, int column, int count);

// The whole row, 80 cells, as UTF-8.
std::string rowText(const Screen& screen, int row);

// The attribute of the glyph in each cell of the row ("." blank, "?" unreadable).
std::string rowColours(const Screen& screen, int row);

// The rows (1..30) whose text differs between the two pages, the message line's from its
// message column left out: what a message that differs changed besides.
std::vector<int> rowsDifferingBesideTheMessage(const Screen& page, const Screen& expected);

}  // namespace crewdesk::testing
