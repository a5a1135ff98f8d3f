#include "program/spoken_page.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/page_cells.h"
#include "core/text_encoding.h"
#include "editing/text_entry.h"
#include "help/help_text.h"
#include "help/help_viewer.h"
#include "history/history_page.h"
#include "pictures/title_screen.h"
#include "roster/field_rows.h"
#include "roster/layout.h"

namespace crewdesk {

namespace {

// The page's cells, each read from its pixels once, when first asked for.
class PageCells {
  public:
    explicit PageCells(const Screen& screen)
        : screen_(screen), cells_(static_cast<std::size_t>(textRows * textColumns)) {}
    const PageCell& at(int row, int column) {
        std::optional<PageCell>& cell =
            cells_[static_cast<std::size_t>((row - 1) * textColumns + column - 1)];
        if (!cell) {
            cell = readPageCell(screen_, row, column);
        }
        return *cell;
    }

  private:
    const Screen& screen_;
    std::vector<std::optional<PageCell>> cells_;
};

constexpr std::uint8_t blankCode = ' ';
constexpr std::uint8_t starCode = '*';

// A cell's character in code page 437: a blank for a blank cell, none for a picture.
std::optional<std::uint8_t> cellCode(PageCells& page, int row, int column) {
    const PageCell& cell = page.at(row, column);
    if (cell.blank) {
        return blankCode;
    }
    return cell.code;
}

bool cellReads(PageCells& page, int row, int column, std::uint8_t code, int attribute) {
    const PageCell& cell = page.at(row, column);
    return cell.code == code && cell.attribute == attribute;
}

// Whether the cells from (row, column) on read `text` (code page 437).
bool cellsRead(PageCells& page, int row, int column, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int at = column + static_cast<int>(i);
        if (at > textColumns || cellCode(page, row, at) != static_cast<std::uint8_t>(text[i])) {
            return false;
        }
    }
    return true;
}

void appendSentence(std::string& text, const std::string& sentence) {
    if (sentence.empty()) {
        return;
    }
    if (!text.empty()) {
        text += ". ";
    }
    text += sentence;
}

// Code page 437 text as a player hears it: runs of blanks one blank, none at either end,
// and in UTF-8.
std::string spoken(std::string_view text) {
    std::string squeezed;
    for (const char c : text) {
        if (c == ' ' && (squeezed.empty() || squeezed.back() == ' ')) {
            continue;
        }
        squeezed.push_back(c);
    }
    while (!squeezed.empty() && squeezed.back() == ' ') {
        squeezed.pop_back();
    }
    return utf8FromCp437(squeezed);
}

// Code page 437 text set out in columns as a player hears it: each gap of two blanks or
// more between its parts a comma.
std::string spokenColumns(std::string_view text) {
    std::string parts;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t gap = text.find("  ", at);
        const std::string part =
            spoken(text.substr(at, gap == std::string_view::npos ? gap : gap - at));
        if (!part.empty()) {
            parts += parts.empty() ? part : ", " + part;
        }
        if (gap == std::string_view::npos) {
            break;
        }
        at = text.find_first_not_of(' ', gap);
    }
    return parts;
}

// The cells of a row from `first` to `last` as text; a picture's cell reads as a blank.
std::string cellsText(PageCells& page, int row, int first, int last) {
    std::string text;
    for (int column = first; column <= last && column <= textColumns; ++column) {
        text.push_back(static_cast<char>(cellCode(page, row, column).value_or(blankCode)));
    }
    return text;
}

bool isWordCharacter(std::uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 128 && c <= 165);  // the accented letters of the code page
}

