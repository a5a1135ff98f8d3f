#pragma once

namespace crewdesk {

// The wrap rule of every value change. The upper bound is exclusive because the
// game's ranges were given as counts of values: high is the first value the game
// no longer accepts. A value already outside the range (as read from a file) is not
// clamped: "+" takes it to low, "-" steps it down by one from above, and from below
// "-" gives high - 1 while "+" steps it up by one.
constexpr int cycleValue(int value, int low, int high, int step) {
    if (step == -1 && value <= low) {
        value = high;
    }
    int result = value + step;
    if (step == 1 && result >= high) {
        result = low;
    }
    return result;
}

}  // namespace crewdesk
