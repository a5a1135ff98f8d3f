/*
 * Applies one change key press to the mission log entry on show: the field is first cycled within
 * its own range, then cut back by the rule that ties it to the plane's record. The rules work on
 * the saved game alone; changeMissionField feeds them from the context and redraws afterwards.
 */
#include "editing/mission_rules.h"

#include <algorithm>

#include "editing/cycle.h"
#include "editing/navigation.h"
#include "editing/plane_rules.h"
#include "roster/header_panel.h"
#include "roster/mission_panel.h"

namespace crewdesk {

namespace {

// The fields "+" and "-" cycle, with the ranges the game accepts (high exclusive).
struct MissionCounter {
    Line line;
    std::int16_t MissionRecord::*field;
    int low;
    int high;
};

// A line without a row here is left unchanged by stepMissionValue.
constexpr MissionCounter missionCounters[] = {
    {Line::target, &MissionRecord::target, 0, 231},
    {Line::missionDate, &MissionRecord::date, 0, lastCampaignDay + 1},
    {Line::result, &MissionRecord::result, 0, 4},
    {Line::victories, &MissionRecord::victories, 0, 251},
};

// The panel shows entries 1..25 only; the rules act on the entry it shows.
int entryNumber(int shownNumber) {
    return std::clamp(shownNumber, 1, missionCount);
}

// Returns a reference into the log, so writing through it changes the game.
MissionRecord& entry(SaveGame& game, int shownNumber) {
    return game.missionLog[static_cast<std::size_t>(entryNumber(shownNumber) - 1)];
}

}  // namespace

int otherCompletedVictories(const SaveGame& game, int shownNumber) {
    const int number = entryNumber(shownNumber);
    const int shown = game.missionLog[static_cast<std::size_t>(number - 1)].victories;
    // An entry beyond the missions in use is not in the sum, so nothing is taken off for it: with
    // 4 in use and entry 6 shown, all 4 count as others.
    return completedVictories(game) - (number <= missionsInUse(game.plane) ? shown : 0);
}

void applyMissionVictoriesRule(SaveGame& game, int shownNumber) {
    MissionRecord& shown = entry(game, shownNumber);
    const int others = otherCompletedVictories(game, shownNumber);
    if (shown.victories + others > game.plane.planesShotDown) {
        // With a total of 10 and 7 elsewhere, the entry is held at 3; with a total of 5 and 9
        // elsewhere it becomes -4.
        shown.victories = saturateToField(game.plane.planesShotDown - others);
    }
}

void stepMissionValue(SaveGame& game, int shownNumber, Line line, int step) {
    MissionRecord& shown = entry(game, shownNumber);
    for (const MissionCounter& counter : missionCounters) {
        if (counter.line == line) {
            std::int16_t& field = shown.*counter.field;
            field = wrapToField(cycleValue(field, counter.low, counter.high, step));
        }
    }
    // The rules must follow the cycling, since it can wrap far past their limits: "-" on 0
    // victories gives 250, which the victories rule then cuts to what the total leaves.
    if (line == Line::missionDate) {
        applyDateRule(game.plane, shown);
    } else if (line == Line::victories) {
        applyMissionVictoriesRule(game, shownNumber);
    }
}

void changeMissionField(Context& ctx) {
    // A copy, because the date rule writes to the plane in place and the comparison below needs
    // the old values.
    const PlaneRecord planeBefore = ctx.game.plane;
    stepMissionValue(ctx.game, shownMissionNumber(ctx.editing), ctx.shell.currentLine,
                     ctx.shell.step);
    // The date rule may have demobilised the plane: the header shows its status at once.
    if (ctx.game.plane != planeBefore) {
        drawHeaderValues(ctx.screen, ctx.game);
    }
    redrawMissionPanel(ctx);
}

}  // namespace crewdesk