// A label as a player hears it: its words, without those that hold no letter or digit
// (the colon before a value, the ditto marks of the abilities).
std::string labelWords(std::string_view text) {
    std::string words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view word = text.substr(start, end - start);
        bool hasWordCharacter = false;
        for (const char c : word) {
            hasWordCharacter = hasWordCharacter || isWordCharacter(static_cast<std::uint8_t>(c));
        }
        if (hasWordCharacter) {
            if (!words.empty()) {
                words.push_back(' ');
            }
            words.append(word);
        }
        start = end + 1;
    }
    return utf8FromCp437(words);
}

bool isLabelCell(const PageCell& cell) {
    // The selectors' key letters stand in the highlight colour.
    return cell.code && (cell.attribute == labelColour || cell.attribute == highlightColour);
}

// The label left of (row, column): the label-coloured cells before it, back to a value or
// a picture, or to the last cell of the value another field shows further left on the row.
std::string labelLeftOf(PageCells& page, int row, int column) {
    int limit = 0;
    for (const FieldRow& field : fieldRows) {
        const int last = field.value.column + field.cells - 1;
        if (field.value.row == row && field.cells > 0 && last < column) {
            limit = std::max(limit, last);
        }
    }
    std::string reversed;
    for (int at = column - 1; at > limit; --at) {
        const PageCell& cell = page.at(row, at);
        if (cell.blank) {
            reversed.push_back(' ');
        } else if (isLabelCell(cell)) {
            reversed.push_back(static_cast<char>(*cell.code));
        } else {
            break;
        }
    }
    return labelWords(std::string(reversed.rbegin(), reversed.rend()));
}

// The label over (row, column), on the row above, for a line whose label stands there
// (the mission's planes shot down): the label-coloured cells round the column, single
// blanks between words.
std::string labelAbove(PageCells& page, int row, int column) {
    const auto isLabel = [&](int at) {
        return at >= 1 && at <= textColumns && isLabelCell(page.at(row - 1, at));
    };
    if (row <= 1 || !isLabel(column)) {
        return {};
    }
    int first = column;
    while (isLabel(first - 1) ||
           (isLabel(first - 2) && !isLabel(first - 1) && page.at(row - 1, first - 1).blank)) {
        --first;
    }
    int last = column;
    while (isLabel(last + 1) || (isLabel(last + 2) && page.at(row - 1, last + 1).blank)) {
        ++last;
    }
    return labelWords(cellsText(page, row - 1, first, last));
}

std::string lineLabel(PageCells& page, Line line) {
    const ScreenLine& star = screenLine(line);
    if (!isArrowLine(line)) {
        // A part of the birth date or of the face and cap: the label of its line.
        for (const ScreenLine& other : lineTable) {
            if (isArrowLine(other.line) && other.row == star.row && other.panel == star.panel) {
                return lineLabel(page, other.line);
            }
        }
    }
    std::string label = labelLeftOf(page, star.row, star.column);
    if (label.empty()) {
        label = labelAbove(page, star.row, star.column);
    }
    return label;
}

std::string fieldValue(PageCells& page, const FieldRow& field, Line line) {
    const int last = field.value.column + field.cells - 1;
    std::string value = cellsText(page, field.value.row, field.value.column, last);
    if (field.field == Field::target) {
        // Its text runs on in the row below.
        value += ' ' + cellsText(page, field.value.row + 1, field.value.column, last);
    }
    if (line == Line::decorations) {
        // The medals are pictures; the hint below them names the one + and - give.
        value += ' ' + cellsText(page, decorationHintRow, decorationHintColumn,
                                 decorationHintColumn + static_cast<int>(medalHints[0].size()) - 1);
    }
    return spoken(value);
}

// A line's label and value: "Health, 95 %"; the label alone when the value is a picture.
std::string lineWords(PageCells& page, Line line) {
    std::string words = lineLabel(page, line);
    const std::string value = fieldValue(page, fieldRow(fieldOfLine(line)), line);
    if (!value.empty()) {
        words += ", " + value;
    }
    return words;
}

