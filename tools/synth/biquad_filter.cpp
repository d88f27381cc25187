/*
 * Runs a second-order filter one sample at a time. configure turns cutoff and q into five
 * coefficients, all divided by a0, and process applies them with two state values carried between
 * samples. Until configure is called, the defaults pass the input through unchanged.
 */
#include "synth/biquad_filter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

void BiquadFilter::configure(FilterKind kind, double cutoff_hz, double q, double sample_rate) {
    // At 48000 Hz the upper limit is 23520 Hz, just short of half the sample rate, where
    // sin(omega) and alpha would shrink to zero.
    const double cutoff = std::clamp(cutoff_hz, 10.0, 0.49 * sample_rate);
    const double omega = 2.0 * std::numbers::pi * cutoff / sample_rate;
    const double cos_omega = std::cos(omega);
    const double alpha = std::sin(omega) / (2.0 * std::max(q, 0.1));
    const double a0 = 1.0 + alpha;
    switch (kind) {
        case FilterKind::lowpass:
            b0_ = (1.0 - cos_omega) / 2.0;
            b1_ = 1.0 - cos_omega;
            b2_ = b0_;
            break;
        case FilterKind::highpass:
            b0_ = (1.0 + cos_omega) / 2.0;
            b1_ = -(1.0 + cos_omega);
            b2_ = b0_;
            break;
        case FilterKind::bandpass:
            b0_ = alpha;
            b1_ = 0.0;
            b2_ = -alpha;
            break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * cos_omega / a0;
    a2_ = (1.0 - alpha) / a0;
}

float BiquadFilter::process(float input) {
    // Transposed direct form II: two state values, well-behaved under coefficient changes.
    const double x = input;
    const double y = b0_ * x + z1_;
    // This reads the old z2_, so it has to come before the line that overwrites z2_.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

}  // namespace synth
