#pragma once

#include <cstdint>

#include "synth/noise_source.hpp"

namespace synth {

// Noise that comes in short pops at random moments, like sparks or embers: each pop starts
// at a random strength and dies away exponentially. Seeded like NoiseSource.
class CrackleSource {
public:
    // `rate_hz` pops a second on average, each fading by 1/e over `pop_seconds`.
    CrackleSource(std::uint64_t seed, double rate_hz, double pop_seconds, int sample_rate);

    // Next sample, in [-1, 1).
    float next();

private:
    double next_unit();

    NoiseSource noise_;
    NoiseSource timing_;
    double chance_;  // of a pop starting at any one sample
    double decay_;   // per-sample factor of the pop's level
    double level_ = 0.0;
};

}  // namespace synth