// What a selector chose: its number as shown, and the label and value of the rows that
// say who or what it is.
PageWords::Choice chosen(PageCells& page, Field selector, std::initializer_list<Line> lines,
                         std::optional<Field> unstarred = std::nullopt) {
    const FieldRow& row = fieldRow(selector);
    PageWords::Choice choice;
    choice.number =
        spoken(cellsText(page, row.value.row, row.value.column, row.value.column + row.cells - 1));
    if (unstarred) {
        // A row no star reaches: its label stands left of its value.
        const FieldRow& named = fieldRow(*unstarred);
        choice.named = labelLeftOf(page, named.value.row, named.value.column - 1) + ", " +
                       fieldValue(page, named, Line::none);
    }
    for (const Line line : lines) {
        appendSentence(choice.named, lineWords(page, line));
    }
    return choice;
}

// The line whose star the page shows: the first in the table whose star cell holds one.
Line starredLine(PageCells& page) {
    for (const ScreenLine& line : lineTable) {
        if (cellReads(page, line.row, line.column, starCode, highlightColour)) {
            // A part's star shares its line's cell only for the first part, which says
            // the whole value.
            return line.line;
        }
    }
    return Line::none;
}

// A text entry waiting in a field: its cells hold placeholders or typed characters, both
// in the highlight colour. Its label and what is typed.
std::string entryWords(PageCells& page) {
    for (const FieldRow& field : fieldRows) {
        if (field.format != Format::name && field.field != Field::fileName) {
            continue;
        }
        const int first = field.value.column;
        const int last = first + field.range.high - 1;
        std::string typed;
        bool waiting = false;
        for (int column = first; column <= last; ++column) {
            const PageCell& cell = page.at(field.value.row, column);
            if (!cell.code || cell.attribute != highlightColour) {
                break;
            }
            waiting = true;
            if (*cell.code == static_cast<std::uint8_t>(entryPlaceholder)) {
                break;
            }
            typed.push_back(static_cast<char>(*cell.code));
        }
        if (!waiting) {
            continue;
        }
        std::string words = labelLeftOf(page, field.value.row, first - 1);
        if (!typed.empty()) {
            words += ", " + spoken(typed);
        }
        return words;
    }
    return {};
}

// The title screen's lines of text: the rows that hold letters and no picture, between
// the border's cells.
std::string titleWords(PageCells& page) {
    std::string words;
    for (int row = 1; row <= textRows; ++row) {
        int first = 1;
        while (first <= textColumns && !page.at(row, first).code && !page.at(row, first).blank) {
            ++first;
        }
        int last = textColumns;
        while (last >= first && !page.at(row, last).code && !page.at(row, last).blank) {
            --last;
        }
        std::string text;
        bool readable = true;
        bool hasLetter = false;
        for (int column = first; column <= last && readable; ++column) {
            const std::optional<std::uint8_t> code = cellCode(page, row, column);
            readable = code && *code >= 32 && *code < 127;
            hasLetter = hasLetter || (code && isWordCharacter(*code));
            text.push_back(static_cast<char>(code.value_or(blankCode)));
        }
        const std::string line = spoken(text);
        if (readable && hasLetter && !line.empty()) {
            words += words.empty() ? line : ' ' + line;
        }
    }
    return words;
}

// The manual's top line when its lines stand on the page, -1 otherwise.
int manualTopShown(PageCells& page) {
    const int lastTop = static_cast<int>(helpLineCount) - manualPageRows;
    for (int top = 0; top <= lastTop; ++top) {
        bool shown = true;
        for (int row = 0; row < manualPageRows && shown; ++row) {
            const std::string_view line = helpText[static_cast<std::size_t>(top + row)];
            shown = cellsRead(page, manualFirstRow + row, manualColumn, line);
        }
        if (shown) {
            return top;
        }
    }
    return -1;
}

