// The headless twin of the window: keys from its script in order, a log of tones and
// loaded names, and the end of the run when the script is used up.
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include "core/screen.h"

namespace crewdesk {
namespace {

TEST(HeadlessPlatform, HandsOutItsKeysInOrderLogsWhatItIsToldAndThenStopsTheRun) {
    HeadlessPlatform platform({Key::extended(72)});
    platform.addKeys({Key::character(72)});
    Screen screen;
    int hooks = 0;
    platform.setBeforeEachKey([&hooks](Screen&) { ++hooks; });
    const Key arrow = platform.readKey(screen);
    const Key letter = platform.readKey(screen);
    EXPECT_TRUE(arrow.isExtended(72));
    EXPECT_TRUE(letter.isCharacter(72));
    EXPECT_NE(arrow, letter) << "the up arrow is not the letter H";
    EXPECT_THROW(platform.readKey(screen), ScriptExhausted);
    EXPECT_EQ(hooks, 3) << "the hook runs before every key asked for";

    platform.beep(3000, 0.3);
    platform.showFileName("CAMP1.BSG");
    ASSERT_EQ(platform.tones().size(), 1u);
    EXPECT_EQ(platform.tones()[0].frequencyHz, 3000);
    EXPECT_EQ(platform.tones()[0].ticks, 0.3);
    EXPECT_EQ(platform.fileNamesShown(), std::vector<std::string>{"CAMP1.BSG"});
}

}  // namespace
}  // namespace crewdesk
