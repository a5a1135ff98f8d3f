// What differs between a kept version and the records now, as the history page and the
// shell's listing say it: a table of versions made from the demo campaign by a change, each
// with the lines and the summary the player should read.
#include "history/differences.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "savefile/codec.h"
#include "savefile/demo_campaign.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

// Decodes a new copy at each call, so a case can change its records without touching another's.
SaveGame demo() {
    return decodeSaveGame(demoCampaignImage());
}

template <std::size_t N>
void setName(std::array<std::uint8_t, N>& name, std::string_view text) {
    // Zeroes the whole field first, so that no tail of a longer old name is left behind the new
    // one. The text must not be longer than N, as the copy has no bound of its own.
    name.fill(0);
    std::copy(text.begin(), text.end(), name.begin());
}

// Both sides start as the demo campaign; changeVersion then alters the kept version and changeNow
// the present records. In the expected lines the version's value comes first and the present one
// after "now".
struct DifferenceCase {
    const char* name;
    std::function<void(SaveGame&)> changeVersion;
    std::function<void(SaveGame&)> changeNow;
    std::vector<std::string> lines;
    std::string summary;
};

// For the side of a case that stays the demo campaign as it is.
void nothing(SaveGame&) {}

// A part with one changed value gets a single line; with more, it gets a heading and an indented
// line for each value. The summary names the parts and counts crew members and missions, not
// values.
const std::vector<DifferenceCase>& differenceCases() {
    static const std::vector<DifferenceCase> cases = {
        {"TheSameRecords", nothing, nothing, {}, "same as now"},
        {"OnlyTheTypedNameDiffers",
         [](SaveGame& g) { g.fileName = "OTHER"; },
         nothing,
         {},
         "same as now"},
        // The game reads no entry past the log, and a save clears them.
        {"OnlyEntriesPastTheLogDiffer",
         [](SaveGame& g) {
             // The demo campaign has 7 completed missions, so index 20 is well outside the log.
             g.missionLog[20] = {3, 40, 7, 2, 9};
         },
         nothing,
         {},
         "same as now"},
        {"ThePlaneCrashed",
         [](SaveGame& g) { g.plane.status = 3; },
         nothing,
         {"Plane, status: Crashed, now Operational"},
         "plane"},
        {"ThePlaneRenamedAndLater",
         [](SaveGame& g) {
             setName(g.plane.planeName, "Memphis Belle");
             // Dates count days from 1 November 1943, which is day 0; day 555 is 9 May 1945.
             g.plane.date = 0;
         },
         [](SaveGame& g) { g.plane.date = 555; },
         {"Plane:", "  Plane name: Memphis Belle, now Sentimental Sue",
          "  Date: 1 November 1943, now 9 May 1945"},
         "plane"},
        {"ThePlayerAndTheCounters",
         [](SaveGame& g) {
             // An empty name is reported as "blank", so the line does not show a gap where the old
             // value should be.
             setName(g.plane.playerName, "");
             g.plane.insignia = 6;
             g.plane.missionsStarted = 8;
             g.plane.missionsAborted = 1;
             g.plane.planesShotDown = 251;
         },
         nothing,
         {"Plane:", "  Player: blank, now Ray Whitmore", "  Insignia n\xF8: 6, now 3",
          "  Missions started: 8, now 9", "  Missions aborted: 1, now 2",
          "  Planes shot down: 251, now 14"},
         "plane"},
        // A name that reads the same but for its unused bytes is not said to be unchanged.
        {"ANameWhoseBlanksDiffer",
         [](SaveGame& g) { g.plane.planeName[16] = ' '; },
         nothing,
         {"Plane, plane name: Sentimental Sue, now Sentimental Sue (other bytes)"},
         "plane"},
        {"CodesWithoutText",
         [](SaveGame& g) {
             // A status with no text is shown as its code, on either side and with its sign. Day
             // 600 gets no calendar date and is given as a day number, while the present date is
             // still written out.
             g.plane.status = 9;
             g.plane.date = 600;
         },
         [](SaveGame& g) { g.plane.status = -1; },
         {"Plane:", "  Status: code 9, now code -1", "  Date: day 600, now 22 March 1944"},
         "plane"},
        {"OneCrewMembersHealth",
         [](SaveGame& g) { g.crew[2].health = 40; },
         nothing,
         {"Crew 3, Pilot Russ Williams, health: 40 %, now 100 %"},
         "1 crew"},
        // Named as the roster shows the member now.
        {"ACrewMemberReplaced",
         [](SaveGame& g) {
             // The version's member is Richard Davis, but the heading has to say Don Murphy, the
             // name in the present records.
             g.crew[0].firstName = 44;
             g.crew[0].surname = 12;
             g.crew[0].missions = 2;
         },
         nothing,
         {"Crew 1, Bomber Don Murphy:", "  First name: Richard, now Don",
          "  Name: Davis, now Murphy", "  Missions: 2, now 9"},
         "1 crew"},
        {"EveryValueOfACrewMember",
         [](SaveGame& g) {
             // Changes many fields of one member at once, which pins the order of the lines and
             // the wording of each value, while the summary still counts one crew member.
             CrewRecord& m = g.crew[1];
             m.position = 4;
             m.birthDay = 1;
             m.face = 20;
             m.cap = 3;
             m.rankCode = 7;
             m.condition = 1;
             m.recovery = 4;
             m.morale = 1;
             m.medical = 2;
             m.gunnery = 3;
             m.piloting = 4;
             m.bombing = 5;
             m.navigation = 6;
             // The demo value is 34, that is 32 + 2, against 1 + 2 here. Bit 2 is set on both
             // sides and gives no line; bit 1 is the purple heart, held only in the version, and
             // bit 32 the flying cross, held only now.
             m.decorations = 1 | 2;  // a purple heart gained, the flying cross not yet
         },
         nothing,
         {"Crew 2, Navigator Richard Davis:", "  Position: Co-pilot, now Navigator",
          "  Date of birth: 1/11/19, now 3/11/19", "  Face: 20, now 12", "  Cap: 3, now 1",
          "  Rank: Captain, now Second lieutenant", "  Condition: Wounded, now Valid",
          "  Recovery: 4, now 0", "  Morale: 1 %, now 76 %", "  Medical: 2 %, now 10 %",
          "  Gunnery: 3 %, now 35 %", "  Piloting: 4 %, now 25 %", "  Bombing: 5 %, now 30 %",
          "  Navigation: 6 %, now 91 %", "  Purple heart: yes, now no",
          "  Dist. flying cross: no, now yes"},
         "1 crew"},
        // The byte's eighth bit is no medal: the byte is given as a number.
        {"TheDecorationsBitNoMedalHas",
         [](SaveGame& g) { g.crew[1].decorations |= 0x80; },
         nothing,
         {"Crew 2, Navigator Richard Davis, decorations code: 162, now 34"},
         "1 crew"},
        {"AnUnknownPositionNamesTheMemberByName",
         [](SaveGame& g) {
             // Position 0 is set on both sides, so it is no difference itself; it only takes the
             // position's name out of the heading.
             g.crew[4].position = 0;
             g.crew[4].morale = 100;
         },
         [](SaveGame& g) { g.crew[4].position = 0; },
         {"Crew 5, Mickey O'Rourke, morale: 100 %, now 55 %"},
         "1 crew"},
        {"AMissionEntry",
         [](SaveGame& g) {
             // Index 1 is mission 2 to the player. Its two changed values still count as one
             // mission in the summary.
             g.missionLog[1].result = 3;
             g.missionLog[1].victories = 0;
         },
         nothing,
         {"Mission 2, Bremen - Focke Wulf factory:", "  Result: Direct hit, now Nearly miss",
          "  Planes shot down: 0, now 3"},
         "1 mission"},
        {"TheGamesOwnByteOfAnEntry",
         [](SaveGame& g) { g.missionLog[0].opaqueByte = 7; },
         nothing,
         {"Mission 1, Antwerp - Docks, the game's own byte: 7, now 0"},
         "1 mission"},
        // Too wide for one line: the value now goes under the version's, below its label.
        {"ALongTargetChanged",
         [](SaveGame& g) { g.missionLog[0].target = 64; },
         nothing,
         {"Mission 1, Antwerp - Docks:",
          "  Target: Kiel - Krupp Germania & Deutsch werke U-boat yard,",
          "          now Antwerp - Docks"},
         "1 mission"},
        {"TwoMoreMissionsFlownSince",
         [](SaveGame& g) {
             // With 5 missions completed the version's log ends at index 4, so the entries at 5
             // and 6 exist only in the present records. They are listed as missions 6 and 7, each
             // with one line on being in the log and none on its values.
             g.plane.missionsCompleted = 5;
             g.plane.missionsStarted = 7;
         },
         nothing,
         {"Plane:", "  Missions started: 7, now 9", "  Missions completed: 5, now 7",
          "Mission 6, Berlin - Erkner VKF ball bearing works, in the log: no, now yes",
          "Mission 7, Pas de Calais - Flying bomb sites, in the log: no, now yes"},
         "plane, 2 missions"},
        // An entry the log no longer holds is named by the version's target.
        {"AMissionLeftOutOfTheLogSince",
         nothing,
         [](SaveGame& g) {
             g.plane.missionsCompleted = 6;
             // Clears the target of the entry that has just left the log, so that only the version
             // can supply the mission's name.
             g.missionLog[6].target = 0;
         },
         {"Plane, missions completed: 7, now 6",
          "Mission 7, Pas de Calais - Flying bomb sites, in the log: yes, now no"},
         "plane, 1 mission"},
        {"PlaneCrewAndMissions",
         [](SaveGame& g) {
             // Touches all three parts, to pin their order: plane, crew, missions. Crew indices 0,
             // 9 and 19 are members 1, 10 and 20, and the dates 35 and 78 read as 6 December 1943
             // and 18 January 1944.
             g.plane.status = 2;
             g.crew[0].health = 10;
             g.crew[9].morale = 10;
             g.crew[19].missions = 0;
             g.missionLog[2].date = 35;
             g.missionLog[4].date = 78;
         },
         nothing,
         {"Plane, status: Missing in action, now Operational",
          "Crew 1, Bomber Don Murphy, health: 10 %, now 95 %",
          "Crew 10, Tail gunner Bud Flynn, morale: 10 %, now 84 %",
          "Crew 20, Co-pilot Tim Martel, missions: 0, now 2",
          "Mission 3, Kiel - Krupp Germania & Deutsch werke U-boat yard:",
          "  Date: 6 December 1943, now 5 December 1943",
          "Mission 5, Lorient - U-boat base, date: 18 January 1944, now 17 January 1944"},
         "plane, 3 crew, 2 missions"},
    };
    return cases;
}

