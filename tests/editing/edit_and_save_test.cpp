// One editing session on the demo campaign through the whole program, then F10: the
// saved file holds every change and nothing else.
#include <gtest/gtest.h>

#include <span>

#include "savefile/codec.h"
#include "support/printing.h"
#include "support/program_harness.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

template <std::size_t N>
std::array<std::uint8_t, N> nameBytes(std::string_view text, std::size_t zeros) {
    std::array<std::uint8_t, N> bytes{};
    bytes.fill(' ');
    std::copy(text.begin(), text.end(), bytes.begin());
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(text.size()), zeros, 0);
    return bytes;
}

SaveGame decoded(const std::vector<std::uint8_t>& bytes) {
    return decodeSaveGame(
        std::span<const std::uint8_t, saveImageSize>(bytes.data(), saveImageSize));
}

TEST(EditAndSave, EveryChangeReachesTheFileFieldByField) {
    testing::ProgramHarness run;
    run.files.putFile("DEMO.BSG", testing::demoBytes());
    const std::string keys =
        " DEMO{Enter}"
        "+Hal{Enter}"                          // line 1: the player name
        "{Down}+"                              // line 2: started 9 -> 10, aborted 2 -> 3
        "{Right}+"                             // line 7: insignia 3 -> 4
        "{Down}-"                              // line 8: date 142 -> 141
        "{Down}--"                             // line 9: 14 -> 13, then held at the sum 13
        "{Up}{Up}{Up}{Up}+B Seventeen{Enter}"  // line 5: the plane name
        "PP"                                   // crew member 3, the pilot
        "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"        // line 13
        "{Tab}{Tab}+"                                             // birth day 27 -> 28
        "{Down}{Tab}-"                                            // line 14, cap 0 -> 15
        "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"  // line 23
        "++++++++"                       // piloting 93 .. 100, 0 raised to 45
        "{Down}{Down}{Down}{Tab}{Tab}+"  // line 26: bronze star off, 127 -> 123
        "MMM"                            // mission 4
        "{Right}{Up}{Up}{Up}+"           // line 28: target 111 -> 112
        "{Down}+"                        // line 29: date 58 -> 59
        "{Down}-"                        // line 30: result 0 -> 3
        "{F10}";
    ASSERT_FALSE(run.run(keys));
    ASSERT_EQ(run.ctx.shell.currentLine, Line::result);

    SaveGame expected = decoded(testing::demoBytes());
    PlaneRecord& plane = expected.plane;
    plane.playerName = nameBytes<playerNameSize>("Hal", 15);
    plane.missionsStarted = 10;
    plane.missionsAborted = 3;
    plane.insignia = 4;
    plane.date = 141;
    plane.planesShotDown = 13;
    plane.planeName = nameBytes<planeNameSize>("B Seventeen", 6);  // the file zeroes the last 2
    CrewRecord& pilot = expected.crew[2];
    pilot.birthDay = 28;
    pilot.cap = 15;
    pilot.piloting = 45;
    pilot.decorations = 123;
    MissionRecord& mission = expected.missionLog[3];
    mission.target = 112;
    mission.date = 59;
    mission.result = 3;

    const std::vector<std::uint8_t>& saved = run.files.bytes("DEMO.BSG");
    ASSERT_EQ(saved.size(), saveImageSize);
    const SaveGame actual = decoded(saved);
    EXPECT_EQ(actual.plane.playerName, plane.playerName);
    EXPECT_EQ(actual.plane.planeName, plane.planeName);
    EXPECT_EQ(actual.plane.status, plane.status);
    EXPECT_EQ(actual.plane.date, plane.date);
    EXPECT_EQ(actual.plane.insignia, plane.insignia);
    EXPECT_EQ(actual.plane.missionsStarted, plane.missionsStarted);
    EXPECT_EQ(actual.plane.missionsCompleted, plane.missionsCompleted);
    EXPECT_EQ(actual.plane.missionsAborted, plane.missionsAborted);
    EXPECT_EQ(actual.plane.planesShotDown, plane.planesShotDown);
    for (std::size_t i = 0; i < expected.missionLog.size(); ++i) {
        EXPECT_EQ(actual.missionLog[i], expected.missionLog[i]) << "mission " << i + 1;
    }
    for (std::size_t i = 0; i < expected.crew.size(); ++i) {
        EXPECT_EQ(actual.crew[i], expected.crew[i]) << "crew member " << i + 1;
    }
    // A few raw bytes at their offsets: the counters and the pilot's piloting.
    EXPECT_EQ(saved[42], 10);                 // missionsStarted, low byte
    EXPECT_EQ(saved[44], 3);                  // missionsAborted
    EXPECT_EQ(saved[302 + 2 * 26 + 10], 45);  // crew member 3, piloting
    EXPECT_EQ(saved[52 + 3 * 10 + 4], 112);   // mission 4, target
    EXPECT_EQ(run.files.bytes("DEM}.BSG"), testing::demoBytes()) << "the backup";
}

}  // namespace
}  // namespace crewdesk
