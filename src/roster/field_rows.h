#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>

#include "records/savegame.h"
#include "roster/lines.h"
#include "tables/calendar.h"
#include "tables/code_tables.h"
#include "tables/crew_names.h"

namespace crewdesk {

// The values of the roster screen and of the save file, one row each: the panels draw by
// walking the rows, the rules and the navigation take ranges and cells from them, and the
// codec reads and writes the stored fields through them. Adding a field is one row here
// (and, where it has a rule, one rule in editing/).
enum class Field : std::uint8_t {
    // The plane header, in the order it is drawn.
    fileName,
    planeName,
    status,
    playerName,
    insignia,
    planeDate,
    missionsStarted,
    missionsCompleted,
    missionsAborted,
    planesShotDown,

    // The crew member panel, in the order it is drawn; its selector's number is drawn by
    // the selector alone.
    positionSelector,
    position,
    crewType,  // "Appointed " or "Substitute", by the position number
    decorations,
    firstName,
    surname,
    birthYear,
    birthMonth,
    birthDay,
    face,
    cap,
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

    // The mission panel, likewise.
    missionSelector,
    target,
    missionDate,
    result,
    victories,
    opaqueByte,  // the game's, kept as read and never shown
};

struct Cell {
    int row = 0;
    int column = 0;
};

// How a row's value is written at its cell, covering `cells` cells.
enum class Format : std::uint8_t {
    number,        // as printNumber writes it: " 12 "
    counter,       // the picture "###", a counter of the header
    text,          // the text of the code, by the row's `text`
    name,          // the stored bytes as they stand
    percent,       // "### %" and its bar graph
    own,           // a shape of its own, drawn by hand beside the panel's rows
    withPrevious,  // drawn as part of the row before it (the birth date's month and day, the cap)
    hidden,        // never drawn
};

// Where a value lives: the record's member and its offset in the record's bytes, its size
// that of the member (a byte, a little-endian 16-bit word, or the bytes of a name).
template <typename Record, typename Value>
struct Member {
    using RecordType = Record;
    using ValueType = Value;
    Value Record::*field;
    std::size_t offset;
};

using Stored =
    std::variant<std::monostate,  // in no record: the editing state, or the typed name
                 Member<PlaneRecord, std::int16_t>,
                 Member<PlaneRecord, std::array<std::uint8_t, planeNameSize>>,
                 Member<PlaneRecord, std::array<std::uint8_t, playerNameSize>>,
                 Member<CrewRecord, std::int16_t>, Member<CrewRecord, std::uint8_t>,
                 Member<MissionRecord, std::int16_t>, Member<MissionRecord, std::uint8_t>>;

// The values "+" and "-" step through: low to high - 1 (see cycleValue). For a name, the
// characters its entry takes. A row whose bound follows the plane says so.
struct Range {
    int low = 0;
    int high = 0;
    bool highFollowsPlane = false;  // one more than the plane's started missions
};

struct FieldRow {
    Field field;
    Line line;  // where its star stands (lineTable); none where no star reaches it
    Panel panel;
    Cell value;
    int cells;
    Format format;
    std::string (*text)(std::int16_t);  // for Format::text
    Stored stored;
    Range range;
    Field redrawFrom;  // after a change, the panel is drawn again from this row on
};

// The value cell of most lines: just right of the star.
constexpr Cell besideStar(Line line) {
    return {screenLine(line).row, screenLine(line).column + 1};
}

// The widest a number gets on the page: printNumber of a byte (" 255 ") and of a 16-bit
// word ("-32768 "), and the picture "###" of a 16-bit word ("%-32768").
inline constexpr int byteNumberCells = 5;
inline constexpr int wordNumberCells = 7;
inline constexpr int wordPictureCells = 7;

inline constexpr std::size_t fieldCount = 38;

namespace fieldRowEntries {
using enum Field;
using F = Format;
using P = PlaneRecord;
using C = CrewRecord;
using M = MissionRecord;
using Word = std::int16_t;
using Byte = std::uint8_t;
using PlaneName = std::array<std::uint8_t, planeNameSize>;
using PlayerName = std::array<std::uint8_t, playerNameSize>;

inline std::string date18(std::int16_t day) {
    return dateText(day, 18);
}
inline std::string date28(std::int16_t day) {
    return dateText(day, 28);
}

// Offsets are in the record: the plane from byte 0 (41, 50 and 51 unused), each mission
// entry of 10 bytes (8 unused), each crew record of 26 (3, 4 and 23 to 25 unused).
// clang-format off
inline constexpr std::array<FieldRow, fieldCount> fieldRows = {{
//   field              line                     panel           value cell                        cells format     text            stored                                       range             redraw from
    // The name typed at the prompt, in no record: eight characters and seven blanks.
    {fileName,          Line::none,              Panel::header,  {2, 22},                          15, F::own,       nullptr,        {},                                          {0, 8},           fileName},
    {planeName,         Line::planeName,         Panel::header,  besideStar(Line::planeName),      17, F::name,      nullptr,        Member<P, PlaneName>{&P::planeName, 6},      {0, 15},          fileName},
    {status,            Line::status,            Panel::header,  besideStar(Line::status),         17, F::text,      statusText,     Member<P, Word>{&P::status, 0},              {0, 5},           fileName},
    {playerName,        Line::playerName,        Panel::header,  besideStar(Line::playerName),     18, F::name,      nullptr,        Member<P, PlayerName>{&P::playerName, 23},   {0, 18},          fileName},
    {insignia,          Line::insignia,          Panel::header,  besideStar(Line::insignia),       wordNumberCells, F::number, nullptr, Member<P, Word>{&P::insignia, 4},       {0, 7},           fileName},
    // A day outside the calendar fails here, leaving the counters below undrawn.
    {planeDate,         Line::planeDate,         Panel::header,  besideStar(Line::planeDate),      17, F::text,      date18,         Member<P, Word>{&P::date, 2},                {0, 556},         fileName},
    {missionsStarted,   Line::missionsStarted,   Panel::header,  besideStar(Line::missionsStarted),   wordPictureCells, F::counter, nullptr, Member<P, Word>{&P::missionsStarted, 42},   {0, 129}, fileName},
    {missionsCompleted, Line::missionsCompleted, Panel::header,  besideStar(Line::missionsCompleted), wordPictureCells, F::counter, nullptr, Member<P, Word>{&P::missionsCompleted, 46}, {0, 26},  fileName},
    {missionsAborted,   Line::missionsAborted,   Panel::header,  besideStar(Line::missionsAborted),   wordPictureCells, F::counter, nullptr, Member<P, Word>{&P::missionsAborted, 44},   {0, 123}, fileName},
    {planesShotDown,    Line::planesShotDown,    Panel::header,  besideStar(Line::planesShotDown),    wordPictureCells, F::counter, nullptr, Member<P, Word>{&P::planesShotDown, 48},    {0, 251}, fileName},

    {positionSelector,  Line::positionSelector,  Panel::crew,    besideStar(Line::positionSelector), 4, F::hidden,  nullptr,        {},                                          {1, crewCount + 1}, position},
    {position,          Line::none,              Panel::crew,    {11, 28},                         22, F::text,      positionText,   Member<C, Word>{&C::position, 0},            {},               position},
    {crewType,          Line::none,              Panel::crew,    {9, 36},                          10, F::own,       nullptr,        {},                                          {},               position},
    {decorations,       Line::decorations,       Panel::crew,    {27, 28},                         21, F::own,       nullptr,        Member<C, Byte>{&C::decorations, 20},        {},               decorations},
    {firstName,         Line::firstName,         Panel::crew,    besideStar(Line::firstName),      18, F::text,      firstNameText,  Member<C, Byte>{&C::firstName, 13},          {0, 64},          firstName},
    {surname,           Line::surname,           Panel::crew,    besideStar(Line::surname),        18, F::text,      surnameText,    Member<C, Byte>{&C::surname, 14},            {0, 64},          surname},
    // Year, month and day are one line of text from column 28, the stars of the month and
    // the day between them.
    {birthYear,         Line::birthYear,         Panel::crew,    besideStar(Line::birthYear),      12, F::own,       nullptr,        Member<C, Byte>{&C::birthYear, 17},          {1, 100},         birthYear},
    {birthMonth,        Line::birthMonth,        Panel::crew,    besideStar(Line::birthMonth),      2, F::withPrevious, nullptr,     Member<C, Byte>{&C::birthMonth, 16},         {1, 13},          birthYear},
    {birthDay,          Line::birthDay,          Panel::crew,    besideStar(Line::birthDay),        2, F::withPrevious, nullptr,     Member<C, Byte>{&C::birthDay, 15},           {0, 32},          birthYear},
    {face,              Line::face,              Panel::crew,    besideStar(Line::face),            8, F::own,       nullptr,        Member<C, Byte>{&C::face, 18},               {0, 32},          face},
    {cap,               Line::cap,               Panel::crew,    besideStar(Line::cap),             2, F::withPrevious, nullptr,     Member<C, Byte>{&C::cap, 19},                {0, 16},          face},
    {rank,              Line::rank,              Panel::crew,    besideStar(Line::rank),           20, F::text,      rankText,       Member<C, Byte>{&C::rankCode, 21},           {0, 10},          rank},
    {missions,          Line::missions,          Panel::crew,    besideStar(Line::missions),       byteNumberCells, F::number, nullptr, Member<C, Byte>{&C::missions, 22},      {0, 0, true},     missions},
    {condition,         Line::condition,         Panel::crew,    besideStar(Line::condition),      20, F::text,      conditionText,  Member<C, Byte>{&C::condition, 2},           {0, 4},           condition},
    {recovery,          Line::recovery,          Panel::crew,    besideStar(Line::recovery),       byteNumberCells, F::number, nullptr, Member<C, Byte>{&C::recovery, 5},       {0, 20},          recovery},
    // The seven abilities are drawn again together.
    {morale,            Line::morale,            Panel::crew,    besideStar(Line::morale),          5, F::percent,   nullptr,        Member<C, Byte>{&C::morale, 6},              {0, 101},         morale},
    {health,            Line::health,            Panel::crew,    besideStar(Line::health),          5, F::percent,   nullptr,        Member<C, Byte>{&C::health, 7},              {0, 101},         morale},
    {medical,           Line::medical,           Panel::crew,    besideStar(Line::medical),         5, F::percent,   nullptr,        Member<C, Byte>{&C::medical, 8},             {0, 101},         morale},
    {gunnery,           Line::gunnery,           Panel::crew,    besideStar(Line::gunnery),         5, F::percent,   nullptr,        Member<C, Byte>{&C::gunnery, 9},             {0, 101},         morale},
    {piloting,          Line::piloting,          Panel::crew,    besideStar(Line::piloting),        5, F::percent,   nullptr,        Member<C, Byte>{&C::piloting, 10},           {0, 101},         morale},
    {bombing,           Line::bombing,           Panel::crew,    besideStar(Line::bombing),         5, F::percent,   nullptr,        Member<C, Byte>{&C::bombing, 11},            {0, 101},         morale},
    {navigation,        Line::navigation,        Panel::crew,    besideStar(Line::navigation),      5, F::percent,   nullptr,        Member<C, Byte>{&C::navigation, 12},         {0, 101},         morale},

    {missionSelector,   Line::missionSelector,   Panel::mission, besideStar(Line::missionSelector), 4, F::hidden,    nullptr,        {},                                          {1, missionCount + 1}, target},
    // The target's text on two rows, from the value cell and the row below.
    {target,            Line::target,            Panel::mission, {12, 52},                         28, F::own,       nullptr,        Member<M, Word>{&M::target, 4},              {0, 231},         target},
    // A day outside the calendar fails here: the target rows stand, the rest does not.
    {missionDate,       Line::missionDate,       Panel::mission, {15, 52},                         28, F::text,      date28,         Member<M, Word>{&M::date, 2},                {0, 556},         target},
    {result,            Line::result,            Panel::mission, {18, 52},                         28, F::text,      resultText,     Member<M, Word>{&M::result, 0},              {0, 4},           target},
    {victories,         Line::victories,         Panel::mission, {21, 62},                         wordNumberCells, F::number, nullptr, Member<M, Word>{&M::victories, 6},      {0, 251},         target},
    {opaqueByte,        Line::none,              Panel::mission, {},                                0, F::hidden,    nullptr,        Member<M, Byte>{&M::opaqueByte, 9},          {},               target},
}};
// clang-format on

}  // namespace fieldRowEntries

using fieldRowEntries::fieldRows;

constexpr const FieldRow& fieldRow(Field field) {
    return fieldRows[static_cast<std::size_t>(field)];
}

// The row that "+" and "-" change on an arrow line: on the birth date and the face and
// cap, the part Tab chose (0 the first).
constexpr Field fieldOfLine(Line line, int birthField = 0, int faceCapField = 0) {
    if (line == Line::birthDate) {
        return birthField == 1   ? Field::birthMonth
               : birthField == 2 ? Field::birthDay
                                 : Field::birthYear;
    }
    if (line == Line::faceCap) {
        return faceCapField == 1 ? Field::cap : Field::face;
    }
    for (const FieldRow& row : fieldRows) {
        if (row.line == line) {
            return row.field;
        }
    }
    return Field::fileName;  // none: no line names the file
}

// The first row of a panel, from which the whole panel is drawn.
constexpr Field firstFieldOf(Panel panel) {
    for (const FieldRow& row : fieldRows) {
        if (row.panel == panel) {
            return row.field;
        }
    }
    return Field::fileName;
}

// The rows of `from`'s panel from `from` on, in the order they are drawn.
constexpr std::span<const FieldRow> rowsFrom(Field from) {
    const auto first = static_cast<std::size_t>(from);
    std::size_t end = first;
    while (end < fieldRows.size() && fieldRows[end].panel == fieldRows[first].panel) {
        ++end;
    }
    return std::span<const FieldRow>(fieldRows).subspan(first, end - first);
}

namespace fieldRowChecks {

// The bytes of each record, for the checks below.
inline constexpr std::size_t recordSizes[] = {0, planeRecordSize, crewRecordSize, missionEntrySize};

template <typename Record>
constexpr int recordNumber() {
    if constexpr (std::is_same_v<Record, PlaneRecord>) {
        return 1;
    } else if constexpr (std::is_same_v<Record, CrewRecord>) {
        return 2;
    } else {
        return 3;
    }
}

template <typename Value>
constexpr std::size_t valueSize() {
    if constexpr (std::is_same_v<Value, std::int16_t>) {
        return 2;
    } else if constexpr (std::is_same_v<Value, std::uint8_t>) {
        return 1;
    } else {
        return std::tuple_size_v<Value>;
    }
}

// The record a stored field lies in (0 for none) and its bytes there.
struct Extent {
    int record = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

template <typename Record, typename Value>
constexpr Extent extentOf(const Member<Record, Value>& member) {
    return {recordNumber<Record>(), member.offset, member.offset + valueSize<Value>()};
}
constexpr Extent extentOf(std::monostate) {
    return {};
}
constexpr Extent extentOf(const Stored& stored) {
    return std::visit([](const auto& member) { return extentOf(member); }, stored);
}

}  // namespace fieldRowChecks

// The rows stand in the order of the enumeration, each panel's together in the order it is
// drawn; a row with a star is on its line's panel; and no two stored fields share a byte or
// leave their record.
static_assert([] {
    for (std::size_t i = 0; i < fieldRows.size(); ++i) {
        const FieldRow& row = fieldRows[i];
        if (static_cast<std::size_t>(row.field) != i ||
            (row.line != Line::none && screenLine(row.line).panel != row.panel) ||
            (i > 0 && row.panel < fieldRows[i - 1].panel)) {
            return false;
        }
        const fieldRowChecks::Extent extent = fieldRowChecks::extentOf(row.stored);
        if (extent.end > fieldRowChecks::recordSizes[extent.record]) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            const fieldRowChecks::Extent other = fieldRowChecks::extentOf(fieldRows[j].stored);
            if (extent.record != 0 && other.record == extent.record && extent.begin < other.end &&
                other.begin < extent.end) {
                return false;
            }
        }
    }
    return true;
}());

}  // namespace crewdesk
