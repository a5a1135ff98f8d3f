// The whole roster screen of the demo campaign against golden dumps, as crewdesk-replay
// writes them (--text, --colours): crew member 1 with mission 1 as the first display shows
// them, and substitute 11 with mission 3, whose target takes both rows.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/page_export.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"
#include "support/test_data.h"

namespace crewdesk {
namespace {

using testing::cellsAt;

// The demo campaign after the keys; the program waits for the next one.
struct DemoScreen : testing::ProgramHarness {
    explicit DemoScreen(const std::string& keys) {
        files.putFile("DEMO.BSG", testing::demoBytes());
        EXPECT_FALSE(run(" DEMO{Enter}" + keys)) << keys;
    }
    std::string text() const { return pageText(ctx.screen); }
};

std::string repeated(const std::string& keys, int times) {
    std::string script;
    for (int i = 0; i < times; ++i) {
        script += keys;
    }
    return script;
}

TEST(RosterScreens, TheFirstDisplayShowsCrewMember1AndMission1) {
    const DemoScreen first("");
    EXPECT_EQ(first.text(), testing::testDataFile("roster_member1.txt"));
    EXPECT_EQ(pageColours(first.ctx.screen), testing::testDataFile("roster_member1.colours"));
}

// P ten times: member 11, the first substitute; M twice: mission 3. Neither moves the star.
TEST(RosterScreens, Substitute11WithMission3) {
    const DemoScreen substitute(repeated("P", 10) + "MM");
    EXPECT_EQ(substitute.text(), testing::testDataFile("roster_member11_mission3.txt"));
    EXPECT_EQ(DemoScreen(repeated("P", 30) + "MM").text(), substitute.text())
        << "P twenty times more comes back to member 11";
}

TEST(RosterScreens, MinusOnThePositionSelectorFromMember1ShowsMember20) {
    const DemoScreen last(repeated("{Down}", 9) + "-");
    EXPECT_EQ(cellsAt(last.ctx.screen, 9, 24, 4), " 20 ");
    EXPECT_EQ(cellsAt(last.ctx.screen, 9, 36, 10), "Substitute");
    EXPECT_EQ(cellsAt(last.ctx.screen, 9, 23, 1), "*") << "the star on the position selector";
}

}  // namespace
}  // namespace crewdesk
