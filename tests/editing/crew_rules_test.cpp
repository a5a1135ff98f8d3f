/*
 * Checks, mostly through tables, how one step up or down changes a byte of a crew record and which
 * field the panel is then redrawn from. Small helpers build a CrewChange for a field, a seat, a
 * mission count or a medal; stepCrewValue applies it to a CrewRecord in place and returns a
 * Changed. The rows pin the wrap at the ends of ranges and the rules that join two values, such as
 * recovery with condition or piloting with the seat.
 */
#include "editing/crew_rules.h"

#include <gtest/gtest.h>

#include "support/printing.h"

#include "roster/crew_panel.h"

namespace crewdesk {
namespace {

// One byte of the record by name, for the tables.
using ByteField = std::uint8_t CrewRecord::*;

// A row names its byte by pointer to member, so one loop can set, step and read back whichever
// field the row is about.
struct CrewCase {
    const char* label;
    CrewChange change;
    ByteField field;
    int before;
    int expected;
};

// The position and the started missions are only defaults; pilotingAt and withMissionsStarted
// overwrite them for the rules that depend on them.
CrewChange onField(Field field, int step) {
    CrewChange change;
    change.field = field;
    change.step = step;
    change.position = 1;
    change.missionsStarted = 9;
    return change;
}

// The part of the birth date or of the face and cap that Tab chose.
CrewChange withBirthField(int part, int step) {
    // The birth date's part goes in the second argument, the face and cap's in the third. Part 0
    // is the year, 1 the month and 2 the day.
    return onField(fieldOfLine(Line::birthDate, part, 0), step);
}

CrewChange withFaceCapField(int part, int step) {
    // Part 0 is the face, 1 the cap.
    return onField(fieldOfLine(Line::faceCap, 0, part), step);
}

// The started count bounds the missions byte but may itself lie outside a byte: 300 acts as 255,
// and -3 as 0.
CrewChange withMissionsStarted(int started, int step) {
    CrewChange change = onField(Field::missions, step);
    change.missionsStarted = started;
    return change;
}

CrewChange pilotingAt(int position, int step) {
    CrewChange change = onField(Field::piloting, step);
    change.position = position;
    return change;
}

// Either step toggles the medal's bit and leaves the others: medal 2 is worth 4, so 5 becomes 1,
// and 1 becomes 5 again.
CrewChange medal(int medalNumber, int step) {
    CrewChange change = onField(Field::decorations, step);
    change.selectedMedal = medalNumber;
    return change;
}

TEST(CrewRules, EachLineCyclesItsFieldWithItsRules) {
    // Ranges differ at their ends: names wrap from 63 to 0, but birth year 99 goes to 1. A stored
    // value outside its range still steps: month 0 goes down to 12, and 5 missions with none
    // started go down to 4. In seats 3 and 4 the floor of 45 is applied after the wrap, so 100
    // goes to 0 and then up to 45.
    const CrewCase cases[] = {
        {"first name wraps up", onField(Field::firstName, 1), &CrewRecord::firstName, 63, 0},
        {"surname wraps down", onField(Field::surname, -1), &CrewRecord::surname, 0, 63},
        {"birth year 99 plus", withBirthField(0, 1), &CrewRecord::birthYear, 99, 1},
        {"birth month 1 minus", withBirthField(1, -1), &CrewRecord::birthMonth, 1, 12},
        {"birth month 0 minus", withBirthField(1, -1), &CrewRecord::birthMonth, 0, 12},
        {"birth day 0 minus", withBirthField(2, -1), &CrewRecord::birthDay, 0, 31},
        {"birth day is the third part", withBirthField(2, 1), &CrewRecord::birthDay, 5, 6},
        {"face wraps up", withFaceCapField(0, 1), &CrewRecord::face, 31, 0},
        {"cap wraps down", withFaceCapField(1, -1), &CrewRecord::cap, 0, 15},
        {"rank 9 plus", onField(Field::rank, 1), &CrewRecord::rankCode, 9, 0},
        {"missions at the started count wrap", withMissionsStarted(9, 1), &CrewRecord::missions, 9,
         0},
        {"missions minus from 0 gives the started count", withMissionsStarted(9, -1),
         &CrewRecord::missions, 0, 9},
        {"no started mission: plus stays 0", withMissionsStarted(0, 1), &CrewRecord::missions, 0,
         0},
        {"no started mission: minus stays 0", withMissionsStarted(0, -1), &CrewRecord::missions, 0,
         0},
        {"above the bound: minus steps down", withMissionsStarted(0, -1), &CrewRecord::missions, 5,
         4},
        {"negative started: only 0", withMissionsStarted(-3, -1), &CrewRecord::missions, 0, 0},
        {"started 300: the whole byte", withMissionsStarted(300, 1), &CrewRecord::missions, 254,
         255},
        {"started 300: 255 wraps to 0", withMissionsStarted(300, 1), &CrewRecord::missions, 255, 0},
        {"started 300: minus from 0 gives 255", withMissionsStarted(300, -1), &CrewRecord::missions,
         0, 255},
        {"recovery 19 plus", onField(Field::recovery, 1), &CrewRecord::recovery, 19, 0},
        {"morale 150 plus", onField(Field::morale, 1), &CrewRecord::morale, 150, 0},
        {"morale 150 minus", onField(Field::morale, -1), &CrewRecord::morale, 150, 149},
        {"health 100 plus", onField(Field::health, 1), &CrewRecord::health, 100, 0},
        {"medical minus from 0", onField(Field::medical, -1), &CrewRecord::medical, 0, 100},
        {"gunnery", onField(Field::gunnery, 1), &CrewRecord::gunnery, 40, 41},
        {"bombing", onField(Field::bombing, -1), &CrewRecord::bombing, 40, 39},
        {"navigation", onField(Field::navigation, 1), &CrewRecord::navigation, 100, 0},
        {"pilot seat 3 stops at 45", pilotingAt(3, -1), &CrewRecord::piloting, 45, 45},
        {"seat 5 goes below 45", pilotingAt(5, -1), &CrewRecord::piloting, 45, 44},
        {"co-pilot seat 4 wraps to 0 and is raised", pilotingAt(4, 1), &CrewRecord::piloting, 100,
         45},
        {"co-pilot above 45 steps freely", pilotingAt(4, -1), &CrewRecord::piloting, 60, 59},
        {"medal 2 clears bit 2", medal(2, 1), &CrewRecord::decorations, 5, 1},
        {"medal 2 sets it again on minus", medal(2, -1), &CrewRecord::decorations, 1, 5},
        {"medal 6 on 5", medal(6, 1), &CrewRecord::decorations, 5, 69},
        {"medal 0 keeps bit 7", medal(0, 1), &CrewRecord::decorations, 133, 132},
        {"medal 6 on bit 7 alone", medal(6, -1), &CrewRecord::decorations, 128, 192},
    };
    for (const CrewCase& c : cases) {
        CrewRecord member;
        member.*c.field = static_cast<std::uint8_t>(c.before);
        stepCrewValue(member, c.change);
        EXPECT_EQ(member.*c.field, c.expected) << c.label;
    }
}

TEST(CrewRules, OnlyTheChosenPartOfALineChanges) {
    CrewRecord member;
    member.birthYear = 20;
    member.birthMonth = 6;
    member.birthDay = 14;
    member.face = 5;
    member.cap = 2;
    // Both steps go to a part that is not the first of its line, so a rule that always took the
    // first part would show as a changed year or face.
    stepCrewValue(member, withBirthField(1, 1));
    stepCrewValue(member, withFaceCapField(1, 1));
    EXPECT_EQ(member.birthYear, 20);
    EXPECT_EQ(member.birthMonth, 7);
    EXPECT_EQ(member.birthDay, 14);
    EXPECT_EQ(member.face, 5);
    EXPECT_EQ(member.cap, 3);
}

struct RecoveryCase {
    int condition;
    int step;
    int recovery;
    int expectedCondition;
    int expectedRecovery;
};

TEST(CrewRules, AHealthyManHasNoRecovery) {
    // The condition runs from 0, healthy, to 3. What counts is the condition reached, not the
    // direction: 1 down and 3 up both arrive at 0 and clear the 7, while 2 down arrives at 1 and
    // keeps it.
    const RecoveryCase cases[] = {
        {1, -1, 7, 0, 0},  // healed: recovery cleared
        {0, 1, 7, 1, 7},   // wounded: recovery kept
        {3, 1, 7, 0, 0},   // wraps to healthy
        {2, -1, 7, 1, 7},
    };
    for (const RecoveryCase& c : cases) {
        CrewRecord member;
        member.condition = static_cast<std::uint8_t>(c.condition);
        member.recovery = static_cast<std::uint8_t>(c.recovery);
        stepCrewValue(member, onField(Field::condition, c.step));
        EXPECT_EQ(member.condition, c.expectedCondition) << "from " << c.condition;
        EXPECT_EQ(member.recovery, c.expectedRecovery) << "from " << c.condition;
    }
    CrewRecord healthy;
    // The new record's recovery goes from 0 to 1: clearing belongs to a step of the condition, not
    // to every step of a healthy man.
    stepCrewValue(healthy, onField(Field::recovery, 1));
    EXPECT_EQ(healthy.recovery, 1) << "recovery can still be raised on its own line";
}

TEST(CrewRules, PilotRuleLooksAtTheSeatAndOnlyAtThePilotingLine) {
    EXPECT_TRUE(isPilotSeat(3));
    EXPECT_TRUE(isPilotSeat(4));
    EXPECT_FALSE(isPilotSeat(5));
    CrewRecord member;
    member.piloting = 10;
    CrewChange gunnery = onField(Field::gunnery, 1);
    // Seat 3 makes the pilot rule apply, so only the choice of line can explain why 10 is not
    // raised to 45.
    gunnery.position = 3;
    stepCrewValue(member, gunnery);
    EXPECT_EQ(member.piloting, 10) << "a loaded low piloting stays until its own line changes";
}

TEST(CrewRules, EachRowRedrawsThePanelFromItsOwnRow) {
    // The parts of a line are drawn with its first part, the abilities all together.
    const std::pair<Field, Field> cases[] = {
        {Field::firstName, Field::firstName}, {Field::surname, Field::surname},
        {Field::birthYear, Field::birthYear}, {Field::birthDay, Field::birthYear},
        {Field::face, Field::face},           {Field::cap, Field::face},
        {Field::rank, Field::rank},           {Field::missions, Field::missions},
        {Field::condition, Field::condition}, {Field::recovery, Field::recovery},
        {Field::morale, Field::morale},       {Field::piloting, Field::morale},
        {Field::navigation, Field::morale},   {Field::decorations, Field::decorations}};
    for (const auto& [field, from] : cases) {
        CrewRecord member;
        const Changed changed = stepCrewValue(member, onField(field, 1));
        // Both members of Changed are compared, so a step that names the right field but fills the
        // second member fails too. A step of the cap, for example, must report face.
        EXPECT_EQ(changed, (Changed{from, std::nullopt})) << "row " << static_cast<int>(field);
    }
}

}  // namespace
}  // namespace crewdesk
