#include "editing/crew_rules.h"

#include <algorithm>

#include "editing/cycle.h"
#include "roster/field_values.h"

namespace crewdesk {

int missionsBound(int missionsStarted) {
    return std::clamp(missionsStarted + 1, 1, 256);
}

bool isPilotSeat(int position) {
    constexpr int pilotSeat = 3;
    constexpr int coPilotSeat = 4;
    return position == pilotSeat || position == coPilotSeat;
}

std::uint8_t switchMedal(std::uint8_t decorations, int medal) {
    return static_cast<std::uint8_t>(decorations ^ (1 << medal));
}

Changed stepCrewValue(CrewRecord& member, const CrewChange& change) {
    const FieldRow& row = fieldRow(change.field);
    const Changed changed{row.redrawFrom, std::nullopt};
    if (change.field == Field::decorations) {
        member.decorations =
            switchMedal(member.decorations, std::clamp(change.selectedMedal, 0, 6));
        return changed;
    }
    // The missions' bound is the plane's count now; later changes of it leave this alone.
    // No bound here exceeds 256, so every result is a byte's value again.
    const int high =
        row.range.highFollowsPlane ? missionsBound(change.missionsStarted) : row.range.high;
    storeNumber(member, row,
                cycleValue(storedNumber(member, row), row.range.low, high, change.step));
    if (change.field == Field::condition && member.condition == healthyCondition) {
        member.recovery = 0;  // a healthy man has no recovery count
    }
    // The pilot and co-pilot must still be able to take off.
    if (change.field == Field::piloting && isPilotSeat(change.position) &&
        member.piloting < leastPilotingToFly) {
        member.piloting = leastPilotingToFly;
    }
    return changed;
}

}  // namespace crewdesk
