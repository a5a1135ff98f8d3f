/*
 * Judges what a key did to a campaign, and the editor's own state, by comparing records from
 * before and after the key. brokenRulePromise gathers its checks in one Promises object, choosing
 * them by the line's panel and then by the line itself, and answers the first that failed. Two
 * helpers compare the mission log and the crew with one index left out, so that the shown record
 * may change while its neighbours may not. brokenStatePromise stands apart: it reads no campaign
 * and returns at the first value out of range.
 */
#include "support/rule_promises.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "editing/crew_rules.h"
#include "editing/navigation.h"
#include "editing/plane_rules.h"
#include "roster/layout.h"
#include "support/rule_model.h"

namespace crewdesk::testing {

namespace {

// The bounds of a signed 16-bit field, held as int so that sums compared with them do not wrap.
constexpr int fieldMinimum = -32768;
constexpr int fieldMaximum = 32767;

// Collects the first broken promise.
class Promises {
  public:
    explicit Promises(Line line) : where_(" (line " + std::to_string(lineNumber(line)) + ")") {}
    // A failed check does not stop the ones after it, but the first text stays, so the order of
    // the calls decides what is reported. The caller works out each condition beforehand, so it
    // must be computable even when an earlier promise is broken.
    void require(bool holds, const char* what) {
        if (!holds && !broken_) {
            broken_ = what + where_;
        }
    }
    std::optional<std::string> broken() const { return broken_; }

