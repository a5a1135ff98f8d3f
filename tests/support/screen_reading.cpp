/*
 * Turns a drawn page back into text and colours by way of the headless page export, so that tests
 * compare characters instead of pixels. rowCells splits a row into its characters, cellsAt joins a
 * stretch of them, and the whole-row text and the comparison of two pages are built on cellsAt.
 */
#include "support/screen_reading.h"

#include "platform/headless/page_export.h"
#include "roster/layout.h"

namespace crewdesk::testing {

namespace {

// The row must exist: past the last newline, npos + 1 wraps to 0 and the search starts again at
// the top.
std::string lineOf(const std::string& text, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) {
        start = text.find('\n', start) + 1;
    }
    return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

std::vector<std::string> rowCells(const Screen& screen, int row) {
    const std::string line = pageRowText(screen, row);
    std::vector<std::string> cells;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(line[at]);
        // The first byte of a UTF-8 character tells its length: 0xE2 starts one of three bytes, so
        // `at` moves on by 3.
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        cells.push_back(line.substr(at, length));
        at += length;
    }
    return cells;
}

std::string cellsAt(const Screen& screen, int row, int column, int count) {
    const std::vector<std::string> cells = rowCells(screen, row);
    std::string result;
    // Cells past the row's end are dropped: 5 cells from column 79 of 80 give two.
    for (int c = column; c < column + count && c <= static_cast<int>(cells.size()); ++c) {
        result += cells[static_cast<std::size_t>(c - 1)];
    }
    return result;
}

std::string rowText(const Screen& screen, int row) {
    return cellsAt(screen, row, 1, 80);
}

std::string rowColours(const Screen& screen, int row) {
    return lineOf(pageColours(screen), row);
}

std::vector<int> rowsDifferingBesideTheMessage(const Screen& page, const Screen& expected) {
    std::vector<int> rows;
    for (int row = 1; row <= 30; ++row) {
        const bool same = row == messageRow ? cellsAt(page, row, 1, messageColumn - 1) ==
                                                  cellsAt(expected, row, 1, messageColumn - 1)
                                            : rowText(page, row) == rowText(expected, row);
        if (!same) {
            rows.push_back(row);
        }
    }
    return rows;
}

}  // namespace crewdesk::testing
