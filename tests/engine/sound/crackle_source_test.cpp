#include "synth/crackle_source.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using synth::CrackleSource;

constexpr int rate = 44100;

struct Crackle {
    double rate_hz;
    double pop_seconds;
};

double mean_square(const Crackle& crackle, std::uint64_t seed, int seconds) {
    CrackleSource source(seed, crackle.rate_hz, crackle.pop_seconds, rate);
    double sum = 0.0;
    for (int i = 0; i < seconds * rate; ++i) {
        const double sample = source.next();
        sum += sample * sample;
    }
    return sum / (seconds * rate);
}

struct PowerCase {
    const char* what;
    Crackle crackle;
    double ratio;  // of its power to the reference's
};

class CracklePower : public ::testing::TestWithParam<PowerCase> {};

// Pops rarely overlap at these rates, so their energy adds up: the power follows the rate
// and the pop length.
TEST_P(CracklePower, GrowsWithTheRateAndThePopLength) {
    const PowerCase c = GetParam();
    const double reference = mean_square({20.0, 0.002}, 5, 60);
    EXPECT_NEAR(mean_square(c.crackle, 6, 60) / reference, c.ratio, 0.15 * c.ratio) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Rates, CracklePower,
                         ::testing::Values(PowerCase{"same settings", {20.0, 0.002}, 1.0},
                                           PowerCase{"twice the rate", {40.0, 0.002}, 2.0},
                                           PowerCase{"pops twice as long", {20.0, 0.004}, 2.0},
                                           PowerCase{"a tenth of the rate", {2.0, 0.002}, 0.1}));

TEST(CrackleSource, IsSilentBetweenPops) {
    // 20 pops a second, each over within about 15 ms: most of the time nothing sounds.
    CrackleSource source(9, 20.0, 0.001, rate);
    int silent = 0;
    for (int i = 0; i < 10 * rate; ++i) {
        silent += source.next() == 0.0F ? 1 : 0;
    }
    EXPECT_GT(silent, 6 * rate);
    EXPECT_LT(silent, 9 * rate);
}

}  // namespace