// The history page's line under its star; the list's first line when no star stands
// there (an empty history says so there).
std::string historyLineWords(PageCells& page) {
    int row = historyListRow;
    for (int at = historyListRow; at < historyListRow + historyListRows; ++at) {
        if (cellReads(page, at, historyStarColumn, starCode, highlightColour)) {
            row = at;
            break;
        }
    }
    return spokenColumns(
        cellsText(page, row, historyLineColumn, historyLineColumn + historyLineCells - 1));
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            text += text.empty() ? line : ' ' + line;
        }
    }
    return text;
}

}  // namespace

PageWords readPageWords(const Screen& screen) {
    PageCells page(screen);
    PageWords words;
    if (cellsRead(page, titleGameNameRow, titleGameNameColumn, titleGameName)) {
        words.title = titleWords(page);
        return words;
    }
    if (cellsRead(page, historyHeadingRow, historyHeadingColumn, historyHeading)) {
        words.history = spokenColumns(cellsText(page, historyHeadingRow, historyHeadingColumn,
                                                historyLineColumn + historyLineCells - 1));
        words.historyLine = historyLineWords(page);
        return words;
    }
    words.manualTop = manualTopShown(page);
    if (words.manualTop >= 0) {
        for (int row = 0; row < manualPageRows; ++row) {
            words.manualLines.push_back(
                spoken(cellsText(page, manualFirstRow + row, manualColumn, textColumns - 1)));
        }
        return words;  // the manual covers the header and the message line
    }
    words.entry = entryWords(page);
    // While a name is typed, its cells say the entry, not the line's value.
    words.starred = words.entry.empty() ? starredLine(page) : Line::none;
    if (words.starred != Line::none) {
        words.starredLine = lineWords(page, words.starred);
    }
    words.crewMember =
        chosen(page, Field::positionSelector, {Line::firstName, Line::surname}, Field::position);
    words.mission = chosen(page, Field::missionSelector, {Line::target, Line::missionDate});
    words.message = spoken(cellsText(page, messageRow, messageColumn, textColumns - 1));
    return words;
}

std::string describeChange(const PageWords& before, const PageWords& now) {
    std::string text;
    if (!now.title.empty()) {
        if (now.title != before.title) {
            text = now.title;
        }
        return text;
    }
    if (!now.history.empty()) {
        if (now.history != before.history) {
            appendSentence(text, now.history);
            appendSentence(text, now.historyLine);
        } else if (now.historyLine != before.historyLine) {
            text = now.historyLine;
        }
        return text;
    }
    if (now.manualTop >= 0) {
        if (before.manualTop < 0) {
            return joinedLines(now.manualLines);
        }
        const std::size_t last = now.manualLines.size() - 1;
        if (now.manualTop == before.manualTop + 1 && !now.manualLines[last].empty()) {
            return now.manualLines[last];  // scrolled down: the line that came in
        }
        if (now.manualTop + 1 == before.manualTop && !now.manualLines[0].empty()) {
            return now.manualLines[0];
        }
        if (now.manualTop != before.manualTop) {
            return joinedLines(now.manualLines);
        }
        return text;
    }
    // A question first: it waits for an answer.
    if (now.message != before.message) {
        appendSentence(text, now.message);
    }
    if (now.entry != before.entry) {
        appendSentence(text, now.entry);
    }
    if (now.starredLine != before.starredLine) {
        appendSentence(text, now.starredLine);
    }
    // Another crew member or mission chosen: who or what it is.
    for (const auto choice : {&PageWords::crewMember, &PageWords::mission}) {
        const PageWords::Choice& was = before.*choice;
        const PageWords::Choice& is = now.*choice;
        if (!was.number.empty() && !is.number.empty() && is.number != was.number) {
            appendSentence(text, is.named);
        }
    }
    return text;
}

std::string SpokenPage::describeChange(const Screen& page) {
    PageWords now = readPageWords(page);
    std::string text = crewdesk::describeChange(told_, now);
    told_ = std::move(now);
    return text;
}

}  // namespace crewdesk
