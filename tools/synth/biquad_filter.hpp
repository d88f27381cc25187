#pragma once

namespace synth {

enum class FilterKind { lowpass, highpass, bandpass };

// Second-order filter with the usual cookbook responses. Coefficients may be changed
// while running (for filter sweeps); the state is kept so the sweep stays smooth.
class BiquadFilter {
public:
    // Cutoff is kept inside (10 Hz, 0.49 × sample rate) and q above 0.1, where the
    // response is stable.
    void configure(FilterKind kind, double cutoff_hz, double q, double sample_rate);

    float process(float input);

private:
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace synth
