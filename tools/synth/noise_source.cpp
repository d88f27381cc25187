#include "synth/noise_source.hpp"

namespace synth {
namespace {

// splitmix64 spreads any seed, zero included, over the whole state.
std::uint64_t mix_seed(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27U)) * 0x94d049bb133111ebULL;
    return (z ^ (z >> 31U)) | 1U;
}

}  // namespace

NoiseSource::NoiseSource(std::uint64_t seed) : state_(mix_seed(seed)) {}

float NoiseSource::next() {
    // xorshift64*: cheap and good enough for audio.
    state_ ^= state_ >> 12U;
    state_ ^= state_ << 25U;
    state_ ^= state_ >> 27U;
    const std::uint64_t bits = (state_ * 0x2545f4914f6cdd1dULL) >> 40U;  // 24 random bits
    return static_cast<float>(static_cast<double>(bits) / 8388608.0 - 1.0);
}

}  // namespace synth
