/*
 * Builds the image of the demo campaign, decodes it and checks the result against value ranges and
 * rules that tie fields together. The codec passes values outside their range through unchanged,
 * so decoding alone would not reveal a bad one. Each test gets a fresh fixture, and the plane
 * record is the reference for the others: its counts and date bound what the mission log and the
 * crew may hold.
 */
#include "savefile/demo_campaign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace crewdesk {
namespace {

class DemoCampaign : public ::testing::Test {
  protected:
    // Members are initialised in the order written, so the image has to come before the game
    // decoded from it, and the game before the reference into it.
    const SaveImage image = demoCampaignImage();
    const SaveGame game = decodeSaveGame(image);
    const PlaneRecord& plane = game.plane;
};

template <std::size_t size>
void expectZeroPaddedText(const std::array<std::uint8_t, size>& field, std::size_t maximum) {
    // Without a zero, end is the end of the field and the length is the whole array, which the
    // maximum then rejects: 17 bytes of plane name against 15.
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    const auto length = static_cast<std::size_t>(end - field.begin());
    EXPECT_GT(length, 0U);
    EXPECT_LE(length, maximum);
    EXPECT_TRUE(std::all_of(field.begin(), end, [](std::uint8_t c) { return c >= 32 && c < 127; }));
    EXPECT_TRUE(std::all_of(end, field.end(), [](std::uint8_t c) { return c == 0; }));
}

// This holds only if the image is already what a save would write, with zeros at offsets 21 and 22
// and throughout the unused log entries, including bytes that no field covers.
TEST_F(DemoCampaign, SavingItChangesNothing) {
    EXPECT_EQ(encodeSaveGame(game, image), image);
}

TEST_F(DemoCampaign, PlaneRecordKeepsTheHeaderRules) {
    expectZeroPaddedText(plane.planeName, 15);
    expectZeroPaddedText(plane.playerName, 18);
    EXPECT_EQ(plane.missionsStarted, plane.missionsCompleted + plane.missionsAborted);
    // A count strictly between 0 and 25 gives the log both used and blank entries.
    EXPECT_GT(plane.missionsCompleted, 0);
    EXPECT_LT(plane.missionsCompleted, 25);  // a tour under way, status operational
    EXPECT_GT(plane.missionsAborted, 0);
    EXPECT_LE(plane.missionsAborted, 122);
    EXPECT_EQ(plane.status, 0);
    EXPECT_GE(plane.insignia, 0);
    EXPECT_LE(plane.insignia, 6);
    EXPECT_GE(plane.date, 0);
    EXPECT_LT(plane.date, 555);  // 555 would demobilise the plane
    EXPECT_GE(plane.planesShotDown, 0);
    EXPECT_LE(plane.planesShotDown, 250);
}

TEST_F(DemoCampaign, MissionLogKeepsTheMissionRules) {
    int victories = 0;
    std::set<int> targets;
    for (int entry = 0; entry < missionCount; ++entry) {
        SCOPED_TRACE("mission " + std::to_string(entry + 1));
        const MissionRecord& mission = game.missionLog[static_cast<std::size_t>(entry)];
        if (entry >= plane.missionsCompleted) {
            EXPECT_EQ(mission, MissionRecord{});
            continue;
        }
        EXPECT_GE(mission.result, 0);
        EXPECT_LE(mission.result, 3);
        EXPECT_GE(mission.date, 0);
        EXPECT_LE(mission.date, plane.date);
        EXPECT_GE(mission.target, 0);
        EXPECT_LE(mission.target, 230);
        EXPECT_GE(mission.victories, 0);
        victories += mission.victories;
        targets.insert(mission.target);
    }
    // The log may account for fewer planes than the plane's total, but not for more.
    EXPECT_LE(victories, plane.planesShotDown);
    EXPECT_TRUE(targets.contains(64)) << "a target that needs both lines";
    // Each completed mission inserts one target and a set drops repeats, so equal sizes mean that
    // no target occurs twice.
    EXPECT_EQ(targets.size(), static_cast<std::size_t>(plane.missionsCompleted));
}

TEST_F(DemoCampaign, CrewKeepsTheCrewRules) {
    std::set<std::pair<int, int>> names;
    std::set<int> decorations;
    for (int member = 0; member < crewCount; ++member) {
        SCOPED_TRACE("crew member " + std::to_string(member + 1));
        const CrewRecord& crew = game.crew[static_cast<std::size_t>(member)];
        // The first ten members fill positions 1 to 10 in order; those after them may repeat a
        // position.
        if (member < 10) {
            EXPECT_EQ(crew.position, member + 1);
        } else {
            EXPECT_GE(crew.position, 1);
            EXPECT_LE(crew.position, 10);
        }
        // These fields are unsigned bytes, so an upper limit is enough wherever zero is allowed.
        EXPECT_LE(crew.condition, 3);
        EXPECT_LE(crew.recovery, 19);
        if (crew.condition == 0) {
            EXPECT_EQ(crew.recovery, 0);
        }
        for (const std::uint8_t ability : {crew.morale, crew.health, crew.medical, crew.gunnery,
                                           crew.piloting, crew.bombing, crew.navigation}) {
            EXPECT_LE(ability, 100);
        }
        // By the position check above, indexes 2 and 3 are positions 3 and 4.
        if (member == 2 || member == 3) {
            EXPECT_GE(crew.piloting, 45);
        }
        EXPECT_LE(crew.firstName, 63);
        EXPECT_LE(crew.surname, 63);
        EXPECT_GE(crew.birthDay, 1);
        EXPECT_LE(crew.birthDay, 31);
        EXPECT_GE(crew.birthMonth, 1);
        EXPECT_LE(crew.birthMonth, 12);
        EXPECT_GE(crew.birthYear, 1);
        EXPECT_LE(crew.birthYear, 99);
        EXPECT_LE(crew.face, 31);
        EXPECT_LE(crew.cap, 15);
        EXPECT_LT(crew.decorations, 128);
        EXPECT_LE(crew.rankCode, 9);
        EXPECT_LE(crew.missions, plane.missionsStarted);
        // The pair must be unique, while a first name or a surname alone may repeat.
        names.insert({crew.firstName, crew.surname});
        decorations.insert(crew.decorations);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(crewCount));
    // 127 has all seven low bits set, and 18 is 16 + 2, two bits with clear ones between them.
    EXPECT_TRUE(decorations.contains(127)) << "one crew member with every medal";
    EXPECT_TRUE(decorations.contains(18)) << "one with two medals apart";
}

}  // namespace
}  // namespace crewdesk
