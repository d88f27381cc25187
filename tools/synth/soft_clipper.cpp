/*
 * Bends samples through a scaled tanh, normalizing first so that a given drive shapes quiet and
 * loud mixes alike.
 */
#include "synth/soft_clipper.hpp"

#include <cmath>

#include "synth/normalizer.hpp"

namespace synth {

void SoftClipper::apply(Sound& sound, double drive) {
    // Also keeps the division below away from tanh(0).
    if (drive <= 0.0) {
        return;
    }
    Normalizer::normalize(sound, 0.0);
    const double scale = 1.0 / std::tanh(drive);
    for (float& sample : sound.samples) {
        sample = static_cast<float>(std::tanh(drive * sample) * scale);
    }
}

}  // namespace synth
