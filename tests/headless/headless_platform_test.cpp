// The headless twin of the window: keys and drops from its script in order, a log of
// tones and titles, and the end of the run when the script is used up.
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include "core/screen.h"

namespace crewdesk {
namespace {

// The third request finds the script used up and throws, yet the hook has already run for it,
// which is why two keys handed out leave a count of 3.
TEST(HeadlessPlatform, HandsOutItsKeysInOrderLogsWhatItIsToldAndThenStopsTheRun) {
    // Both keys carry 72, one as an extended code and one as a character code, so a platform that
    // kept only the number would hand out two equal keys.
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
    platform.setTitle("CREWDESK - CAMP1.BSG");
    platform.beep(8000, 3);
    platform.setTitle("CREWDESK - CAMP1.BSG *");
    ASSERT_EQ(platform.tones().size(), 2u);
    EXPECT_EQ(platform.tones()[0].frequencyHz, 3000);
    EXPECT_EQ(platform.tones()[0].ticks, 0.3);
    EXPECT_EQ(platform.titles(),
              (std::vector<std::string>{"CREWDESK - CAMP1.BSG", "CREWDESK - CAMP1.BSG *"}));
    // Tones and titles also share one log; the length 0.3 keeps its fraction there, and 3 is
    // written without a decimal point.
    EXPECT_EQ(platform.eventLines(),
              (std::vector<std::string>{"beep 3000 0.3", "title CREWDESK - CAMP1.BSG",
                                        "beep 8000 3", "title CREWDESK - CAMP1.BSG *"}))
        << "one log, in the order things happened";
}

TEST(HeadlessPlatform, EachDropIsAnOpenRequestAmongTheKeysStandingForItsFileTakenOnce) {
    HeadlessPlatform platform;
    Screen screen;
    platform.addKeys({Key::character('a')});
    // A drop queues an open request key behind the keys already there, and its file can be taken
    // only once that key has been read.
    platform.addDrop(OpenRequest{"/games/b17", "CAMP1"});
    platform.addDrop(std::nullopt);
    platform.addKeys({Key::openRequest()});  // a script's own: a drop of nothing openable

    EXPECT_EQ(platform.takeOpenRequest(), std::nullopt) << "nothing handed out yet";
    EXPECT_TRUE(platform.readKey(screen).isCharacter('a'));
    EXPECT_TRUE(platform.readKey(screen).isOpenRequest());
    EXPECT_EQ(platform.takeOpenRequest(), (OpenRequest{"/games/b17", "CAMP1"}));
    EXPECT_EQ(platform.takeOpenRequest(), std::nullopt) << "taken once";
    EXPECT_TRUE(platform.readKey(screen).isOpenRequest());
    EXPECT_EQ(platform.takeOpenRequest(), std::nullopt);
    // This drop waits behind the script's own request, which is still unread. The file must stay
    // with the second of the two keys, or the bare request would open /x.
    platform.addDrop(OpenRequest{"/x", "B"});
    EXPECT_TRUE(platform.readKey(screen).isOpenRequest());
    EXPECT_EQ(platform.takeOpenRequest(), std::nullopt) << "the script's own request";
    EXPECT_TRUE(platform.readKey(screen).isOpenRequest());
    EXPECT_EQ(platform.takeOpenRequest(), (OpenRequest{"/x", "B"}));
    EXPECT_THROW(platform.readKey(screen), ScriptExhausted);
}

// The clock is the runner's own: the same in every run, a second on at each reading.
TEST(HeadlessPlatform, ItsClockStartsWhereItIsToldAndGoesASecondAtATime) {
    HeadlessPlatform fresh;
    EXPECT_EQ(fresh.wallClock(), (WallTime{headlessClockStart, 0}));
    EXPECT_EQ(fresh.wallClock(), (WallTime{headlessClockStart + 1, 0}));
    HeadlessPlatform set;
    // The offset, -90 minutes, stays as it was set while the seconds advance.
    set.setClock({1'800'000'000, -90});
    EXPECT_EQ(set.wallClock(), (WallTime{1'800'000'000, -90}));
    EXPECT_EQ(set.wallClock(), (WallTime{1'800'000'001, -90}));
}

}  // namespace
}  // namespace crewdesk
