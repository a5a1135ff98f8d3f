#include "history/differences.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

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

template <std::size_t N>
std::string nameText(const std::array<std::uint8_t, N>& bytes) {
    const std::string words =
        squeezed(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return words.empty() ? "blank" : words;
}

// The birth date as the crew panel shows it, day/month/year.
std::string birthText(const CrewRecord& member) {
    return std::to_string(member.birthDay) + '/' + std::to_string(member.birthMonth) + '/' +
           std::to_string(member.birthYear);
}

// Adds the difference when the values differ. Values that differ but read the same (a name
// whose blanks differ) say so, so that no line reads as though nothing changed.
template <typename Value>
void compare(std::vector<Difference>& differences, std::string_view label, const Value& was,
             const Value& now, const std::function<std::string(const Value&)>& text) {
    if (was == now) {
        return;
    }
    Difference difference{std::string(label), text(was), text(now)};
    if (difference.was == difference.now) {
        difference.now += " (other bytes)";
    }
    differences.push_back(std::move(difference));
}

void compareNumber(std::vector<Difference>& differences, std::string_view label, int was, int now,
                   std::string (*text)(int)) {
    compare<int>(differences, label, was, now, text);
}

void compareCode(std::vector<Difference>& differences, std::string_view label, int was, int now,
                 std::string (*table)(std::int16_t)) {
    compare<int>(differences, label, was, now, [table](int code) { return codeText(table, code); });
}

Subject planeSubject(const PlaneRecord& was, const PlaneRecord& now) {
    Subject plane{Kind::plane, "Plane", {}};
    std::vector<Difference>& d = plane.differences;
    compare<std::array<std::uint8_t, planeNameSize>>(d, "Plane name", was.planeName, now.planeName,
                                                     nameText<planeNameSize>);
    compare<std::array<std::uint8_t, playerNameSize>>(d, "Player", was.playerName, now.playerName,
                                                      nameText<playerNameSize>);
    compareCode(d, "Status", was.status, now.status, statusText);
    compareNumber(d, "Insignia n\xF8", was.insignia, now.insignia, numberText);
    compareNumber(d, "Date", was.date, now.date, dayText);
    compareNumber(d, "Missions started", was.missionsStarted, now.missionsStarted, numberText);
    compareNumber(d, "Missions completed", was.missionsCompleted, now.missionsCompleted,
                  numberText);
    compareNumber(d, "Missions aborted", was.missionsAborted, now.missionsAborted, numberText);
    compareNumber(d, "Planes shot down", was.planesShotDown, now.planesShotDown, numberText);
    return plane;
}

// The medals by their bits, in the words of the decorations hint.
constexpr std::array<std::string_view, 7> medalNames = {
    "Purple heart",        "Air medal",          "Bronze star",       "Silver star",
    "Dist. service cross", "Dist. flying cross", "Cong. med. honour",
};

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
    std::vector<Difference>& d = member.differences;
    compareCode(d, "Position", was.position, now.position, positionText);
    compareCode(d, "First name", was.firstName, now.firstName, firstNameText);
    compareCode(d, "Name", was.surname, now.surname, surnameText);
    if (was.birthDay != now.birthDay || was.birthMonth != now.birthMonth ||
        was.birthYear != now.birthYear) {
        d.push_back({"Date of birth", birthText(was), birthText(now)});
    }
    compareNumber(d, "Face", was.face, now.face, numberText);
    compareNumber(d, "Cap", was.cap, now.cap, numberText);
    compareCode(d, "Rank", was.rankCode, now.rankCode, rankText);
    compareNumber(d, "Missions", was.missions, now.missions, numberText);
    compareCode(d, "Condition", was.condition, now.condition, conditionText);
    compareNumber(d, "Recovery", was.recovery, now.recovery, numberText);
    compareNumber(d, "Morale", was.morale, now.morale, percentText);
    compareNumber(d, "Health", was.health, now.health, percentText);
    compareNumber(d, "Medical", was.medical, now.medical, percentText);
    compareNumber(d, "Gunnery", was.gunnery, now.gunnery, percentText);
    compareNumber(d, "Piloting", was.piloting, now.piloting, percentText);
    compareNumber(d, "Bombing", was.bombing, now.bombing, percentText);
    compareNumber(d, "Navigation", was.navigation, now.navigation, percentText);
    for (std::size_t bit = 0; bit < medalNames.size(); ++bit) {
        const auto held = [bit](int decorations) {
            return std::string((decorations >> bit) & 1 ? "yes" : "no");
        };
        compare<int>(d, medalNames[bit], was.decorations & (1 << bit), now.decorations & (1 << bit),
                     held);
    }
    // The one bit no medal stands for: its byte as a number.
    constexpr int unusedMedalBit = 0x80;
    if ((was.decorations ^ now.decorations) & unusedMedalBit) {
        d.push_back({"Decorations code", numberText(was.decorations), numberText(now.decorations)});
    }
    return member;
}

std::string targetWords(int target) {
    const std::string words = squeezed(targetText(static_cast<std::int16_t>(target)));
    return words.empty() ? "target " + std::to_string(target) : words;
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
    compare<int>(d, "Target", was.target, now.target, targetWords);
    compareNumber(d, "Date", was.date, now.date, dayText);
    compareCode(d, "Result", was.result, now.result, resultText);
    compareNumber(d, "Planes shot down", was.victories, now.victories, numberText);
    compareNumber(d, "The game's own byte", was.opaqueByte, now.opaqueByte, numberText);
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
