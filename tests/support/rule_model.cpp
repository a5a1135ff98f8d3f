/*
 * Predicts what one step or one typed name should do to a campaign, and reports where an actual
 * campaign departs from that. expectedAfterStep copies the campaign, picks the header, crew or
 * mission rules by the line's panel, and applies them to the copy; expectedAfterName does the same
 * for the two names. The step rules first cycle the one field, then repair the fields tied to it,
 * so the order inside a case matters. firstDifference then compares such a prediction with the
 * campaign found.
 */
#include "support/rule_model.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>

namespace crewdesk::testing {

namespace {

// Written out again rather than taken from the editor, so that the model is a second
// statement of the rules; the figures are the game's.
constexpr int lastDay = 555;
// Values of the plane's status, which the status line cycles through 0 to 4.
constexpr int tourCompleted = 1;
constexpr int demobilised = 4;
constexpr int toursMissions = 25;
constexpr int pilotsLeast = 45;

// "+" past the last value of low..high-1 gives low, "-" at or below low gives high - 1.
int cycled(int value, int low, int high, int step) {
    // The upper bound is exclusive: for 0 to 129, "+" on 128 gives 0 and "-" on 0 gives 128. A
    // value from a file may lie outside the range: 200 goes to 0 with "+", but only to 199 with
    // "-".
    if (step < 0) {
        return value <= low ? high - 1 : value - 1;
    }
    return value + 1 >= high ? low : value + 1;
}

std::int16_t word(int value) {
    return static_cast<std::int16_t>(value);  // the file's integers wrap
}

// For sums that may leave the 16-bit range: 40000 becomes 32767 here, where word would wrap it to
// -25536.
std::int16_t nearestWord(int value) {
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

std::uint8_t byteOf(int value) {
    return static_cast<std::uint8_t>(value);
}

// Completed missions fill the log from its first entry, so their count is the number of entries in
// use. The clamp keeps a count from a damaged file, such as -3 or 900, within the 25 entries.
int entriesInUse(const PlaneRecord& plane) {
    return std::clamp<int>(plane.missionsCompleted, 0, 25);
}

// Only exactly 25 sets the status. Stepping away from 25 leaves the status as it is, since nothing
// here remembers the earlier one.
void completeTourAt25(PlaneRecord& plane) {
    if (plane.missionsCompleted == toursMissions) {
        plane.status = tourCompleted;
    }
}

// Called after either date is stepped. The mission gives way to the plane, never the reverse, and
// the status follows the plane's date even when it was the mission's that moved.
void keepMissionWithinPlaneDate(PlaneRecord& plane, MissionRecord& mission) {
    mission.date = std::min(mission.date, plane.date);
    if (plane.date == lastDay) {
        plane.status = demobilised;
    }
}

// The shown mission must be an entry of this same game's log, since a change of the plane's date
// may pull its date back too.
void stepHeader(SaveGame& game, MissionRecord& shown, Line line, int step) {
    PlaneRecord& plane = game.plane;
    switch (line) {
        // Started missions can't fall below completed plus aborted, and any surplus counts as
        // aborted. With 10 started, 6 completed and 4 aborted, "+" gives 11 started and 5 aborted;
        // "-" gives 9, which is raised to 10 again, so nothing changes.
        case Line::missionsStarted: {
            plane.missionsStarted = word(cycled(plane.missionsStarted, 0, 129, step));
            const std::int16_t ended = word(plane.missionsCompleted + plane.missionsAborted);
            if (ended != plane.missionsStarted) {
                plane.missionsStarted = std::max(plane.missionsStarted, ended);
                plane.missionsAborted = word(plane.missionsStarted - plane.missionsCompleted);
            }
            completeTourAt25(plane);
            return;
        }
        // Here the started count holds still and the aborted one gives way. With 10 started and 6
        // completed, "+" gives 7 completed and 3 aborted. With all 10 completed, "+" gives 11 and
        // -1 aborted, so the pair is set back to 10 and 0; "-" from 0 wraps to 25 and ends at 10
        // and 0 as well.
        case Line::missionsCompleted: {
            plane.missionsCompleted = word(cycled(plane.missionsCompleted, 0, 26, step));
            if (word(plane.missionsCompleted + plane.missionsAborted) != plane.missionsStarted) {
                plane.missionsAborted = word(plane.missionsStarted - plane.missionsCompleted);
                if (plane.missionsAborted <= 0) {
                    plane.missionsCompleted = plane.missionsStarted;
                    plane.missionsAborted = 0;
                }
            }
            completeTourAt25(plane);
            return;
        }
        // The started count is rebuilt from the sum and may pass the 128 its own line stops at: 25
        // completed and 122 aborted give 147.
        case Line::missionsAborted:
            plane.missionsAborted = word(cycled(plane.missionsAborted, 0, 123, step));
            plane.missionsStarted = word(plane.missionsCompleted + plane.missionsAborted);
            // The completed count has not moved, but the rule still applies: at 25, a status
            // chosen by hand goes back to tourCompleted.
            completeTourAt25(plane);
            return;
        case Line::status:
            plane.status = word(cycled(plane.status, 0, 5, step));
            return;
        case Line::insignia:
            plane.insignia = word(cycled(plane.insignia, 0, 7, step));
            return;
        case Line::planeDate:
            plane.date = word(cycled(plane.date, 0, lastDay + 1, step));
            keepMissionWithinPlaneDate(plane, shown);
            return;
        // The total can't be less than the victories logged. If the entries in use add up to 12
        // and the total is 12, "-" gives 11 and is raised to 12; "+" from 250 wraps to 0 and also
        // ends at 12. Entries are numbered from 1, so passing 0 leaves none out.
        case Line::planesShotDown:
            plane.planesShotDown = word(cycled(plane.planesShotDown, 0, 251, step));
            plane.planesShotDown =
                nearestWord(std::max<int>(plane.planesShotDown, victoriesOfEntriesInUse(game, 0)));
            return;
        default:
            return;
    }
}

// The birth date and the face and cap lines each hold several fields, and the editing state says
// which one is stepped. The position is the 1-based place in the crew.
void stepMember(CrewRecord& member, int position, Line line, int step, const EditingState& editing,
                int missionsStarted) {
    const auto cycleByte = [step](std::uint8_t& field, int low, int high) {
        field = byteOf(cycled(field, low, high, step));
    };
    switch (line) {
        case Line::firstName:
            return cycleByte(member.firstName, 0, 64);
        case Line::surname:
            return cycleByte(member.surname, 0, 64);
        case Line::birthDate:
            if (editing.birthField == 0) {
                return cycleByte(member.birthYear, 1, 100);
            }
            if (editing.birthField == 1) {
                return cycleByte(member.birthMonth, 1, 13);
            }
            // The day runs 0 to 31 whatever the month; no step of the month or year adjusts it.
            return cycleByte(member.birthDay, 0, 32);
        case Line::faceCap:
            if (editing.faceCapField == 0) {
                return cycleByte(member.face, 0, 32);
            }
            return cycleByte(member.cap, 0, 16);
        case Line::rank:
            return cycleByte(member.rankCode, 0, 10);
        case Line::missions:
            // Never more than the plane has started; a byte holds at most 255 of them, and a
            // plane that started none (or fewer, as a file may say) leaves only 0.
            return cycleByte(member.missions, 0, std::clamp(missionsStarted, 0, 255) + 1);
        // Reaching condition 0 clears the recovery, as "+" from 3 does. The recovery line itself
        // doesn't look at the condition.
        case Line::condition:
            cycleByte(member.condition, 0, 4);
            if (member.condition == 0) {
                member.recovery = 0;
            }
            return;
        case Line::recovery:
            return cycleByte(member.recovery, 0, 20);
        case Line::morale:
            return cycleByte(member.morale, 0, 101);
        case Line::health:
            return cycleByte(member.health, 0, 101);
        case Line::medical:
            return cycleByte(member.medical, 0, 101);
        case Line::gunnery:
            return cycleByte(member.gunnery, 0, 101);
        case Line::piloting:
            cycleByte(member.piloting, 0, 101);
            // Positions 3 and 4 have a floor, applied after the cycling. "-" from 45 gives 44 and
            // returns to 45, so it can't reach 100 from there; "+" from 100 wraps to 0 and lands
            // on 45.
            if ((position == 3 || position == 4) && member.piloting < pilotsLeast) {
                member.piloting = pilotsLeast;
            }
            return;
        case Line::bombing:
            return cycleByte(member.bombing, 0, 101);
        case Line::navigation:
            return cycleByte(member.navigation, 0, 101);
        case Line::decorations:
            // "+" and "-" alike switch the chosen medal's bit alone.
            member.decorations = byteOf(member.decorations ^ (1 << editing.selectedMedal));
            return;
        default:
            return;
    }
}

// The number counts from 1 and must already be within the log, which expectedAfterStep sees to.
void stepMission(SaveGame& game, int number, Line line, int step) {
    MissionRecord& mission = game.missionLog[static_cast<std::size_t>(number - 1)];
    switch (line) {
        case Line::target:
            mission.target = word(cycled(mission.target, 0, 231, step));
            return;
        // The whole range is cycled first and the plane's date caps the result. With the plane at
        // day 100, "+" from 100 stays at 100, and "-" from 0 wraps to 555 and is cut to 100.
        case Line::missionDate:
            mission.date = word(cycled(mission.date, 0, lastDay + 1, step));
            keepMissionWithinPlaneDate(game.plane, mission);
            return;
        case Line::result:
            mission.result = word(cycled(mission.result, 0, 4, step));
            return;
        case Line::victories: {
            mission.victories = word(cycled(mission.victories, 0, 251, step));
            // This entry is left out of the sum because its new value is added separately. With 10
            // planes shot down and 7 in the other entries, "+" from 3 gives 4, one too many, and
            // returns to 3; "-" from 0 wraps to 250 and is cut to 3 too.
            const int others = victoriesOfEntriesInUse(game, number);
            if (mission.victories + others > game.plane.planesShotDown) {
                mission.victories = nearestWord(game.plane.planesShotDown - others);
            }
            return;
        }
        default:
            return;
    }
}

template <std::size_t Size>
void storeTyped(std::array<std::uint8_t, Size>& field, std::string_view typed, std::size_t length) {
    // The entry keeps letters and blanks up to its length and fills the rest with zero
    // bytes; the field's bytes beyond the entry's length are blanks.
    std::string entered;
    // Refused characters are skipped without leaving a gap or using up length: "B-17 Bob" is kept
    // as "B Bob".
    for (const char c : typed) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
        if (letter && entered.size() < length) {
            entered += c;
        }
    }
    // With a length of 15, "B Bob" becomes its 5 characters and 10 zero bytes. The field must be
    // at least as long as the entry, as the copy below doesn't check.
    entered.resize(length, '\0');
    field.fill(' ');
    std::copy(entered.begin(), entered.end(), field.begin());
}

}  // namespace

// Entries past the completed count are ignored even if they hold victories, so a change of that
// count changes this sum.
int victoriesOfEntriesInUse(const SaveGame& game, int without) {
    int sum = 0;
    for (int number = 1; number <= entriesInUse(game.plane); ++number) {
        if (number != without) {
            sum += game.missionLog[static_cast<std::size_t>(number - 1)].victories;
        }
    }
    return sum;
}

SaveGame expectedAfterStep(Line line, int step, const EditingState& editing,
                           const SaveGame& before) {
    SaveGame after = before;
    // Selections are brought into range before they become indexes, so a selection of 0 acts on
    // the first member or mission.
    const int position = std::clamp(editing.selectedPosition, 1, 20);
    const int number = std::clamp(editing.selectedMission, 1, 25);
    switch (screenLine(line).panel) {
        case Panel::header:
            stepHeader(after, after.missionLog[static_cast<std::size_t>(number - 1)], line, step);
            break;
        case Panel::crew:
            // Stepping a member leaves the plane alone, so the started count from before is also
            // the one after.
            stepMember(after.crew[static_cast<std::size_t>(position - 1)], position, line, step,
                       editing, before.plane.missionsStarted);
            break;
        case Panel::mission:
            stepMission(after, number, line, step);
            break;
    }
    return after;
}

SaveGame expectedAfterName(Line line, std::string_view typed, const SaveGame& before) {
    SaveGame after = before;
    if (line == Line::playerName) {
        // Each name has its own entry length, 18 here and 15 for the plane's. Only the plane's
        // name brings the completed-tour rule with it. Any line other than playerName is taken as
        // the plane's name.
        storeTyped(after.plane.playerName, typed, 18);
    } else {
        storeTyped(after.plane.planeName, typed, 15);
        completeTourAt25(after.plane);
    }
    return after;
}

namespace {

// Written as numbers, so that zero bytes and blanks can be told apart. Each number has a blank
// before it, so callers add none after their colon.
std::string bytesText(const auto& bytes) {
    std::ostringstream text;
    for (const std::uint8_t b : bytes) {
        text << ' ' << int(b);
    }
    return text.str();
}

}  // namespace

std::string firstDifference(const SaveGame& expected, const SaveGame& actual) {
    std::ostringstream difference;
    // An empty stream means nothing has been found yet, so only the first mismatch is written and
    // later calls do nothing. The order of the calls below therefore decides which field is
    // reported.
    const auto compare = [&difference](const std::string& name, int wanted, int got) {
        if (wanted != got && difference.tellp() == 0) {
            difference << name << ": " << wanted << " expected, " << got << " found";
        }
    };
    const PlaneRecord& e = expected.plane;
    const PlaneRecord& a = actual.plane;
    compare("plane.status", e.status, a.status);
    compare("plane.date", e.date, a.date);
    compare("plane.insignia", e.insignia, a.insignia);
    compare("plane.missionsStarted", e.missionsStarted, a.missionsStarted);
    compare("plane.missionsAborted", e.missionsAborted, a.missionsAborted);
    compare("plane.missionsCompleted", e.missionsCompleted, a.missionsCompleted);
    compare("plane.planesShotDown", e.planesShotDown, a.planesShotDown);
    if (difference.tellp() == 0 && e.planeName != a.planeName) {
        difference << "plane.planeName:" << bytesText(e.planeName) << " expected,"
                   << bytesText(a.planeName) << " found";
    }
    if (difference.tellp() == 0 && e.playerName != a.playerName) {
        difference << "plane.playerName:" << bytesText(e.playerName) << " expected,"
                   << bytesText(a.playerName) << " found";
    }
    for (std::size_t i = 0; i < expected.crew.size() && difference.tellp() == 0; ++i) {
        const CrewRecord& em = expected.crew[i];
        const CrewRecord& am = actual.crew[i];
        const std::string member = "crew[" + std::to_string(i) + "].";
        compare(member + "position", em.position, am.position);
        compare(member + "condition", em.condition, am.condition);
        compare(member + "recovery", em.recovery, am.recovery);
        compare(member + "morale", em.morale, am.morale);
        compare(member + "health", em.health, am.health);
        compare(member + "medical", em.medical, am.medical);
        compare(member + "gunnery", em.gunnery, am.gunnery);
        compare(member + "piloting", em.piloting, am.piloting);
        compare(member + "bombing", em.bombing, am.bombing);
        compare(member + "navigation", em.navigation, am.navigation);
        compare(member + "firstName", em.firstName, am.firstName);
        compare(member + "surname", em.surname, am.surname);
        compare(member + "birthDay", em.birthDay, am.birthDay);
        compare(member + "birthMonth", em.birthMonth, am.birthMonth);
        compare(member + "birthYear", em.birthYear, am.birthYear);
        compare(member + "face", em.face, am.face);
        compare(member + "cap", em.cap, am.cap);
        compare(member + "decorations", em.decorations, am.decorations);
        compare(member + "rankCode", em.rankCode, am.rankCode);
        compare(member + "missions", em.missions, am.missions);
    }
    for (std::size_t i = 0; i < expected.missionLog.size() && difference.tellp() == 0; ++i) {
        const MissionRecord& em = expected.missionLog[i];
        const MissionRecord& am = actual.missionLog[i];
        const std::string entry = "missionLog[" + std::to_string(i) + "].";
        compare(entry + "result", em.result, am.result);
        compare(entry + "date", em.date, am.date);
        compare(entry + "target", em.target, am.target);
        compare(entry + "victories", em.victories, am.victories);
        compare(entry + "opaqueByte", em.opaqueByte, am.opaqueByte);
    }
    // Compares the whole campaigns last, so a byte outside the fields listed above can't pass
    // unnoticed. An empty result thus means the two are equal by their own operator.
    if (difference.tellp() == 0 && !(expected == actual)) {
        difference << "a part of the campaign that no field above names";
    }
    return difference.str();
}

}  // namespace crewdesk::testing
