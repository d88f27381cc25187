/*
 * Scales all samples by one common gain, so the balance between channels is kept.
 */
#include "synth/normalizer.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

double Normalizer::peak(const Sound& sound) {
    double loudest = 0.0;
    for (const float sample : sound.samples) {
        loudest = std::max(loudest, static_cast<double>(std::abs(sample)));
    }
    return loudest;
}

double Normalizer::normalize(Sound& sound, double peak_db) {
    const double loudest = peak(sound);
    if (loudest <= 0.0) {
        return 1.0;
    }
    // A target of -6 dB is about 0.501, so a peak of 0.25 gets a gain of about 2.
    const double gain = std::pow(10.0, peak_db / 20.0) / loudest;
    for (float& sample : sound.samples) {
        sample = static_cast<float>(sample * gain);
    }
    return gain;
}

}  // namespace synth
