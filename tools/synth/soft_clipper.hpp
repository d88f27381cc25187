#pragma once

#include "synth/sound.hpp"

namespace synth {

// Rounds off the loudest peaks (drum hits) so the whole mix can sit louder. It works sample
// by sample with no memory, so a seamless loop stays seamless.
class SoftClipper {
public:
    // Scales the sound to full scale, then bends it through tanh(drive × x) / tanh(drive).
    // A drive of 0 leaves the sound as it is.
    static void apply(Sound& sound, double drive);
};

}  // namespace synth
