#include "support/screen_promises.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/errors.h"
#include "roster/crew_panel.h"
#include "roster/header_panel.h"
#include "roster/layout.h"
#include "roster/mission_panel.h"

namespace crewdesk::testing {

namespace {

// The cells of one value: row, first column, last column.
struct Field {
    const char* what;
    int row;
    int first;
    int last;
};

// Every value's widest extent: what a value written over a longer one must cover.
constexpr Field valueFields[] = {
    {"file name", 2, 22, 36},
    {"plane name", 2, 62, 78},
    {"player", 3, 22, 39},
    {"status", 3, 62, 78},
    {"missions started", 4, 27, 33},
    {"insignia", 4, 62, 68},
    {"missions completed", 5, 27, 33},
    {"date", 5, 62, 78},
    {"missions aborted", 6, 27, 33},
    {"planes shot down", 6, 62, 68},
    {"crew member's number", 9, 24, 27},
    {"appointed or substitute", 9, 36, 45},
    {"position", 11, 28, 49},
    {"first name", 12, 28, 45},
    {"name", 13, 28, 45},
    {"date of birth: year", 14, 28, 30},
    {"date of birth: month", 14, 32, 34},
    {"date of birth: day", 14, 36, 39},
    {"face", 15, 28, 30},
    {"cap", 15, 32, 35},
    {"rank", 16, 28, 47},
    {"missions", 17, 28, 32},
    {"condition", 18, 28, 47},
    {"recovery", 19, 28, 32},
    {"morale", 20, 28, 46},
    {"health", 21, 28, 46},
    {"medical abilities", 22, 28, 46},
    {"gunnery", 23, 28, 46},
    {"piloting", 24, 28, 46},
    {"bombing", 25, 28, 46},
    {"navigation", 26, 28, 46},
    {"decorations", 27, 28, 48},
    {"decorations, second row", 28, 28, 48},
    {"decorations, third row", 29, 28, 48},
    {"mission number", 9, 72, 75},
    {"target", 12, 52, 79},
    {"target, second row", 13, 52, 79},
    {"mission date", 15, 52, 79},
    {"result", 18, 52, 79},
    {"victories", 21, 62, 68},
};

bool sameCells(const Screen& a, const Screen& b, int row, int first, int last) {
    const std::vector<std::uint8_t>& pageA = a.page();
    const std::vector<std::uint8_t>& pageB = b.page();
    for (int y = 16 * (row - 1); y < 16 * row; ++y) {
        const auto from = static_cast<std::ptrdiff_t>(y * pageWidth + 8 * (first - 1));
        const auto to = static_cast<std::ptrdiff_t>(y * pageWidth + 8 * last);
        if (!std::equal(pageA.begin() + from, pageA.begin() + to, pageB.begin() + from)) {
            return false;
        }
    }
    return true;
}

// The labels alone, drawn once.
const Screen& labelledPage() {
    static const Screen labelled = [] {
        Screen screen;
        drawLabels(screen, false);
        return screen;
    }();
    return labelled;
}

}  // namespace

ScreenCheck checkScreenPromise(const Context& ctx) {
    // A first display cut short by an error (a day outside the calendar) leaves the lower
    // panels undrawn until a selector steps.
    if (ctx.editing.selectedPosition == 0 || ctx.editing.selectedMission == 0) {
        return {};
    }
    // Each time the labelled page afresh, copied: drawing the labels costs more.
    thread_local Screen fresh;
    fresh = labelledPage();
    // The roster must be on the page (not the manual) for its values to be looked at.
    if (!sameCells(ctx.screen, fresh, 2, 5, 21)) {
        return {};
    }
    try {
        drawHeaderValues(fresh, ctx.game);
        const int position = shownPositionNumber(ctx.editing);
        fresh.setColour(valueColour);
        writeField(fresh, 9, 24, numberText(ctx.editing.selectedPosition), 4);
        drawCrewPanel(fresh, ctx.game.crew[static_cast<std::size_t>(position - 1)], position,
                      crewdesk::Field::position);
        fresh.setColour(valueColour);
        writeField(fresh, 9, 72, numberText(ctx.editing.selectedMission), 4);
        drawMissionPanel(
            fresh,
            ctx.game.missionLog[static_cast<std::size_t>(shownMissionNumber(ctx.editing) - 1)]);
    } catch (const InternalError&) {
        return {};  // a day outside the calendar stops the drawing on the page too
    }
    for (const Field& field : valueFields) {
        if (!sameCells(ctx.screen, fresh, field.row, field.first, field.last)) {
            return {true, std::string("the page's ") + field.what + " differs from the campaign's"};
        }
    }
    return {true, std::nullopt};
}

}  // namespace crewdesk::testing
