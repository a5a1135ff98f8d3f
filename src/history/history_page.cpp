/*
 * Shows the kept versions of the loaded campaign, lets the user move a star over them, and can
 * take one version's records into the campaign being edited. showHistoryPage reads the history and
 * passes it to browseHistory, which draws the page once and then handles keys. movedView works out
 * the next view from a key, and drawChoice repaints the changing parts only when that view
 * differs. The history holds the oldest version first while a view counts from the newest, so
 * versionAt and numberAt convert between the two.
 */
#include "history/history_page.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/text_encoding.h"
#include "history/differences.h"
#include "history/keeping.h"
#include "history/seen_words.h"
#include "pictures/bevel_frame.h"
#include "roster/layout.h"

namespace crewdesk {

namespace {

// The page's frames, drawn as the roster's panels are: the list over rows 2 to 13, the
// differences over rows 15 to 27, the keys on row 29.
struct Frame {
    int x, y, width, height;
};
// Each frame ends 5 units above the next: 5 + 206 = 211, then 216; 216 + 219 = 435, then 440. A
// change to one height has to move the frames below it.
constexpr Frame pageFrames[] = {
    {2, 5, 632, 206},
    {2, 216, 632, 219},
    {2, 440, 632, 35},
};

// The columns of a version's line, from historyLineColumn: the number right-aligned in
// four cells, the time, the reason, what differs.
constexpr int numberCells = 4;
// These are screen columns; versionLine subtracts historyLineColumn (3) to get positions in its
// text: 6, 28 and 48. That leaves the summary 76 - 48 = 28 cells before it is cut.
constexpr int timeColumn = 9;
constexpr int reasonColumn = 31;
constexpr int summaryColumn = 51;
constexpr std::string_view columnHeads =
    "  No.  Seen                  Why                 Differs from now in";

// Codes 24 and 25 are the up and down arrows of the screen font.
constexpr std::string_view keyHints =
    "\x18\x19 PgUp PgDn Home End : Choose    Enter : Take in as edits    Esc : Back";
constexpr std::string_view emptyKeyHints = "Esc : Back";

constexpr std::array<std::string_view, 12> monthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
};

// The text padded with blanks, or cut, to exactly `cells` cells.
std::string fitted(std::string text, int cells) {
    // Counts bytes, which equal cells in code page 437. A negative count would turn into a huge
    // size in the cast.
    text.resize(static_cast<std::size_t>(cells), ' ');
    return text;
}

int versionCount(const CampaignHistory& history) {
    return static_cast<int>(history.versions.size());
}

// The version `chosen` places from the newest, and its number (the oldest is 1).
const HistoryVersion& versionAt(const CampaignHistory& history, int chosen) {
    // With 5 versions, chosen 0 is index 4 and number 5, and chosen 4 is index 0 and number 1. The
    // caller must make sure that chosen lies within the history, as an empty one would wrap the
    // index.
    return history.versions[history.versions.size() - 1 - static_cast<std::size_t>(chosen)];
}
int numberAt(const CampaignHistory& history, int chosen) {
    return versionCount(history) - chosen;
}

// What changes with the star: the list's rows, the chosen version's differences, the keys.
void drawChoice(Screen& screen, const CampaignHistory& history, const SaveGame& now,
                const HistoryView& view) {
    const int count = versionCount(history);
    for (int row = 0; row < historyListRows; ++row) {
        const int chosen = view.top + row;
        const int screenRow = historyListRow + row;
        screen.setColour(highlightColour);
        // The count matters because the view of an empty history has chosen 0, which would put a
        // star on the first row.
        writeAt(screen, screenRow, historyStarColumn,
                chosen == view.chosen && count > 0 ? "*" : " ");
        screen.setColour(valueColour);
        std::string line;
        if (count == 0 && row == 0) {
            line = noVersionText;
        } else if (chosen < count) {
            line = versionLine(versionAt(history, chosen), numberAt(history, chosen), now);
        }
        // Every row is written at full width, even an empty one, because a move does not clear the
        // screen and older text would show through.
        writeAt(screen, screenRow, historyLineColumn, fitted(line, historyLineCells));
    }

    std::string heading;
    std::vector<std::string> lines;
    if (count > 0) {
        const SaveGame version = versionRecords(versionAt(history, view.chosen).image);
        lines = describeDifferences(version, now);
        const std::string number = std::to_string(numberAt(history, view.chosen));
        heading = lines.empty() ? "Version " + number + " holds the records as they are now."
                                : "Version " + number + " differs from the records now in:";
    }
    screen.setColour(labelColour);
    writeAt(screen, differencesHeadingRow, historyLineColumn, fitted(heading, historyLineCells));
    // A list too long for the box ends with a count of the lines left out.
    std::string more;
    // The last row is given up for the count: of 15 lines, 11 are shown and 15 - 12 + 1 = 4 are
    // left out. The count is taken before the resize and is at least 2, so the plural fits.
    if (static_cast<int>(lines.size()) > differencesRows) {
        more = "... and " + std::to_string(lines.size() - differencesRows + 1) + " lines more";
        lines.resize(differencesRows - 1);
    }
    screen.setColour(valueColour);
    for (int row = 0; row < differencesRows; ++row) {
        const auto at = static_cast<std::size_t>(row);
        writeAt(screen, differencesRow + row, historyLineColumn,
                fitted(at < lines.size() ? lines[at] : std::string(), historyLineCells));
    }
    if (!more.empty()) {
        screen.setColour(labelColour);
        writeAt(screen, differencesRow + differencesRows - 1, historyLineColumn,
                fitted(more, historyLineCells));
    }
}

}  // namespace

