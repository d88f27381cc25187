/*
 * Generates one sample per call from a phase that runs from 0 up to 1 once per period. Each call
 * reads the waveform at the current phase and then advances it, so the first sample belongs to
 * phase 0. Jumps in saw and square are rounded by a correction whose width follows the phase step.
 */
#include "synth/oscillator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

// Smooths the jump of a discontinuity at phase 0 over one sample on either side.
double poly_blep(double phase, double increment) {
    // An increment of 0 fails both range tests, so neither division by it is reached.
    if (phase < increment) {
        const double x = phase / increment;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double x = (phase - 1.0) / increment;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double wrap(double phase) {
    return phase >= 1.0 ? phase - 1.0 : phase;
}

}  // namespace

Oscillator::Oscillator(Waveform wave, double sample_rate, double pulse_width)
    : wave_(wave),
      sample_period_(1.0 / sample_rate),
      pulse_width_(std::clamp(pulse_width, 0.05, 0.95)) {}

float Oscillator::next(double frequency_hz) {
    const double increment = std::clamp(frequency_hz * sample_period_, 0.0, 0.5);
    const double value = shape(increment);
    // One subtraction in wrap is enough, as phase stays below 1 and the step is at most 0.5.
    phase_ = wrap(phase_ + increment);
    return static_cast<float>(value);
}

double Oscillator::shape(double increment) const {
    switch (wave_) {
        case Waveform::sine:
            return std::sin(2.0 * std::numbers::pi * phase_);
        case Waveform::triangle:
            return 1.0 - 4.0 * std::abs(phase_ - 0.5);
        case Waveform::saw:
            return 2.0 * phase_ - 1.0 - poly_blep(phase_, increment);
        case Waveform::square: {
            const double naive = phase_ < pulse_width_ ? 1.0 : -1.0;
            return naive + poly_blep(phase_, increment) -
                   poly_blep(wrap(phase_ + 1.0 - pulse_width_), increment);
        }
    }
    return 0.0;
}

}  // namespace synth
