/*
 * Draws all values from one 64-bit Mersenne Twister, so the same seed and the same order of calls
 * repeat the sequence.
 */
#include "engine/core/random_source.hpp"

namespace engine {

RandomSource::RandomSource() : RandomSource(std::random_device{}()) {}

RandomSource::RandomSource(uint64_t seed) {
    reseed(seed);
}

void RandomSource::reseed(uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

double RandomSource::real() {
    // 53 random bits give every double in [0, 1) an even chance; never 1.0.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

double RandomSource::real(double low, double high) {
    return low + (high - low) * real();
}

int64_t RandomSource::integer(int64_t low, int64_t high) {
    // Returns without drawing, so an empty or single-value range does not advance the sequence.
    if (high <= low)
        return low;
    std::uniform_int_distribution<int64_t> pick(low, high);
    return pick(engine_);
}

}  // namespace engine
