/*
 * Checks the generated tone samples: their number follows from the length in ticks, their sign
 * changes from the frequency, and input that cannot be played gives silence or no samples at all.
 */
#include "platform/window/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace crewdesk {
namespace {

constexpr int rate = 44100;
constexpr std::int16_t amplitude = 1000;

int signChanges(const std::vector<std::int16_t>& samples) {
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Compares neighbours only, so the count does not depend on which half of the wave comes
        // first.
        changes += (samples[i] > 0) != (samples[i - 1] > 0) ? 1 : 0;
    }
    return changes;
}

TEST(SquareWave, LastsTheTicksAndSwingsTwicePerCycle) {
    struct Case {
        double frequencyHz;
        double ticks;
        std::size_t samples;  // ticks / 18.2 s at 44100 Hz, rounded
    };
    // The program's two tones, and a low one.
    for (const Case c : {Case{8000, 3, 7269}, Case{3000, 0.3, 727}, Case{440, 18.2, 44100}}) {
        const std::vector<std::int16_t> samples =
            squareWave(c.frequencyHz, c.ticks, rate, amplitude);
        ASSERT_EQ(samples.size(), c.samples) << c.frequencyHz;
        const double cycles = c.frequencyHz * static_cast<double>(c.samples) / rate;
        // 8000 Hz over 7269 samples is about 1318.6 cycles, or 2637 changes; the tolerance covers
        // a cycle cut off at the end.
        EXPECT_NEAR(signChanges(samples), 2 * cycles, 2.0) << c.frequencyHz;
        for (const std::int16_t sample : samples) {
            ASSERT_TRUE(sample == amplitude || sample == -amplitude) << c.frequencyHz;
        }
    }
}

TEST(SquareWave, FrequenciesTheRateCannotCarryGiveSilenceOfTheSameLength) {
    // 22050 is exactly half the rate and already counts as too high. The length is kept: 3 / 18.2
    // * 44100 rounds to 7269.
    for (const double frequencyHz :
         {22050.0, 30000.0, 0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        const std::vector<std::int16_t> samples = squareWave(frequencyHz, 3, rate, amplitude);
        EXPECT_EQ(samples.size(), 7269u) << frequencyHz;
        EXPECT_EQ(std::count(samples.begin(), samples.end(), 0), 7269) << frequencyHz;
    }
}

TEST(SquareWave, NoLengthGivesNoSamplesAndHugeLengthsAreCapped) {
    EXPECT_TRUE(squareWave(440, 0, rate, amplitude).empty());
    EXPECT_TRUE(squareWave(440, -1, rate, amplitude).empty());
    EXPECT_TRUE(squareWave(440, std::numeric_limits<double>::quiet_NaN(), rate, amplitude).empty());
    // The cap is ten seconds of samples, 441,000 at this rate.
    EXPECT_EQ(squareWave(440, 1e9, rate, amplitude).size(), 10u * rate);
}

}  // namespace
}  // namespace crewdesk
