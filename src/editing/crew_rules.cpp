#include "editing/crew_rules.h"

#include <algorithm>

#include "editing/cycle.h"
#include "editing/navigation.h"
#include "roster/crew_panel.h"

namespace crewdesk {

namespace {

// The byte fields that "+" and "-" cycle, with the ranges the game accepts (high
// exclusive). The missions line's bound follows the plane, and the birth date and the
// face and cap hold several fields, in the order Tab visits them, so those are chosen
// in stepCrewValue.
struct CrewCounter {
    Line line;
    std::uint8_t CrewRecord::*field;
    int low;
    int high;
};

constexpr CrewCounter crewCounters[] = {
    {Line::firstName, &CrewRecord::firstName, 0, 64},
    {Line::surname, &CrewRecord::surname, 0, 64},
    {Line::rank, &CrewRecord::rankCode, 0, 10},
    {Line::condition, &CrewRecord::condition, 0, 4},
    {Line::recovery, &CrewRecord::recovery, 0, 20},
    {Line::morale, &CrewRecord::morale, 0, 101},
    {Line::health, &CrewRecord::health, 0, 101},
    {Line::medical, &CrewRecord::medical, 0, 101},
    {Line::gunnery, &CrewRecord::gunnery, 0, 101},
    {Line::piloting, &CrewRecord::piloting, 0, 101},
    {Line::bombing, &CrewRecord::bombing, 0, 101},
    {Line::navigation, &CrewRecord::navigation, 0, 101},
};

constexpr CrewCounter birthFields[] = {
    {Line::birthDate, &CrewRecord::birthYear, 1, 100},
    {Line::birthDate, &CrewRecord::birthMonth, 1, 13},
    {Line::birthDate, &CrewRecord::birthDay, 0, 32},
};

constexpr CrewCounter faceCapFields[] = {
    {Line::faceCap, &CrewRecord::face, 0, 32},
    {Line::faceCap, &CrewRecord::cap, 0, 16},
};

// No bound here exceeds 256, so every result is a byte's value again.
void cycleByte(CrewRecord& member, std::uint8_t CrewRecord::*field, int low, int high, int step) {
    member.*field = static_cast<std::uint8_t>(cycleValue(member.*field, low, high, step));
}

void cycleCounter(CrewRecord& member, const CrewCounter& counter, int step) {
    cycleByte(member, counter.field, counter.low, counter.high, step);
}

}  // namespace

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

int crewRedrawStep(Line line) {
    switch (line) {
        case Line::firstName:
            return crewPanelStep::firstName;
        case Line::surname:
            return crewPanelStep::surname;
        case Line::birthDate:
            return crewPanelStep::birthDate;
        case Line::faceCap:
            return crewPanelStep::faceCap;
        case Line::rank:
            return crewPanelStep::rank;
        case Line::missions:
            return crewPanelStep::missions;
        case Line::condition:
            return crewPanelStep::condition;
        case Line::recovery:
            return crewPanelStep::recovery;
        case Line::decorations:
            return crewPanelStep::decorations;
        default:
            return crewPanelStep::abilities;  // the seven abilities share one step
    }
}

void stepCrewValue(CrewRecord& member, const CrewChange& change) {
    switch (change.line) {
        case Line::birthDate:
            cycleCounter(member, birthFields[std::clamp(change.birthField, 0, 2)], change.step);
            return;
        case Line::faceCap:
            cycleCounter(member, faceCapFields[std::clamp(change.faceCapField, 0, 1)], change.step);
            return;
        case Line::missions:
            // The bound is the plane's count now; later changes of it leave this alone.
            cycleByte(member, &CrewRecord::missions, 0, missionsBound(change.missionsStarted),
                      change.step);
            return;
        case Line::decorations:
            member.decorations =
                switchMedal(member.decorations, std::clamp(change.selectedMedal, 0, 6));
            return;
        default:
            break;
    }
    for (const CrewCounter& counter : crewCounters) {
        if (counter.line == change.line) {
            cycleCounter(member, counter, change.step);
        }
    }
    if (change.line == Line::condition && member.condition == healthyCondition) {
        member.recovery = 0;  // a healthy man has no recovery count
    }
    // The pilot and co-pilot must still be able to take off.
    if (change.line == Line::piloting && isPilotSeat(change.position) &&
        member.piloting < leastPilotingToFly) {
        member.piloting = leastPilotingToFly;
    }
}

void changeCrewField(Context& ctx) {
    const EditingState& editing = ctx.editing;
    const CrewChange change{
        .line = ctx.shell.currentLine,
        .step = ctx.shell.step,
        .position = shownPositionNumber(editing),
        .birthField = editing.birthField,
        .faceCapField = editing.faceCapField,
        .selectedMedal = editing.selectedMedal,
        .missionsStarted = ctx.game.plane.missionsStarted,
    };
    stepCrewValue(shownCrewMember(ctx), change);
    redrawCrewPanel(ctx, crewRedrawStep(change.line));
}

}  // namespace crewdesk
