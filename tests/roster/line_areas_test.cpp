// Where a pointer press selects a line: the areas of the lines (lines.h) against the cells
// of the roster screen, its field rows and the demo campaign's roster as drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/field_rows.h"
#include "roster/lines.h"
#include "support/printing.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

// Cells as the pointer counts them, from 0: the table's row and column less one.
TEST(LineAreas, APressFindsTheLineOfItsLabelStarOrValueAndNothingElse) {
    struct Case {
        int row, column;
        Line line;
    };
    const Case cases[] = {
        // The header: the frame, the file name, both halves and the blank row below.
        {0, 10, Line::none},
        {1, 0, Line::none},  // the frame's left side
        {1, 4, Line::none},  // "File *.BSG"
        {1, 30, Line::none},
        {1, 43, Line::planeName},  // the right half's first column
        {1, 60, Line::planeName},  // the star's cell
        {1, 78, Line::planeName},  // the last cell inside the frame
        {1, 79, Line::none},       // the frame's right side
        {2, 1, Line::playerName},
        {2, 4, Line::playerName},  // "Player"
        {2, 25, Line::playerName},
        {2, 42, Line::playerName},  // the left half's last column
        {2, 43, Line::status},
        {3, 10, Line::missionsStarted},
        {3, 50, Line::insignia},
        {4, 28, Line::missionsCompleted},
        {4, 70, Line::planeDate},
        {5, 5, Line::missionsAborted},
        {5, 44, Line::planesShotDown},
        {6, 20, Line::none},  // the header's blank row
        {7, 20, Line::none},  // the frame below it
        // The crew panel, its frame and the one between it and the mission panel.
        {8, 12, Line::positionSelector},  // "P"
        {8, 36, Line::positionSelector},  // "Appointed"
        {9, 10, Line::none},              // blank
        {10, 2, Line::none},              // the position's name: no star stands there
        {11, 1, Line::firstName},
        {11, 48, Line::firstName},
        {11, 49, Line::none},  // the frame between the panels
        {11, 50, Line::none},
        {11, 0, Line::none},
        {12, 30, Line::surname},
        {13, 31, Line::birthDate},  // the month, a part Tab chooses
        {14, 31, Line::faceCap},
        {15, 20, Line::rank},
        {16, 26, Line::missions},
        {17, 30, Line::condition},
        {18, 2, Line::recovery},
        {19, 40, Line::morale},  // the bar graph
        {20, 3, Line::health},
        {21, 26, Line::medical},
        {22, 10, Line::gunnery},
        {23, 10, Line::piloting},
        {24, 10, Line::bombing},
        {25, 10, Line::navigation},
        {26, 2, Line::decorations},
        {27, 30, Line::decorations},  // the medals' box
        {28, 47, Line::decorations},
        {29, 30, Line::none},  // the bottom frame
        // The mission panel: each line from its label to its value.
        {8, 51, Line::missionSelector},
        {8, 78, Line::missionSelector},
        {8, 79, Line::none},
        {9, 60, Line::none},
        {10, 60, Line::target},  // "Target :"
        {11, 52, Line::target},  // the target's two rows
        {12, 70, Line::target},
        {13, 62, Line::missionDate},
        {14, 55, Line::missionDate},
        {15, 60, Line::none},
        {16, 63, Line::result},
        {17, 56, Line::result},
        {18, 60, Line::none},
        {19, 58, Line::victories},  // "Planes shot down :"
        {20, 61, Line::victories},
        {21, 60, Line::none},  // the panel's last row, blank
        {22, 60, Line::none},  // the frame below it
        // The key hints.
        {23, 55, Line::none},
        {26, 60, Line::none},
        {29, 79, Line::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineAtPointer(c.row, c.column), c.line)
            << "at row " << c.row << ", column " << c.column;
    }
}

// The arrow line a field row's value belongs to: the birth date's and the face and cap's
// parts to their line.
Line arrowLineOf(const FieldRow& row) {
    switch (row.line) {
        case Line::birthYear:
        case Line::birthMonth:
        case Line::birthDay:
            return Line::birthDate;
        case Line::face:
        case Line::cap:
            return Line::faceCap;
        default:
            return row.line;
    }
}

TEST(LineAreas, EveryValueOfALineLiesInItsArea) {
    for (const FieldRow& row : fieldRows) {
        const Line line = arrowLineOf(row);
        if (!isArrowLine(line) || row.cells == 0) {
            continue;
        }
        const int last = row.value.column + row.cells - 1;
        EXPECT_EQ(lineAtCell(row.value.row, row.value.column), line) << "field " << int(row.field);
        EXPECT_EQ(lineAtCell(row.value.row, last), line) << "field " << int(row.field);
        EXPECT_EQ(lineAtCell(screenLine(line).row, screenLine(line).column), line);
    }
    EXPECT_EQ(lineAtCell(fieldRow(Field::target).value.row + 1, 52), Line::target)
        << "the target's second row";
}

// Every text the demo roster shows inside its panels belongs to a line, but for the file
// name, the position's name and the key hints: a label moved in the layout and not in the
// areas would be found here.
TEST(LineAreas, EveryTextOfTheDrawnRosterIsOnALineButTheUnselectableOnes) {
    testing::ProgramHarness program;
    program.files.putFile("DEMO.BSG", testing::demoBytes());
    ASSERT_FALSE(program.run(" DEMO{Enter}"));
    const auto unselectable = [](int row, int column) {
        return (row == 2 && column < lineAreaEntries::headerSplit) ||
               (row == 11 && column < lineAreaEntries::missionLeft) ||
               (row >= 24 && column >= lineAreaEntries::missionLeft);
    };
    int onLines = 0;
    for (int row = 1; row <= textRows; ++row) {
        const std::vector<std::string> cells = testing::rowCells(program.ctx.screen, row);
        for (int column = 1; column <= textColumns; ++column) {
            const std::string& cell = cells[static_cast<std::size_t>(column - 1)];
            if (cell == " " || cell == "\xEF\xBF\xBD") {  // blank, or a picture's pixels
                continue;
            }
            if (unselectable(row, column)) {
                EXPECT_EQ(lineAtCell(row, column), Line::none) << row << "," << column;
            } else {
                EXPECT_NE(lineAtCell(row, column), Line::none)
                    << "'" << cell << "' at " << row << "," << column;
                ++onLines;
            }
        }
    }
    EXPECT_GT(onLines, 31 * 5) << "the labels and values were read";
}

}  // namespace
}  // namespace crewdesk
