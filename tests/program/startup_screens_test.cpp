// The title while it waits for its key, pixel for pixel against tests/data/title.png as
// crewdesk-replay writes it (--png), and the start-up screen any key then leads to,
// against its golden dumps (--text, --colours).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/page_export.h"
#include "support/program_harness.h"
#include "support/screen_reading.h"
#include "support/test_data.h"

namespace crewdesk {
namespace {

using testing::cellsAt;

TEST(StartupScreens, TheTitleWaitingForItsKey) {
    testing::ProgramHarness title;
    EXPECT_FALSE(title.run(""));
    const std::vector<std::uint8_t> png = encodePagePng(title.ctx.screen);
    const std::string golden = testing::testDataFile("title.png");
    EXPECT_TRUE(std::string(png.begin(), png.end()) == golden)
        << "the title differs from tests/data/title.png";
    EXPECT_EQ(cellsAt(title.ctx.screen, 27, 6, 25), "CREWDESK is free software");
    EXPECT_EQ(cellsAt(title.ctx.screen, 23, 21, 36), "for Microprose 'B17 Flying Fortress'");
}

TEST(StartupScreens, AnyKeyPassesTheTitleToTheStartUpScreen) {
    for (const char* key : {" ", "{Up}"}) {
        testing::ProgramHarness start;
        EXPECT_FALSE(start.run(key)) << key;
        const Screen& screen = start.ctx.screen;
        EXPECT_EQ(pageText(screen), testing::testDataFile("startup.txt")) << key;
        EXPECT_EQ(pageColours(screen), testing::testDataFile("startup.colours")) << key;
        EXPECT_EQ(screen.pixel(2, 5), 13) << key;
        EXPECT_EQ(screen.pixel(2, 6), 11) << key;
        EXPECT_EQ(screen.pixel(10, 20), 0) << key << ": inside the header";
        EXPECT_EQ(screen.pixel(635, 115), 13) << key;
        EXPECT_TRUE(start.platform.tones().empty()) << key << ": tones at start-up";
    }
}

}  // namespace
}  // namespace crewdesk
