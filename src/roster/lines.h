#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace crewdesk {

// The lines of the roster screen a star can stand on, named by what they select and
// numbered in the order the arrows walk them. This header is the one place that knows
// where each line's star stands, which panel it belongs to and where the arrows lead from
// it; what the line's value is, where it is written and how it steps, its field row says
// (field_rows.h).
enum class Line : std::uint8_t {
    none = 0,  // no line yet: before the first display has put the star anywhere

    // The plane header.
    playerName = 1,
    missionsStarted,
    missionsCompleted,
    missionsAborted,
    planeName,
    status,
    insignia,
    planeDate,
    planesShotDown,

    // The crew member panel.
    positionSelector,
    firstName,
    surname,
    birthDate,
    faceCap,
    rank,
    missions,
    condition,
    recovery,
    morale,
    health,
    medical,
    gunnery,
    piloting,
    bombing,
    navigation,
    decorations,

    // The mission panel.
    missionSelector,
    target,
    missionDate,
    result,
    victories,

    // Where the star stands for the parts of the birth date and of the face and cap,
    // reached with Tab only; the current line stays birthDate or faceCap meanwhile.
    birthYear,
    birthMonth,
    birthDay,
    face,
    cap,
};

enum class Panel : std::uint8_t { header, crew, mission };

// One line: the cell of its star, its panel, and the line each arrow takes the star to.
// The star stands just left of the value it selects. right and left name a line on the
// same row of the next panel column, or none where the arrow acts as down or up (which,
// unlike the jumps, also resets the parts chosen with Tab). The Tab-only lines lead
// nowhere.
struct ScreenLine {
    Line line;
    int row;
    int column;
    Panel panel;
    Line up;
    Line down;
    Line right;
    Line left;
};

inline constexpr std::size_t lineCount = 36;

namespace lineTableEntries {
using enum Line;
using enum Panel;

// clang-format off
inline constexpr std::array<ScreenLine, lineCount> lineTable = {{
//   line               row col panel    up                 down               right            left
    {playerName,         3, 21, header,  playerName,        missionsStarted,   status,          none},
    {missionsStarted,    4, 26, header,  playerName,        missionsCompleted, insignia,        none},
    {missionsCompleted,  5, 26, header,  missionsStarted,   missionsAborted,   planeDate,       none},
    {missionsAborted,    6, 26, header,  missionsCompleted, planeName,         planesShotDown,  none},
    {planeName,          2, 61, header,  missionsAborted,   status,            none,            playerName},
    {status,             3, 61, header,  planeName,         insignia,          none,            playerName},
    {insignia,           4, 61, header,  status,            planeDate,         none,            missionsStarted},
    {planeDate,          5, 61, header,  insignia,          planesShotDown,    none,            missionsCompleted},
    {planesShotDown,     6, 61, header,  planeDate,         positionSelector,  none,            missionsAborted},
    {positionSelector,   9, 23, crew,    planesShotDown,    firstName,         missionSelector, none},
    {firstName,         12, 27, crew,    positionSelector,  surname,           target,          none},
    {surname,           13, 27, crew,    firstName,         birthDate,         target,          none},
    {birthDate,         14, 27, crew,    surname,           faceCap,           missionDate,     none},
    {faceCap,           15, 27, crew,    birthDate,         rank,              missionDate,     none},
    {rank,              16, 27, crew,    faceCap,           missions,          missionDate,     none},
    {missions,          17, 27, crew,    rank,              condition,         result,          none},
    {condition,         18, 27, crew,    missions,          recovery,          result,          none},
    {recovery,          19, 27, crew,    condition,         morale,            result,          none},
    {morale,            20, 27, crew,    recovery,          health,            victories,       none},
    {health,            21, 27, crew,    morale,            medical,           victories,       none},
    {medical,           22, 27, crew,    health,            gunnery,           victories,       none},
    {gunnery,           23, 27, crew,    medical,           piloting,          victories,       none},
    {piloting,          24, 27, crew,    gunnery,           bombing,           victories,       none},
    {bombing,           25, 27, crew,    piloting,          navigation,        victories,       none},
    {navigation,        26, 27, crew,    bombing,           decorations,       victories,       none},
    {decorations,       27, 27, crew,    navigation,        missionSelector,   victories,       none},
    {missionSelector,    9, 71, mission, decorations,       target,            none,            positionSelector},
    {target,            11, 67, mission, missionSelector,   missionDate,       none,            firstName},
    {missionDate,       14, 67, mission, target,            result,            none,            birthDate},
    {result,            17, 70, mission, missionDate,       victories,         none,            missions},
    {victories,         21, 60, mission, result,            victories,         none,            health},
    {birthYear,         14, 27, crew,    none,              none,              none,            none},
    {birthMonth,        14, 31, crew,    none,              none,              none,            none},
    {birthDay,          14, 35, crew,    none,              none,              none,            none},
    {face,              15, 27, crew,    none,              none,              none,            none},
    {cap,               15, 31, crew,    none,              none,              none,            none},
}};
// clang-format on

}  // namespace lineTableEntries

using lineTableEntries::lineTable;

// The line's number, as the table counts (1 for the first).
constexpr int lineNumber(Line line) {
    return static_cast<int>(line);
}

// Everything the table says of a line other than none.
constexpr const ScreenLine& screenLine(Line line) {
    return lineTable[static_cast<std::size_t>(lineNumber(line) - 1)];
}

