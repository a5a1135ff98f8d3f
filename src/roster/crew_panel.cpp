#include "roster/crew_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "pictures/decorations.h"
#include "roster/field_values.h"
#include "roster/layout.h"
#include "roster/value_drawing.h"

namespace crewdesk {

namespace {

constexpr int appointedCrewSize = 10;  // positions 11..20 are the substitutes

// A line of several two-cell values and slashes, from the first part's cell: each part
// written where it stands and over the cells before it, in order, as separate writes
// would leave them (a value too wide for its two cells runs over what follows it), then
// the line as one text, so that every cell a wider value could reach is covered too.
struct LinePart {
    int column;
    std::string text;
};

void drawComposedLine(Screen& screen, const FieldRow& first, const std::vector<LinePart>& parts) {
    std::string line(static_cast<std::size_t>(first.cells), ' ');
    for (const LinePart& part : parts) {
        const auto at = static_cast<std::size_t>(part.column - first.value.column);
        line.replace(at, std::min(part.text.size(), line.size() - at), part.text);
    }
    writeAt(screen, first.value.row, first.value.column, line);
}

// A part of such a line and the slash just before it.
void addPart(std::vector<LinePart>& parts, const FieldRow& row, const CrewRecord& member) {
    if (!parts.empty()) {
        parts.push_back({row.value.column - 2, "/"});
    }
    parts.push_back({row.value.column, pictureText("##", storedNumber(member, row))});
}

// The rows the panel draws by hand: the crew type beside the selector, the medals, and
// the lines of the birth date and of the face and cap with the rows drawn with them.
void drawOwnRow(Screen& screen, const FieldRow& row, const CrewRecord& member, int positionNumber) {
    switch (row.field) {
        case Field::crewType:
            writeField(screen, row.value.row, row.value.column,
                       positionNumber <= appointedCrewSize ? "Appointed " : "Substitute",
                       row.cells);
            break;
        case Field::decorations:
            drawDecorations(screen, static_cast<std::uint8_t>(storedNumber(member, row)));
            break;
        default: {
            std::vector<LinePart> parts;
            addPart(parts, row, member);
            for (auto next = static_cast<std::size_t>(row.field) + 1;
                 fieldRows[next].format == Format::withPrevious; ++next) {
                addPart(parts, fieldRows[next], member);
            }
            drawComposedLine(screen, row, parts);
            break;
        }
    }
}

}  // namespace

void drawCrewPanel(Screen& screen, const CrewRecord& member, int positionNumber, Field from) {
    screen.setColour(valueColour);
    for (const FieldRow& row : rowsFrom(from)) {
        if (row.format == Format::own) {
            drawOwnRow(screen, row, member, positionNumber);
        } else {
            drawValue(screen, row, storedNumber(member, row));
        }
    }
}

}  // namespace crewdesk
