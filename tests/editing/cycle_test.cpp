/*
 * Checks cycleValue, which moves a value by 1 or -1 within a range and wraps at both ends, using
 * one table and one loop. For a value outside the range the direction decides: a step towards the
 * range moves by one, and a step away from it lands on the opposite end.
 */
#include "editing/cycle.h"

#include <gtest/gtest.h>

namespace crewdesk {
namespace {

struct CycleCase {
    const char* label;
    int value;
    int low;
    int high;
    int step;
    int expected;
};

TEST(CycleValue, WrapsAtBothEndsAndNeverClampsOutsideValues) {
    // The upper bound is exclusive: in 0 to 5, 4 plus 1 would be 5, so the result is 0.
    const CycleCase cases[] = {
        {"minus on the lower bound gives high - 1", 0, 0, 5, -1, 4},
        {"plus on high - 1 wraps to low", 4, 0, 5, 1, 0},
        {"plus inside the range", 2, 0, 5, 1, 3},
        {"minus inside the range", 2, 0, 5, -1, 1},
        {"plus above the range gives low", 7, 0, 5, 1, 0},
        {"minus above the range steps down", 7, 0, 5, -1, 6},
        {"plus below the range steps up", -3, 0, 5, 1, -2},
        {"minus below the range gives high - 1", -3, 0, 5, -1, 4},
        {"birth year 99 plus", 99, 1, 100, 1, 1},
        {"birth month 1 minus", 1, 1, 13, -1, 12},
        {"birth month 0 minus, below a lower bound of 1", 0, 1, 13, -1, 12},
        {"birth day 0 minus", 0, 0, 32, -1, 31},
        {"morale 150 plus", 150, 0, 101, 1, 0},
        {"morale 150 minus", 150, 0, 101, -1, 149},
        {"a one-value range stays put on plus", 0, 0, 1, 1, 0},
        {"a one-value range stays put on minus", 0, 0, 1, -1, 0},
        {"16-bit extreme plus", 32767, 0, 129, 1, 0},
        {"16-bit extreme minus", -32768, 0, 129, -1, 128},
    };
    for (const CycleCase& c : cases) {
        EXPECT_EQ(cycleValue(c.value, c.low, c.high, c.step), c.expected) << c.label;
    }
}

}  // namespace
}  // namespace crewdesk