// The lines the arrows reach, one of which is always the current line once the key
// loop runs.
inline constexpr Line firstArrowLine = Line::playerName;
inline constexpr Line lastArrowLine = Line::victories;
constexpr bool isArrowLine(Line line) {
    return line >= firstArrowLine && line <= lastArrowLine;
}

// Where a pointer press selects a line: a rectangle of cells holding the line's label,
// star and value, in the table's rows and columns. Each spans its panel's column from
// frame to frame (the header has two columns, split between its labels), so that a press
// anywhere along a line's label or its value, bar graph or medals included, counts; the
// rows without a line (the file name, the position's name, the blank rows) are in none,
// nor are the frames and the key hints.
struct LineArea {
    Line line;
    int top;
    int bottom;
    int left;
    int right;
};

namespace lineAreaEntries {
using enum Line;

inline constexpr int headerLeft = 2;
inline constexpr int headerSplit = 44;  // the first column of the header's right half
inline constexpr int headerRight = 79;
inline constexpr int crewLeft = 2;
inline constexpr int crewRight = 49;
inline constexpr int missionLeft = 52;
inline constexpr int missionRight = 79;

// clang-format off
inline constexpr std::array<LineArea, lineNumber(lastArrowLine)> lineAreas = {{
//   line              top bottom left              right
    {playerName,         3,  3, headerLeft,       headerSplit - 1},
    {missionsStarted,    4,  4, headerLeft,       headerSplit - 1},
    {missionsCompleted,  5,  5, headerLeft,       headerSplit - 1},
    {missionsAborted,    6,  6, headerLeft,       headerSplit - 1},
    {planeName,          2,  2, headerSplit,      headerRight},
    {status,             3,  3, headerSplit,      headerRight},
    {insignia,           4,  4, headerSplit,      headerRight},
    {planeDate,          5,  5, headerSplit,      headerRight},
    {planesShotDown,     6,  6, headerSplit,      headerRight},
    {positionSelector,   9,  9, crewLeft,         crewRight},
    {firstName,         12, 12, crewLeft,         crewRight},
    {surname,           13, 13, crewLeft,         crewRight},
    {birthDate,         14, 14, crewLeft,         crewRight},
    {faceCap,           15, 15, crewLeft,         crewRight},
    {rank,              16, 16, crewLeft,         crewRight},
    {missions,          17, 17, crewLeft,         crewRight},
    {condition,         18, 18, crewLeft,         crewRight},
    {recovery,          19, 19, crewLeft,         crewRight},
    {morale,            20, 20, crewLeft,         crewRight},
    {health,            21, 21, crewLeft,         crewRight},
    {medical,           22, 22, crewLeft,         crewRight},
    {gunnery,           23, 23, crewLeft,         crewRight},
    {piloting,          24, 24, crewLeft,         crewRight},
    {bombing,           25, 25, crewLeft,         crewRight},
    {navigation,        26, 26, crewLeft,         crewRight},
    {decorations,       27, 29, crewLeft,         crewRight},  // the medals' box below the row
    {missionSelector,    9,  9, missionLeft,      missionRight},
    {target,            11, 13, missionLeft,      missionRight},  // the label, then two rows
    {missionDate,       14, 15, missionLeft,      missionRight},  // the label, then the date
    {result,            17, 18, missionLeft,      missionRight},
    {victories,         20, 21, missionLeft,      missionRight},  // the label above the star
}};
// clang-format on

}  // namespace lineAreaEntries

using lineAreaEntries::lineAreas;

// The arrow line whose area holds the text cell (row, column) of the table's numbering,
// or none.
constexpr Line lineAtCell(int row, int column) {
    for (const LineArea& area : lineAreas) {
        if (row >= area.top && row <= area.bottom && column >= area.left && column <= area.right) {
            return area.line;
        }
    }
    return Line::none;
}

// The line at a pointer press's cell: the pointer counts rows and columns from 0, the
// table from 1.
constexpr Line lineAtPointer(int row, int column) {
    return lineAtCell(row + 1, column + 1);
}

// Each arrow line has one area, in line order, holding its star, and no two overlap.
static_assert([] {
    for (std::size_t i = 0; i < lineAreas.size(); ++i) {
        const LineArea& area = lineAreas[i];
        const ScreenLine& line = lineTable[i];
        if (area.line != line.line || line.row < area.top || line.row > area.bottom ||
            line.column < area.left || line.column > area.right) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            const LineArea& other = lineAreas[j];
            if (area.top <= other.bottom && other.top <= area.bottom && area.left <= other.right &&
                other.left <= area.right) {
                return false;
            }
        }
    }
    return true;
}());

// The star positions of the parts Tab chooses on the birth date and on the face and cap,
// left to right.
inline constexpr std::array<Line, 3> birthDateParts = {Line::birthYear, Line::birthMonth,
                                                       Line::birthDay};
inline constexpr std::array<Line, 2> faceCapParts = {Line::face, Line::cap};

// The table is in line order, and only the arrow lines lead anywhere.
static_assert([] {
    for (std::size_t i = 0; i < lineTable.size(); ++i) {
        const ScreenLine& entry = lineTable[i];
        if (lineNumber(entry.line) != static_cast<int>(i) + 1 ||
            isArrowLine(entry.line) != (entry.up != Line::none && entry.down != Line::none)) {
            return false;
        }
    }
    return true;
}());

}  // namespace crewdesk
