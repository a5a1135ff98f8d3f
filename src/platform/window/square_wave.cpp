/*
 * Settles the length of the tone before judging its frequency, so that a refused frequency still
 * fills its time with zeros.
 */
#include "platform/window/square_wave.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace crewdesk {

namespace {
constexpr double longestToneSeconds = 10.0;
}

std::vector<std::int16_t> squareWave(double frequencyHz, double ticks, int sampleRate,
                                     std::int16_t amplitude) {
    // Written as a negated comparison so that a NaN is refused as well.
    if (!(ticks > 0.0) || sampleRate <= 0) {
        return {};
    }
    const double seconds = std::min(ticks / clockTicksPerSecond, longestToneSeconds);
    const auto sampleCount = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    std::vector<std::int16_t> samples(sampleCount, 0);
    if (!(frequencyHz > 0.0) || frequencyHz >= sampleRate / 2.0) {
        return samples;
    }
    const double cyclesPerSample = frequencyHz / sampleRate;
    const auto low = static_cast<std::int16_t>(-amplitude);
    for (std::size_t i = 0; i < sampleCount; ++i) {
        // The phase is the fraction of a cycle reached: 1000 Hz at 8000 samples a second advances
        // 0.125 a sample, so four samples are high and four low.
        const double phase = std::fmod(static_cast<double>(i) * cyclesPerSample, 1.0);
        samples[i] = phase < 0.5 ? amplitude : low;
    }
    return samples;
}

}  // namespace crewdesk
