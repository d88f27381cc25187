#pragma once

#include <cstdint>

namespace synth {

// White noise from a seeded generator, so every build renders the same samples.
class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed);

    // Next sample, uniform in [-1, 1).
    float next();

private:
    std::uint64_t state_;
};

}  // namespace synth
