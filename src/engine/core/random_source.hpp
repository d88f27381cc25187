#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <utility>

namespace engine {

// The one source of randomness: seeded from the system unless a seed is given, so a run
// with --seed replays exactly.
class RandomSource {
public:
    RandomSource();
    explicit RandomSource(uint64_t seed);

    void reseed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // Uniform real in [0, 1).
    double real();
    // Uniform real in [low, high).
    double real(double low, double high);
    // Uniform integer in [low, high], both ends included; low when high < low.
    int64_t integer(int64_t low, int64_t high);
    // True with the given chance, decided as real() < chance.
    bool chance(double probability) { return real() < probability; }

    template <class T>
    void shuffle(std::span<T> items) {
        for (size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<size_t>(integer(0, static_cast<int64_t>(i - 1)));
            std::swap(items[i - 1], items[j]);
        }
    }
    template <class Container>
    void shuffle(Container& items) {
        shuffle(std::span(items.data(), items.size()));
    }

private:
    uint64_t seed_ = 0;
    std::mt19937_64 engine_;
};

}  // namespace engine
