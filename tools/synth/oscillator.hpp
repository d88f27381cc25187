#pragma once

namespace synth {

enum class Waveform { sine, triangle, saw, square };

// A periodic tone source. Saw and square are band-limited with polyBLEP so high notes
// stay free of aliasing hiss.
class Oscillator {
public:
    Oscillator(Waveform wave, double sample_rate, double pulse_width = 0.5);

    // Next sample in [-1, 1] at the given frequency; the frequency may change every sample.
    float next(double frequency_hz);

private:
    double shape(double increment) const;

    Waveform wave_;
    double sample_period_;
    double pulse_width_;
    double phase_ = 0.0;
};

}  // namespace synth
