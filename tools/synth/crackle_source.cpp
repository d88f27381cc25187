#include "synth/crackle_source.hpp"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// The pops' timing comes from a stream of its own, so changing the rate does not reshuffle
// the noise inside the pops.
constexpr std::uint64_t timing_stream = 0xc3a5c85c97cb3127ULL;

// Even the faintest pop stays audible against the loudest.
constexpr double weakest_pop = 0.25;

// Far below what 16 bits can tell from silence: the pop is over.
constexpr double pop_end = 1e-6;

}  // namespace

CrackleSource::CrackleSource(std::uint64_t seed, double rate_hz, double pop_seconds,
                             int sample_rate)
    : noise_(seed),
      timing_(seed ^ timing_stream),
      chance_(rate_hz / sample_rate),
      decay_(std::exp(-1.0 / (std::max(pop_seconds, 1e-6) * sample_rate))) {}

double CrackleSource::next_unit() {
    return 0.5 * (static_cast<double>(timing_.next()) + 1.0);
}

float CrackleSource::next() {
    if (next_unit() < chance_) {
        level_ = std::max(level_, weakest_pop + (1.0 - weakest_pop) * next_unit());
    }
    const auto sample = static_cast<float>(noise_.next() * level_);
    level_ = level_ * decay_ < pop_end ? 0.0 : level_ * decay_;
    return sample;
}

}  // namespace synth
