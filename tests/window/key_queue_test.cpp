#include "platform/window/key_queue.h"

#include <gtest/gtest.h>

#include "platform/window/latency_log.h"

namespace crewdesk {
namespace {

const OpenRequest camp1{"/games/b17", "CAMP1"};
const OpenRequest camp2{"/games/other", "CAMP2"};

// Keys and drops come out in the order they came, and each drop's request is handed over
// once, after its own open request was read: a later drop never shows through an
// earlier one, and a refused drop (none) stays refused.
TEST(WindowKeyQueue, KeysAndDropsInTheOrderTheyCameEachRequestOnce) {
    WindowKeyQueue queue;
    queue.pushKey(Key::character('A'), 0);
    queue.pushDrop(camp1);
    queue.pushDrop(std::nullopt);
    queue.pushKey(Key::character('B'), 0);
    queue.pushDrop(camp2);

    EXPECT_EQ(queue.take(nullptr), Key::character('A'));
    EXPECT_EQ(queue.takeOpenRequest(), std::nullopt);
    EXPECT_EQ(queue.take(nullptr), Key::openRequest());
    EXPECT_EQ(queue.takeOpenRequest(), camp1);
    EXPECT_EQ(queue.takeOpenRequest(), std::nullopt);
    EXPECT_EQ(queue.take(nullptr), Key::openRequest());
    EXPECT_EQ(queue.takeOpenRequest(), std::nullopt);
    EXPECT_EQ(queue.take(nullptr), Key::character('B'));
    EXPECT_EQ(queue.take(nullptr), Key::openRequest());
    EXPECT_EQ(queue.takeOpenRequest(), camp2);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.take(nullptr), Key::none());
}

// The log learns each key's queue time as it goes to the program.
TEST(WindowKeyQueue, TheLogTimesEachKeyFromWhenItWasQueued) {
    WindowKeyQueue queue;
    LatencyLog log(1000, 0);
    queue.pushKey(Key::character('A'), 100);
    queue.pushKey(Key::character('B'), 130);
    log.keyAsked();
    queue.take(&log);
    log.keyAsked();
    queue.take(&log);
    log.keyAsked();
    log.presented(200);
    EXPECT_EQ(log.latencies(), (std::vector<std::uint64_t>{100, 70}));
}

}  // namespace
}  // namespace crewdesk
