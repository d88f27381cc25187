#pragma once

#include "synth/sound.hpp"

namespace synth {

// Scales a sound so its loudest sample sits at a chosen level below full scale.
class Normalizer {
public:
    static double peak(const Sound& sound);

    // Returns the gain applied; a silent sound is left as it is (gain 1).
    static double normalize(Sound& sound, double peak_db);
};

}  // namespace synth
