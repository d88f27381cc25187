#pragma once

namespace synth {

// First-order low-pass: a gentle tilt used to darken feedback loops in the effects.
class OnePoleFilter {
public:
    // A cutoff at or above the Nyquist frequency passes the signal unchanged.
    void configure(double cutoff_hz, double sample_rate);

    float process(float input);

private:
    double coefficient_ = 1.0;
    double state_ = 0.0;
};

}  // namespace synth