  private:
    std::string where_;
    std::optional<std::string> broken_;
};

// `kept` is an index from 0, not the mission number shown from 1.
bool onlyEntryChanged(const SaveGame& before, const SaveGame& after, std::size_t kept) {
    for (std::size_t i = 0; i < after.missionLog.size(); ++i) {
        if (i != kept && after.missionLog[i] != before.missionLog[i]) {
            return false;
        }
    }
    return true;
}

bool onlyMemberChanged(const SaveGame& before, const SaveGame& after, std::size_t kept) {
    for (std::size_t i = 0; i < after.crew.size(); ++i) {
        if (i != kept && after.crew[i] != before.crew[i]) {
            return false;
        }
    }
    return true;
}

// The plane as before, but for the status the date rule may have set.
bool planeKeptButDemobilisation(const PlaneRecord& before, const PlaneRecord& after) {
    // The one permitted change is copied into the old record and the whole records are compared,
    // so a change in another field still shows. If the plane's date was not the last day, a newly
    // demobilised status is not copied and the comparison fails.
    PlaneRecord expected = before;
    if (after.status == demobilisedStatus && before.date == lastCampaignDay) {
        expected.status = demobilisedStatus;
    }
    return after == expected;
}

}  // namespace

std::optional<std::string> brokenRulePromise(Line line, const EditingState& editing,
                                             const SaveGame& before, const SaveGame& after) {
    Promises promises(line);
    if (!isArrowLine(line)) {
        promises.require(after == before, "a change off the arrow lines");
        return promises.broken();
    }
    const PlaneRecord& plane = after.plane;
    const int position = shownPositionNumber(editing);
    const int missionNumber = shownMissionNumber(editing);
    // Numbers shown count from 1 and the arrays from 0. A shown number of 0 would turn into a huge
    // index in the cast, so both must be at least 1 here.
    const auto memberIndex = static_cast<std::size_t>(position - 1);
    const auto missionIndex = static_cast<std::size_t>(missionNumber - 1);
    const CrewRecord& member = after.crew[memberIndex];
    const CrewRecord& memberBefore = before.crew[memberIndex];
    const MissionRecord& mission = after.missionLog[missionIndex];
    const Panel panel = screenLine(line).panel;
    // A selector changes which record is shown, and `editing` is the state after the key, so the
    // crew and mission checks below pass over these two lines.
    const bool selector = line == Line::positionSelector || line == Line::missionSelector;

    if (panel == Panel::header) {
        promises.require(after.crew == before.crew, "a header line changed the crew");
        // The shown mission is left out because a header line may move it too: its date must not
        // lie after the plane's, as checked further down.
        promises.require(onlyEntryChanged(before, after, missionIndex),
                         "a header line changed a mission not shown");
    }
    const bool missionCount = line == Line::missionsStarted || line == Line::missionsCompleted ||
                              line == Line::missionsAborted;
    if (missionCount) {
        // The sum is made as int and cut to 16 bits, so 32767 + 1 counts as -32768 and agrees with
        // a counter that wrapped in the same way.
        promises.require(static_cast<std::int16_t>(plane.missionsCompleted +
                                                   plane.missionsAborted) == plane.missionsStarted,
                         "started is not completed + aborted");
    }
    if (missionCount || line == Line::planeName) {  // the name leaves unequal counters alone
        // Read it as "if, then": at missionsForTour completed missions the status must be the
        // tour's, while another count leaves the status open.
        promises.require(
            plane.missionsCompleted != missionsForTour || plane.status == tourCompletedStatus,
            "25 missions without the tour completed");
    }
    if (line == Line::planeDate || line == Line::missionDate) {
        promises.require(mission.date <= plane.date, "the shown mission after the plane's date");
        promises.require(plane.date != lastCampaignDay || plane.status == demobilisedStatus,
                         "the last day without demobilising");
    }
    if (line == Line::planesShotDown) {
        // The entries' sum can exceed what the total can hold. Two entries of 20000 make 40000,
        // and the total then has to reach 32767, no more.
        promises.require(
            plane.planesShotDown >= std::min(victoriesOfEntriesInUse(after, 0), fieldMaximum),
            "the total below the missions' victories");
    }
    if (panel == Panel::crew && !selector) {
        promises.require(after.plane == before.plane && after.missionLog == before.missionLog,
                         "a crew line changed the plane or the log");
        promises.require(onlyMemberChanged(before, after, memberIndex),
                         "a crew member not shown changed");
    }
    if (line == Line::missions) {
        // The second half admits a "-" on a count that was already too high: with 8 missions
        // started, a member going from 12 to 11 passes. A negative started count is taken as 0.
        promises.require(member.missions <= std::max<int>(plane.missionsStarted, 0) ||
                             member.missions == memberBefore.missions - 1,
                         "a crew member's missions above the plane's");
    }
    if (line == Line::condition) {
        promises.require(member.condition != healthyCondition || member.recovery == 0,
                         "healthy with a recovery");
    }
    if (line == Line::piloting) {
        promises.require(!isPilotSeat(position) || member.piloting >= leastPilotingToFly,
                         "a pilot who cannot take off");
    }
    if (line == Line::decorations) {
        // The exclusive or leaves the bits that differ. With medal 3 chosen the result must be 8,
        // so no switch, or a second bit switched along, fails.
        promises.require(
            (member.decorations ^ memberBefore.decorations) == 1 << editing.selectedMedal,
            "not exactly the chosen medal switched");
    }
    if (panel == Panel::mission && !selector) {
        // The mission's date rule may demobilise the plane; nothing else of it changes.
        promises.require(line == Line::missionDate
                             ? planeKeptButDemobilisation(before.plane, after.plane)
                             : after.plane == before.plane,
                         "a mission line changed the plane");
        promises.require(after.crew == before.crew, "a mission line changed the crew");
        promises.require(onlyEntryChanged(before, after, missionIndex),
                         "a mission line changed another mission");
    }
    if (line == Line::victories) {
        // The shown mission is left out of the sum, so its limit is the total less the others:
        // with a total of 10 and 7 elsewhere it may hold at most 3. With a total of -20000 and
        // 20000 elsewhere the limit would be -40000, which no field holds, so the entry must stand
        // at -32768.
        const int others = victoriesOfEntriesInUse(after, missionNumber);
        if (plane.planesShotDown - others >= fieldMinimum) {
            promises.require(mission.victories + others <= plane.planesShotDown,
                             "the missions' victories above the plane's total");
        } else {
            promises.require(mission.victories == fieldMinimum, "victories beyond a 16-bit field");
        }
    }
    return promises.broken();
}

std::optional<std::string> brokenStatePromise(const ShellState& shell,
                                              const EditingState& editing) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (shell.firstDisplayDone && !isArrowLine(shell.currentLine)) {
        return "current line " + std::to_string(lineNumber(shell.currentLine));
    }
    if (shell.step != 1 && shell.step != -1) {
        return "step " + std::to_string(shell.step);
    }
    if (!within(editing.selectedPosition, 0, crewCount)) {
        return "selectedPosition " + std::to_string(editing.selectedPosition);
    }
    if (!within(editing.selectedMission, 0, missionCount)) {
        return "selectedMission " + std::to_string(editing.selectedMission);
    }
    // Tab's choices are indexes from 0, so the last one allowed is the table's length less one.
    if (!within(editing.birthField, 0, static_cast<int>(birthDateParts.size()) - 1)) {
        return "birthField " + std::to_string(editing.birthField);
    }
    if (!within(editing.faceCapField, 0, static_cast<int>(faceCapParts.size()) - 1)) {
        return "faceCapField " + std::to_string(editing.faceCapField);
    }
    if (!within(editing.selectedMedal, 0, static_cast<int>(medalHints.size()) - 1)) {
        return "selectedMedal " + std::to_string(editing.selectedMedal);
    }
    return std::nullopt;
}

}  // namespace crewdesk::testing
