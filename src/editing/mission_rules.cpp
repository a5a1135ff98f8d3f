/*
 * Applies one step to a value of the shown mission and then the rule that ties it to the plane:
 * dates go to applyDateRule, victories are held to the plane's total. Each function clamps the
 * shown number to the log before using it.
 */
#include "editing/mission_rules.h"

#include <algorithm>

#include "editing/cycle.h"
#include "editing/plane_rules.h"
#include "roster/field_values.h"

namespace crewdesk {

namespace {

// The panel shows entries 1..25 only; the rules act on the entry it shows.
int entryNumber(int shownNumber) {
    return std::clamp(shownNumber, 1, missionCount);
}

MissionRecord& entry(SaveGame& game, int shownNumber) {
    return game.missionLog[static_cast<std::size_t>(entryNumber(shownNumber) - 1)];
}

}  // namespace

int otherCompletedVictories(const SaveGame& game, int shownNumber) {
    const int number = entryNumber(shownNumber);
    const int shown = game.missionLog[static_cast<std::size_t>(number - 1)].victories;
    // An entry beyond the missions in use is not part of the sum, so nothing is taken off for it.
    return completedVictories(game) - (number <= missionsInUse(game.plane) ? shown : 0);
}

void applyMissionVictoriesRule(SaveGame& game, int shownNumber) {
    MissionRecord& shown = entry(game, shownNumber);
    const int others = otherCompletedVictories(game, shownNumber);
    if (shown.victories + others > game.plane.planesShotDown) {
        // With a total of 10 and 8 in the other missions, a shown 5 becomes 2.
        shown.victories = saturateToField(game.plane.planesShotDown - others);
    }
}

Changed stepMissionValue(SaveGame& game, int shownNumber, Field field, int step) {
    MissionRecord& shown = entry(game, shownNumber);
    const FieldRow& row = fieldRow(field);
    // Copied before the rules run, so that the header is redrawn only when one really changed the
    // plane.
    const PlaneRecord planeBefore = game.plane;
    storeNumber(shown, row,
                cycleValue(storedNumber(shown, row), row.range.low, row.range.high, step));
    if (field == Field::missionDate) {
        applyDateRule(game.plane, shown);
    } else if (field == Field::victories) {
        applyMissionVictoriesRule(game, shownNumber);
    }
    return {row.redrawFrom,
            game.plane != planeBefore ? std::optional(Panel::header) : std::nullopt};
}

}  // namespace crewdesk
