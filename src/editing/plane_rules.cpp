/*
 * Steps a value of the plane's record or stores an entered name, then brings the values that
 * depend on it back into agreement. Both ways in write the new value first, because the rules read
 * it from the record and may correct it there. The result gives the row to redraw from, and after
 * a step also the mission panel if the shown mission's record changed.
 */
#include "editing/plane_rules.h"

#include "editing/cycle.h"
#include "roster/field_values.h"

namespace crewdesk {

void applyMissionCountRule(PlaneRecord& plane, Field field) {
    const std::int16_t sum = wrapToField(plane.missionsCompleted + plane.missionsAborted);
    if (sum != plane.missionsStarted) {
        switch (field) {
            case Field::missionsStarted:
                // Started cannot fall below the ended missions; raising it adds aborted ones.
                if (sum > plane.missionsStarted) {
                    // With 5 completed and 2 aborted, started stepped from 7 to 6 goes back to 7;
                    // stepped to 8 it stays, and aborted becomes 3.
                    plane.missionsStarted = sum;
                }
                plane.missionsAborted =
                    wrapToField(plane.missionsStarted - plane.missionsCompleted);
                break;
            case Field::missionsCompleted:
                // Completed missions are taken from the aborted ones, up to the started count.
                plane.missionsAborted =
                    wrapToField(plane.missionsStarted - plane.missionsCompleted);
                // With 7 started, completed stepped to 8 gives aborted -1, so completed returns to
                // 7 and aborted to 0.
                if (plane.missionsAborted <= 0) {
                    plane.missionsCompleted = plane.missionsStarted;
                    plane.missionsAborted = 0;
                }
                break;
            case Field::missionsAborted:
                plane.missionsStarted = sum;
                break;
            default:
                break;  // the plane name ties no counter
        }
    }
    // Tested even when the counts already agreed, so entering a plane name reaches it too.
    // Stepping away from 25 leaves the status as it is.
    if (plane.missionsCompleted == missionsForTour) {
        plane.status = tourCompletedStatus;
    }
}

void applyDateRule(PlaneRecord& plane, MissionRecord& shown) {
    if (shown.date > plane.date) {
        shown.date = plane.date;
    }
    if (plane.date == lastCampaignDay) {
        plane.status = demobilisedStatus;
    }
}

int completedVictories(const SaveGame& game) {
    const int inUse = missionsInUse(game.plane);
    int sum = 0;
    for (int entry = 0; entry < inUse; ++entry) {
        sum += game.missionLog[static_cast<std::size_t>(entry)].victories;
    }
    return sum;
}

void applyVictoriesTotalRule(SaveGame& game) {
    const int sum = completedVictories(game);
    // The total is raised here, not lowered. The sum is clamped because wrapping would turn 40000
    // into -25536, below the victories.
    if (game.plane.planesShotDown < sum) {
        game.plane.planesShotDown = saturateToField(sum);
    }
}

Changed stepPlaneValue(SaveGame& game, MissionRecord& shown, Field field, int step) {
    PlaneRecord& plane = game.plane;
    const FieldRow& row = fieldRow(field);
    // Copied before the rules run, since the date rule changes the record through the reference.
    const MissionRecord shownBefore = shown;
    storeNumber(plane, row,
                cycleValue(storedNumber(plane, row), row.range.low, row.range.high, step));
    switch (field) {
        case Field::missionsStarted:
        case Field::missionsCompleted:
        case Field::missionsAborted:
            applyMissionCountRule(plane, field);
            break;
        case Field::planeDate:
            applyDateRule(plane, shown);
            break;
        case Field::planesShotDown:
            applyVictoriesTotalRule(game);
            break;
        default:
            break;
    }
    return {row.redrawFrom, shown != shownBefore ? std::optional(Panel::mission) : std::nullopt};
}

Changed storeEnteredName(PlaneRecord& plane, Field field, std::string_view entered) {
    const FieldRow& row = fieldRow(field);
    storeName(plane, row, entered);
    if (field == Field::planeName) {
        applyMissionCountRule(plane, field);
    }
    return {row.redrawFrom, std::nullopt};
}

}  // namespace crewdesk
