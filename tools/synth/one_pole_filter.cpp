/*
 * Moves a running state towards each input by a fixed fraction, so fast changes are smoothed out;
 * a fraction of 1 copies the input.
 */
#include "synth/one_pole_filter.hpp"

#include <cmath>
#include <numbers>

namespace synth {

void OnePoleFilter::configure(double cutoff_hz, double sample_rate) {
    coefficient_ = cutoff_hz >= sample_rate / 2.0
                       ? 1.0
                       : 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff_hz / sample_rate);
}

float OnePoleFilter::process(float input) {
    state_ += coefficient_ * (input - state_);
    return static_cast<float>(state_);
}

}  // namespace synth
