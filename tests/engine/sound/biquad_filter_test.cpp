/*
 * Checks that BiquadFilter stays stable and shapes the spectrum as its kind and cutoff ask.
 * Signals are fed one sample at a time through process, after configure has set the coefficients,
 * and the tests judge the peaks that come out. An impulse shows whether ringing dies away, steady
 * sines show the gain at chosen frequencies, and noise under a moving cutoff shows whether
 * reconfiguring a running filter makes it blow up.
 */
#include "synth/biquad_filter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/noise_source.hpp"

namespace {

using synth::BiquadFilter;
using synth::FilterKind;

constexpr double rate = 44100.0;

struct Setting {
    FilterKind kind;
    double cutoff;
    double q;
};

class FilterSetting : public ::testing::TestWithParam<Setting> {};

TEST_P(FilterSetting, ImpulseResponseDiesAway) {
    const Setting s = GetParam();
    BiquadFilter filter;
    filter.configure(s.kind, s.cutoff, s.q, rate);
    // The single 1 is the impulse; what follows is silence, so later output is the filter's own
    // ringing.
    double peak = std::abs(filter.process(1.0F));
    double tail = 0.0;
    for (int i = 1; i < 5 * static_cast<int>(rate); ++i) {
        const double out = std::abs(filter.process(0.0F));
        ASSERT_TRUE(std::isfinite(out));
        peak = std::max(peak, out);
        // Looks at the fifth second alone. The slowest case, 15 Hz with a q of 20, decays by a
        // factor of e in about q / (pi * cutoff) = 0.42 s if taken unclamped, so after four
        // seconds roughly 0.0001 of it is left.
        if (i > 4 * static_cast<int>(rate)) {
            tail = std::max(tail, out);
        }
    }
    EXPECT_LT(peak, 20.0);
    EXPECT_LT(tail, 1e-3 * peak);
}

// Extremes of cutoff and resonance, out-of-range ones included: they are clamped.
INSTANTIATE_TEST_SUITE_P(Extremes, FilterSetting,
                         ::testing::Values(Setting{FilterKind::lowpass, 15.0, 20.0},
                                           Setting{FilterKind::lowpass, 21000.0, 20.0},
                                           Setting{FilterKind::lowpass, 90000.0, 0.707},
                                           Setting{FilterKind::highpass, 1.0, 0.01},
                                           Setting{FilterKind::highpass, 21000.0, 30.0},
                                           Setting{FilterKind::bandpass, 15.0, 0.1},
                                           Setting{FilterKind::bandpass, 22000.0, 30.0}));

// Gain of a steady sine through the filter, measured after it settles.
double sine_gain(FilterKind kind, double cutoff, double frequency) {
    // A new filter for each measurement, so no ringing carries over from the previous one.
    BiquadFilter filter;
    filter.configure(kind, cutoff, 0.707, rate);
    double peak = 0.0;
    for (int i = 0; i < static_cast<int>(rate); ++i) {
        const double in = std::cos(2.0 * std::numbers::pi * frequency * i / rate);
        const double out = filter.process(static_cast<float>(in));
        // Skips the first half second, where the response to the sudden start is mixed in. The
        // input has amplitude 1, so the peak that remains is the gain itself.
        if (i > static_cast<int>(rate) / 2) {
            peak = std::max(peak, std::abs(out));
        }
    }
    return peak;
}

TEST(BiquadFilter, PassesAndStopsTheRightBands) {
    EXPECT_NEAR(sine_gain(FilterKind::lowpass, 1000.0, 50.0), 1.0, 0.01);
    EXPECT_LT(sine_gain(FilterKind::lowpass, 1000.0, 10000.0), 0.02);
    // With q at 0.707 the gain at the cutoff is the square root of one half, about 3 dB down; the
    // band-pass instead has its full gain of 1 at that point.
    EXPECT_NEAR(sine_gain(FilterKind::lowpass, 1000.0, 1000.0), std::sqrt(0.5), 0.02);
    EXPECT_LT(sine_gain(FilterKind::highpass, 1000.0, 50.0), 0.01);
    EXPECT_NEAR(sine_gain(FilterKind::highpass, 1000.0, 10000.0), 1.0, 0.01);
    EXPECT_NEAR(sine_gain(FilterKind::bandpass, 1000.0, 1000.0), 1.0, 0.01);
    EXPECT_LT(sine_gain(FilterKind::bandpass, 1000.0, 20.0), 0.05);
}

TEST(BiquadFilter, StaysBoundedWhileSweptHardWithResonance) {
    BiquadFilter filter;
    synth::NoiseSource noise(3);
    double peak = 0.0;
    for (int i = 0; i < 4 * static_cast<int>(rate); ++i) {
        if (i % 32 == 0) {
            // Up and down across the whole range eight times a second.
            const double sweep = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * 8.0 * i / rate);
            // The exponent makes the sweep even in pitch: sweep 0 gives 20 Hz, 0.5 about 632 Hz
            // and 1 gives 20000 Hz. The same filter object is reconfigured, so its state from the
            // old coefficients meets the new ones, which is what this test strains.
            filter.configure(FilterKind::lowpass, 20.0 * std::pow(1000.0, sweep), 12.0, rate);
        }
        peak = std::max(peak, static_cast<double>(std::abs(filter.process(noise.next()))));
    }
    EXPECT_LT(peak, 50.0);
}

}  // namespace
