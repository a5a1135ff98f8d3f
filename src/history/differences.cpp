#include "history/differences.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "roster/field_rows.h"
#include "savefile/codec.h"
#include "tables/calendar.h"
#include "tables/code_tables.h"
#include "tables/crew_names.h"
#include "tables/targets.h"

namespace crewdesk {

namespace {

// One value that differs: its label and the two values as the player reads them.
struct Difference {
    std::string label;
    std::string was;
    std::string now;
};

// The plane, a crew member or a mission entry, and what differs in it.
enum class Kind : std::uint8_t { plane, crew, mission };
struct Subject {
    Kind kind;
    std::string name;
    std::vector<Difference> differences;
};

// The tables' texts are padded to their fields (and the targets' to their two rows): runs
// of blanks one blank, none at either end. A code 0 (an unused byte of a name) is a blank.
std::string squeezed(std::string_view text) {
    std::string words;
    for (const char c : text) {
        const char shown = c == '\0' ? ' ' : c;
        if (shown == ' ' && (words.empty() || words.back() == ' ')) {
            continue;
        }
        words.push_back(shown);
    }
    while (!words.empty() && words.back() == ' ') {
        words.pop_back();
    }
    return words;
}

// A code's text, or its number where the table has none ("?" or blanks).
std::string codeText(std::string (*text)(std::int16_t), int code) {
    const std::string words = squeezed(text(static_cast<std::int16_t>(code)));
    if (words.empty() || words == "?") {
        return "code " + std::to_string(code);
    }
    return words;
}

// A campaign day as "22 March 1944"; a day outside the calendar by its number.
std::string dayText(int day) {
    for (std::size_t month = 1; month < monthTable.size(); ++month) {
        if (monthTable[month - 1].lastDay < day && day <= monthTable[month].lastDay) {
            const std::string_view name = monthTable[month].monthName;
            return std::to_string(day - monthTable[month - 1].lastDay) + ' ' +
                   std::string(name.substr(0, name.size() - 2)) + " 19" +
                   std::string(name.substr(name.size() - 2));
        }
    }
    return "day " + std::to_string(day);
}

std::string percentText(int value) {
    return std::to_string(value) + " %";
}

std::string numberText(int value) {
    return std::to_string(value);
}

std::string nameText(std::span<const std::uint8_t> bytes) {
    const std::string words =
        squeezed(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return words.empty() ? "blank" : words;
}

// The birth date as the crew panel shows it, day/month/year.
std::string birthText(const CrewRecord& member) {
    return std::to_string(member.birthDay) + '/' + std::to_string(member.birthMonth) + '/' +
           std::to_string(member.birthYear);
}

// The label of each stored value in a difference, in the roster's words. Every row of a
// stored value has one (checked below), so a field added to the rows is told of too.
struct ValueLabel {
    Field field;
    std::string_view label;
};
constexpr ValueLabel valueLabels[] = {
    {Field::planeName, "Plane name"},
    {Field::status, "Status"},
    {Field::playerName, "Player"},
    {Field::insignia, "Insignia n\xF8"},
    {Field::planeDate, "Date"},
    {Field::missionsStarted, "Missions started"},
    {Field::missionsCompleted, "Missions completed"},
    {Field::missionsAborted, "Missions aborted"},
    {Field::planesShotDown, "Planes shot down"},
    {Field::position, "Position"},
    {Field::decorations, "Decorations code"},  // the bit no medal stands for; medals by name
    {Field::firstName, "First name"},
    {Field::surname, "Name"},
    {Field::birthYear, "Date of birth"},  // the month and the day with it
    {Field::birthMonth, "Date of birth"},
    {Field::birthDay, "Date of birth"},
    {Field::face, "Face"},
    {Field::cap, "Cap"},
    {Field::rank, "Rank"},
    {Field::missions, "Missions"},
    {Field::condition, "Condition"},
    {Field::recovery, "Recovery"},
    {Field::morale, "Morale"},
    {Field::health, "Health"},
    {Field::medical, "Medical"},
    {Field::gunnery, "Gunnery"},
    {Field::piloting, "Piloting"},
    {Field::bombing, "Bombing"},
    {Field::navigation, "Navigation"},
    {Field::target, "Target"},
    {Field::missionDate, "Date"},
    {Field::result, "Result"},
    {Field::victories, "Planes shot down"},
    {Field::opaqueByte, "The game's own byte"},
};

constexpr std::string_view labelOf(Field field) {
    for (const ValueLabel& entry : valueLabels) {
        if (entry.field == field) {
            return entry.label;
        }
    }
    return {};
}

static_assert(
    [] {
        for (const FieldRow& row : fieldRows) {
            if (!std::holds_alternative<std::monostate>(row.stored) && labelOf(row.field).empty()) {
                return false;
            }
        }
        return true;
    }(),
    "a stored value has no label for its differences");

// The medals by their bits, in the words of the decorations hint.
constexpr std::array<std::string_view, 7> medalNames = {
    "Purple heart",        "Air medal",          "Bronze star",       "Silver star",
    "Dist. service cross", "Dist. flying cross", "Cong. med. honour",
};

std::string targetWords(int target) {
    const std::string words = squeezed(targetText(static_cast<std::int16_t>(target)));
    return words.empty() ? "target " + std::to_string(target) : words;
}

// A value as a difference reads it, by how its row writes it.
std::string valueText(const FieldRow& row, int value) {
    switch (row.field) {
        case Field::planeDate:
        case Field::missionDate:
            return dayText(value);
        case Field::target:
            return targetWords(value);
        default:
            break;
    }
    switch (row.format) {
        case Format::text:
            return codeText(row.text, value);
        case Format::percent:
            return percentText(value);
        default:
            return numberText(value);
    }
}

void addDifference(std::vector<Difference>& differences, std::string_view label, std::string was,
                   std::string now) {
    // Values that differ but read the same (a name whose blanks differ) say so, so that
    // no line reads as though nothing changed.
    if (was == now) {
        now += " (other bytes)";
    }
    differences.push_back({std::string(label), std::move(was), std::move(now)});
}

// What differs of one row's value between two of its records.
template <typename Record>
void compareRow(std::vector<Difference>& d, const FieldRow& row, const Record& was,
                const Record& now) {
    std::visit(
        [&](const auto& member) {
            using Stored = std::decay_t<decltype(member)>;
            if constexpr (!std::is_same_v<Stored, std::monostate>) {
                if constexpr (std::is_same_v<typename Stored::RecordType, Record>) {
                    const auto& before = was.*member.field;
                    const auto& after = now.*member.field;
                    if (before == after) {
                        return;
                    }
                    if constexpr (std::is_integral_v<typename Stored::ValueType>) {
                        addDifference(d, labelOf(row.field), valueText(row, before),
                                      valueText(row, after));
                    } else {
                        addDifference(d, labelOf(row.field), nameText(before), nameText(after));
                    }
                }
            }
        },
        row.stored);
}

// Each of a crew member's values by its row; the date of birth as one, the medals each by
// its name.
void compareCrewRow(std::vector<Difference>& d, const FieldRow& row, const CrewRecord& was,
                    const CrewRecord& now) {
    switch (row.field) {
        case Field::birthYear:
            if (birthText(was) != birthText(now)) {
                d.push_back({std::string(labelOf(row.field)), birthText(was), birthText(now)});
            }
            return;
        case Field::birthMonth:
        case Field::birthDay:
            return;  // with the year
        case Field::decorations:
            for (std::size_t bit = 0; bit < medalNames.size(); ++bit) {
                const int mask = 1 << bit;
                if ((was.decorations ^ now.decorations) & mask) {
                    d.push_back({std::string(medalNames[bit]),
                                 was.decorations & mask ? "yes" : "no",
                                 now.decorations & mask ? "yes" : "no"});
                }
            }
            if (constexpr int unusedMedalBit = 0x80;
                (was.decorations ^ now.decorations) & unusedMedalBit) {
                d.push_back({std::string(labelOf(row.field)), numberText(was.decorations),
                             numberText(now.decorations)});
            }
            return;
        default:
            compareRow(d, row, was, now);
    }
}

Subject planeSubject(const PlaneRecord& was, const PlaneRecord& now) {
    Subject plane{Kind::plane, "Plane", {}};
    for (const FieldRow& row : rowsFrom(firstFieldOf(Panel::header))) {
        compareRow(plane.differences, row, was, now);
    }
    return plane;
}

// Who a crew member is as the roster shows them now: "Crew 3, Navigator Richard Davis".
std::string crewName(int number, const CrewRecord& member) {
    std::string name = "Crew " + std::to_string(number) + ',';
    const std::string position = squeezed(positionText(member.position));
    for (const std::string& part :
         {position == "?" ? std::string() : position, squeezed(firstNameText(member.firstName)),
          squeezed(surnameText(member.surname))}) {
        if (!part.empty()) {
            name += ' ' + part;
        }
    }
    return name;
}

Subject crewSubject(int number, const CrewRecord& was, const CrewRecord& now) {
    Subject member{Kind::crew, crewName(number, now), {}};
    // In the order the panel reads from the top: the medals, on its last line, last.
    for (const FieldRow& row : rowsFrom(firstFieldOf(Panel::crew))) {
        if (row.field != Field::decorations) {
            compareCrewRow(member.differences, row, was, now);
        }
    }
    compareCrewRow(member.differences, fieldRow(Field::decorations), was, now);
    return member;
}

// A mission entry of the log, by its number and its target now (the version's, where the
// log no longer holds it).
Subject missionSubject(int number, const MissionRecord& was, bool wasInLog,
                       const MissionRecord& now, bool nowInLog) {
    Subject mission{Kind::mission,
                    "Mission " + std::to_string(number) + ", " +
                        targetWords(nowInLog ? now.target : was.target),
                    {}};
    std::vector<Difference>& d = mission.differences;
    if (wasInLog != nowInLog) {
        // What the other holds there is no mission of the game's.
        d.push_back({"In the log", wasInLog ? "yes" : "no", nowInLog ? "yes" : "no"});
        return mission;
    }
    for (const FieldRow& row : rowsFrom(firstFieldOf(Panel::mission))) {
        compareRow(d, row, was, now);
    }
    return mission;
}

// Every subject that differs: the plane, the crew in order, the log's entries in order.
std::vector<Subject> subjectsThatDiffer(const SaveGame& version, const SaveGame& now) {
    std::vector<Subject> subjects;
    const auto keep = [&subjects](Subject subject) {
        if (!subject.differences.empty()) {
            subjects.push_back(std::move(subject));
        }
    };
    keep(planeSubject(version.plane, now.plane));
    for (std::size_t i = 0; i < version.crew.size(); ++i) {
        keep(crewSubject(static_cast<int>(i) + 1, version.crew[i], now.crew[i]));
    }
    const auto wasInLog = static_cast<std::size_t>(missionsInUse(version.plane));
    const auto nowInLog = static_cast<std::size_t>(missionsInUse(now.plane));
    for (std::size_t i = 0; i < std::max(wasInLog, nowInLog); ++i) {
        keep(missionSubject(static_cast<int>(i) + 1, version.missionLog[i], i < wasInLog,
                            now.missionLog[i], i < nowInLog));
    }
    return subjects;
}

// "Label: was, now now", or, too wide for a line, the current value on a line of its own
// under the version's.
void appendDifference(std::vector<std::string>& lines, const std::string& lead,
                      const Difference& difference) {
    const std::string head = lead + difference.label + ": " + difference.was;
    const std::string whole = head + ", now " + difference.now;
    if (whole.size() <= differenceColumns) {
        lines.push_back(whole);
        return;
    }
    lines.push_back(head + ',');
    lines.push_back(std::string(lead.size() + difference.label.size() + 2, ' ') + "now " +
                    difference.now);
}

std::string lowerFirst(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::vector<std::string> describeDifferences(const SaveGame& version, const SaveGame& now) {
    std::vector<std::string> lines;
    for (const Subject& subject : subjectsThatDiffer(version, now)) {
        if (subject.differences.size() == 1) {
            Difference one = subject.differences.front();
            one.label = lowerFirst(one.label);
            const std::string whole =
                subject.name + ", " + one.label + ": " + one.was + ", now " + one.now;
            if (whole.size() <= differenceColumns) {
                lines.push_back(whole);
                continue;
            }
        }
        lines.push_back(subject.name + ':');
        for (const Difference& difference : subject.differences) {
            appendDifference(lines, "  ", difference);
        }
    }
    // Nothing above comes near the width; a value of unforeseen length is cut, not wrapped.
    for (std::string& line : lines) {
        line.resize(std::min(line.size(), differenceColumns));
    }
    return lines;
}

std::string summariseDifferences(const SaveGame& version, const SaveGame& now) {
    const std::vector<Subject> subjects = subjectsThatDiffer(version, now);
    if (subjects.empty()) {
        return "same as now";
    }
    const auto count = [&subjects](Kind kind) {
        return std::count_if(subjects.begin(), subjects.end(),
                             [kind](const Subject& subject) { return subject.kind == kind; });
    };
    std::string summary;
    const auto add = [&summary](const std::string& part) {
        summary += summary.empty() ? part : ", " + part;
    };
    if (count(Kind::plane) > 0) {
        add("plane");
    }
    if (const auto crew = count(Kind::crew); crew > 0) {
        add(std::to_string(crew) + " crew");
    }
    if (const auto missions = count(Kind::mission); missions > 0) {
        add(std::to_string(missions) + (missions == 1 ? " mission" : " missions"));
    }
    return summary;
}

SaveGame versionRecords(const FileContents& image) {
    SaveImage bytes{};
    std::copy_n(image.bytes.begin(), std::min(image.bytes.size(), bytes.size()), bytes.begin());
    return decodeSaveGame(bytes);
}

}  // namespace crewdesk
