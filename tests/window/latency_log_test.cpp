/*
 * Checks how the log times keys: a key starts at its hand-out, becomes due when the program asks
 * for the next one, and ends at the following present. The tests make up the clock counts, so the
 * results are exact.
 */
#include "platform/window/latency_log.h"

#include <gtest/gtest.h>

#include <numeric>

namespace crewdesk {
namespace {

using Counts = std::vector<std::uint64_t>;

TEST(LatencyLog, AKeyCountsUntilThePresentAfterTheProgramAsksAgain) {
    LatencyLog log(1000, 0);
    log.keyAsked();
    log.keyHandedOut(100);
    log.presented(150);  // a present while the key is still being acted on is not its own
    EXPECT_TRUE(log.latencies().empty());
    log.keyAsked();
    log.presented(260);
    // 260 - 100: the time runs from the hand-out, and the present at 150 neither ends nor restarts
    // it.
    EXPECT_EQ(log.latencies(), Counts{160});
    log.keyAsked();
    log.presented(400);  // nothing new was acted on
    EXPECT_EQ(log.latencies(), Counts{160});
}

TEST(LatencyLog, KeysActedOnTogetherShareOnePresent) {
    LatencyLog log(1000, 0);
    log.keyHandedOut(100);
    log.keyAsked();
    log.keyHandedOut(120);
    log.keyAsked();
    log.presented(300);
    EXPECT_EQ(log.latencies(), (Counts{200, 180}));
}

TEST(LatencyLog, AKeyThatChangesNothingHasNoTime) {
    LatencyLog log(1000, 0);
    log.keyHandedOut(100);
    log.keyAsked();
    // Settles the waiting key without a time, so the present at 500 does not record 400.
    log.nothingPresented();
    log.presented(500);
    EXPECT_TRUE(log.latencies().empty());
    EXPECT_EQ(log.unchangedKeys(), 1);
}

TEST(LatencyLog, FirstPresentCountsFromTheStartInMilliseconds) {
    LatencyLog log(1'000'000, 2'000'000);
    // Negative until something has been presented.
    EXPECT_LT(log.firstPresentMilliseconds(), 0);
    log.presented(2'045'500);
    log.presented(3'000'000);
    // 45,500 counts after the start at a million a second; the later present does not replace it.
    EXPECT_DOUBLE_EQ(log.firstPresentMilliseconds(), 45.5);
}

TEST(LatencyLog, NearestRankPercentiles) {
    Counts hundred(100);
    std::iota(hundred.begin(), hundred.end(), 1);
    EXPECT_EQ(nearestRank(hundred, 0.50), 50u);
    EXPECT_EQ(nearestRank(hundred, 0.99), 99u);
    EXPECT_EQ(nearestRank(hundred, 1.0), 100u);
    // The input need not be sorted: of 3 and 7 the rank is 0.99 * 2 rounded up, the second. The
    // rank is at least 1, and an empty list gives 0.
    EXPECT_EQ(nearestRank(Counts{7, 3}, 0.99), 7u);
    EXPECT_EQ(nearestRank(Counts{7}, 0.0), 7u);
    EXPECT_EQ(nearestRank(Counts{}, 0.5), 0u);
}

// The lines the window prints with the log on, in the form bench/window_bench.sh reads.
TEST(LatencyLog, ReportsInTheFormTheBenchmarksRead) {
    LatencyLog log(1000000, 0);  // counts of a microsecond
    log.keyHandedOut(1000);
    log.keyAsked();
    log.presented(3500);
    log.keyAsked();
    log.nothingPresented();
    EXPECT_EQ(log.summary(),
              "key to present: 1 keys, p50 2.500 ms, p99 2.500 ms, max 2.500 ms"
              " (0 keys changed nothing)");
    EXPECT_EQ(log.firstPresentReport(1700000000012345),
              "first frame presented 3.500 ms after the window began to open, at "
              "1700000000.012345 s since the epoch");
}

}  // namespace
}  // namespace crewdesk
