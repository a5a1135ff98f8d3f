#pragma once

#include <cstdint>
#include <vector>

namespace crewdesk {

inline constexpr double clockTicksPerSecond = 18.2;

// The samples of a square wave of frequencyHz lasting ticks clock ticks, signed 16-bit
// mono at sampleRate, swinging between +amplitude and -amplitude. A frequency the
// sample rate cannot carry (at or above half of it, zero, negative or not a number)
// gives silence of the same length, as a speaker driven that fast makes no audible
// tone. Lengths are capped at ten seconds.
std::vector<std::int16_t> squareWave(double frequencyHz, double ticks, int sampleRate,
                                     std::int16_t amplitude);

}  // namespace crewdesk
