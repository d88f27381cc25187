/*
 * Runs the signal sources sample by sample and judges them by simple statistics. Each waveform
 * plays for one second to check pitch, balance and peak, and the noise source is checked for
 * repeatability and range.
 */
#include "synth/oscillator.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "synth/noise_source.hpp"

namespace {

using synth::Oscillator;
using synth::Waveform;

constexpr int rate = 44100;

class OscillatorWave : public ::testing::TestWithParam<Waveform> {};

TEST_P(OscillatorWave, PlaysTheAskedPitchInRangeAndCentred) {
    Oscillator oscillator(GetParam(), rate);
    // At 441 Hz a cycle is exactly 100 samples, so one second holds 441 whole cycles.
    constexpr double frequency = 441.0;
    int rises = 0;
    double sum = 0.0;
    double peak = 0.0;
    float previous = oscillator.next(frequency);
    for (int i = 1; i < rate; ++i) {
        const float sample = oscillator.next(frequency);
        // Counts upward zero crossings, one per cycle. The tolerance of one covers a crossing lost
        // at either end of the run.
        rises += previous < 0.0F && sample >= 0.0F ? 1 : 0;
        sum += sample;
        peak = std::max(peak, static_cast<double>(std::abs(sample)));
        previous = sample;
    }
    EXPECT_NEAR(rises, 441, 1);
    EXPECT_NEAR(sum / rate, 0.0, 0.01);
    // Leaves room for a slight overshoot beyond full scale.
    EXPECT_LE(peak, 1.1);
    EXPECT_GE(peak, 0.9);
}

INSTANTIATE_TEST_SUITE_P(Waves, OscillatorWave,
                         ::testing::Values(Waveform::sine, Waveform::triangle, Waveform::saw,
                                           Waveform::square));

TEST(NoiseSource, SameSeedSameNoiseAndItFillsTheRange) {
    synth::NoiseSource first(42);
    synth::NoiseSource second(42);
    synth::NoiseSource other(43);
    int differences = 0;
    double low = 0.0;
    double high = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const float a = first.next();
        ASSERT_EQ(a, second.next());
        // The three sources advance together, one draw each per pass. Different seeds may still
        // agree on up to 99 of the 10000 draws.
        differences += a != other.next() ? 1 : 0;
        low = std::min(low, static_cast<double>(a));
        high = std::max(high, static_cast<double>(a));
    }
    EXPECT_GT(differences, 9900);
    EXPECT_LT(low, -0.99);
    EXPECT_GT(high, 0.99);
    EXPECT_LT(high, 1.0);
}

}  // namespace