HistoryView movedView(HistoryView view, Key key, int count) {
    // An empty history has no valid position, and the clamp below would get an upper bound of -1
    // under its lower bound of 0.
    if (count <= 0) {
        return {};
    }
    int chosen = view.chosen;
    if (key.isExtended(keys::scanUp)) {
        --chosen;
    } else if (key.isExtended(keys::scanDown)) {
        ++chosen;
    } else if (key.isExtended(keys::scanPageUp)) {
        chosen -= historyListRows;
    } else if (key.isExtended(keys::scanPageDown)) {
        chosen += historyListRows;
    } else if (key.isExtended(keys::scanHome)) {
        chosen = 0;
    } else if (key.isExtended(keys::scanEnd)) {
        chosen = count - 1;
    } else {
        // An unchanged view tells browseHistory that nothing needs repainting.
        return view;
    }
    view.chosen = std::clamp(chosen, 0, count - 1);
    // Moves the list only as far as the star requires. With 25 versions, top 0 and chosen 9, Page
    // Down gives chosen 19 and bounds 10 to 19, so top becomes 10; Up then gives 18 and bounds 9
    // to 18, and top stays. The lower bound may be negative, but a top that starts at 0 or more
    // stays so.
    view.top = std::clamp(view.top, view.chosen - historyListRows + 1, view.chosen);
    return view;
}

std::string localTimeText(WallTime seen) {
    // The month is used as an index less one, so it must be 1 to 12.
    const LocalTime time = localTimeOf(seen);
    return twoDigits(time.day) + ' ' +
           std::string(monthNames[static_cast<std::size_t>(time.month - 1)]) + ' ' +
           std::to_string(time.year) + ' ' + twoDigits(time.hour) + ':' + twoDigits(time.minute) +
           ':' + twoDigits(time.second);
}

std::string versionLine(const HistoryVersion& version, int number, const SaveGame& now) {
    const std::string numberText = std::to_string(number);
    std::string line(
        static_cast<std::size_t>(std::max(0, numberCells - static_cast<int>(numberText.size()))),
        ' ');
    line += numberText;
    // Fitting the line before each field is added starts that field at its fixed column, whatever
    // the length of the one before. The summary is not cut here but by drawChoice.
    line = fitted(line, timeColumn - historyLineColumn) + localTimeText(version.seen);
    line = fitted(line, reasonColumn - historyLineColumn) + std::string(reasonText(version.reason));
    line = fitted(line, summaryColumn - historyLineColumn) +
           summariseDifferences(versionRecords(version.image), now);
    return line;
}

void drawHistoryPage(Screen& screen, const CampaignHistory& history, const SaveGame& now,
                     std::string_view campaignName, const HistoryView& view) {
    screen.clearScreen();
    for (const Frame& frame : pageFrames) {
        drawBevelFrame(screen, frame.x, frame.y, frame.width, frame.height, 10, 13, 2);
    }
    const int count = versionCount(history);
    screen.setColour(labelColour);
    writeAt(screen, historyHeadingRow, historyHeadingColumn, historyHeading);
    const std::string kept =
        count == 1 ? "1 version kept" : std::to_string(count) + " versions kept";
    // Right-aligned to the end of the list's lines: "1 version kept" has 14 characters, so it
    // starts at column 3 + 76 - 14 = 65.
    writeAt(screen, historyHeadingRow,
            historyLineColumn + historyLineCells - static_cast<int>(kept.size()), kept);
    if (count > 0) {
        writeAt(screen, historyListRow - 1, historyLineColumn, columnHeads);
    }
    writeAt(screen, historyHintRow, historyLineColumn, count > 0 ? keyHints : emptyKeyHints);
    screen.setColour(valueColour);
    writeAt(screen, historyHeadingRow,
            historyHeadingColumn + static_cast<int>(historyHeading.size()), campaignName);
    // Comes after the clearing and the frames, and fills in the parts that browseHistory later
    // repaints on their own.
    drawChoice(screen, history, now, view);
}

std::optional<SaveGame> browseHistory(Context& ctx, const CampaignHistory& history) {
    const std::string name = cp437FromName(ctx.loaded.diskName).text;
    HistoryView view;
    drawHistoryPage(ctx.screen, history, ctx.game, name, view);
    for (;;) {
        const Key key = readKeyRefusingOpenRequests(ctx.platform, ctx.screen);
        if (isEscapeOrClose(key)) {
            return std::nullopt;
        }
        // Enter on an empty history falls through to movedView, which leaves the view as it is, so
        // the page just waits on.
        if (key.isCharacter(keys::enter) && !history.versions.empty()) {
            return versionRecords(versionAt(history, view.chosen).image);
        }
        const HistoryView moved = movedView(view, key, versionCount(history));
        if (moved != view) {
            view = moved;
            drawChoice(ctx.screen, history, ctx.game, view);
        }
    }
}

void showHistoryPage(Context& ctx) {
    // The history is a temporary that ends with this statement; the chosen records come back by
    // value and do not depend on it.
    const std::optional<SaveGame> chosen = browseHistory(ctx, readHistory(ctx));
    if (!chosen) {
        return;
    }
    // Only these three parts are replaced, and ctx.loaded is not touched here.
    ctx.game.plane = chosen->plane;
    ctx.game.missionLog = chosen->missionLog;
    ctx.game.crew = chosen->crew;
    // Has to follow the new plane, whose count sets the limit. With 7 missions completed a
    // selector at 12 drops to 7 and one at 3 stays; with none completed the limit is 1.
    ctx.editing.selectedMission =
        std::min(ctx.editing.selectedMission,
                 std::clamp<int>(ctx.game.plane.missionsCompleted, 1, missionCount));
}

}  // namespace crewdesk