class DifferencesTest : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(DifferencesTest, SaysWhatDiffersInThePlayersWords) {
    const DifferenceCase& c = GetParam();
    SaveGame version = demo();
    SaveGame now = demo();
    c.changeVersion(version);
    c.changeNow(now);
    // Lines and summary are checked on the same pair of records, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(describeDifferences(version, now), c.lines);
    EXPECT_EQ(summariseDifferences(version, now), c.summary);
}

INSTANTIATE_TEST_SUITE_P(Versions, DifferencesTest, ::testing::ValuesIn(differenceCases()),
                         [](const ::testing::TestParamInfo<DifferenceCase>& c) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants each to be unique, which the name field of every
                             // case has to respect.
                             return std::string(c.param.name);
                         });

// Whatever the bytes, each line fits the page, and the description is empty exactly when
// the summary says the same.
TEST(Differences, EveryLineFitsAndTheSummaryAgrees) {
    const SaveGame demoRecords = demo();
    // Every byte at its highest gives codes, dates and names that no ordinary campaign holds, a
    // hard trial for the width of the lines.
    SaveImage full{};
    full.fill(0xFF);
    const SaveGame versions[] = {decodeSaveGame(testing::canaryImage()), decodeSaveGame(full),
                                 decodeSaveGame(SaveImage{}), demoRecords};
    for (const SaveGame& version : versions) {
        // Runs through every ordered pair, since old and new values stand at different places in a
        // line and may differ in length.
        for (const SaveGame& now : versions) {
            const std::vector<std::string> lines = describeDifferences(version, now);
            for (const std::string& line : lines) {
                EXPECT_LE(line.size(), differenceColumns) << line;
            }
            EXPECT_EQ(lines.empty(), summariseDifferences(version, now) == "same as now");
            // The four sets of records all differ, so an empty description is right only when a
            // set is compared with itself. Comparing addresses tells exactly that.
            EXPECT_EQ(lines.empty(), &version == &now);
        }
    }
}

TEST(Differences, AVersionsRecordsAreDecodedAsALoadDecodesTheFile) {
    const SaveImage image = demoCampaignImage();
    // A file of only 100 bytes must decode as if the rest of the image were zeros.
    FileContents shorter{100, std::vector<std::uint8_t>(image.begin(), image.begin() + 100)};
    SaveImage zeroed{};
    std::copy_n(image.begin(), 100, zeroed.begin());
    EXPECT_EQ(versionRecords(shorter), decodeSaveGame(zeroed));
    // In a longer file only the leading image counts: the 0x55 bytes after it must not change the
    // records.
    FileContents longer{900, std::vector<std::uint8_t>(900, 0x55)};
    std::copy(image.begin(), image.end(), longer.bytes.begin());
    EXPECT_EQ(versionRecords(longer), demo());
}

}  // namespace
}  // namespace crewdesk
