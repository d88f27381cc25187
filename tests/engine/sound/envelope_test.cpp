/*
 * Checks the level an envelope gives at a time, for a note let go at a given gate time. One table
 * pins the corners of the shape, and the other tests look for jumps, rises and zero-length stages
 * between and around them. All work on plain numbers in seconds, without rendering sound.
 */
#include "synth/envelope.hpp"

#include <gtest/gtest.h>

namespace {

using synth::Envelope;
using synth::EnvelopeShape;

// Attack 0.01 s, decay 0.1 s, sustain level 0.6, release 0.2 s, so the decay ends at 0.11 s.
constexpr EnvelopeShape pluck{0.01, 0.1, 0.6, 0.2};

struct LevelCase {
    const char* what;
    double gate;
    double time;
    double expected;
};

class EnvelopeLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EnvelopeLevel, MatchesTheShapeAtItsBoundaries) {
    const LevelCase c = GetParam();
    EXPECT_NEAR(Envelope(pluck).level(c.time, c.gate), c.expected, 1e-9) << c.what;
}

// With the gate at 0.005 the attack has only reached 0.5. The release falls from there, not from
// the sustain level, and still takes its full 0.2 s, ending at 0.205.
INSTANTIATE_TEST_SUITE_P(Boundaries, EnvelopeLevel,
                         ::testing::Values(LevelCase{"silent before the note", 1.0, -0.001, 0.0},
                                           LevelCase{"starts from silence", 1.0, 0.0, 0.0},
                                           LevelCase{"halfway up the attack", 1.0, 0.005, 0.5},
                                           LevelCase{"attack peak", 1.0, 0.01, 1.0},
                                           LevelCase{"decay lands on sustain", 1.0, 0.11, 0.6},
                                           LevelCase{"sustain holds", 1.0, 0.7, 0.6},
                                           LevelCase{"release starts from sustain", 1.0, 1.0, 0.6},
                                           LevelCase{"release ends in silence", 1.0, 1.2, 0.0},
                                           LevelCase{"silent after the release", 1.0, 5.0, 0.0},
                                           LevelCase{"let go during the attack", 0.005, 0.005, 0.5},
                                           LevelCase{"early release still ends on time", 0.005,
                                                     0.205, 0.0}));

TEST(Envelope, NeverJumpsWhenTheNoteIsLetGo) {
    const Envelope envelope(pluck);
    // The gates fall in the attack, at its peak, in the decay, at its end and in the sustain. The
    // steepest slope, the attack's 100 per second, moves the level by about 0.00001 in 1e-7 s,
    // well inside the tolerance.
    for (const double gate : {0.002, 0.01, 0.05, 0.11, 0.5}) {
        const double before = envelope.level(gate - 1e-7, gate);
        const double after = envelope.level(gate + 1e-7, gate);
        EXPECT_NEAR(before, after, 1e-4) << "gate " << gate;
    }
}

TEST(Envelope, ReleaseFallsSteadilyToZero) {
    const Envelope envelope(pluck);
    double previous = envelope.level(0.3, 0.3);
    for (double time = 0.3; time <= 0.5; time += 0.001) {
        const double level = envelope.level(time, 0.3);
        EXPECT_LE(level, previous + 1e-12) << "at " << time;
        previous = level;
    }
    EXPECT_DOUBLE_EQ(envelope.end_time(0.3), 0.5);
}

TEST(Envelope, ZeroLengthStagesAreInstant) {
    const Envelope envelope({0.0, 0.0, 0.7, 0.0});
    EXPECT_DOUBLE_EQ(envelope.level(0.0, 1.0), 0.7);
    EXPECT_DOUBLE_EQ(envelope.level(0.999, 1.0), 0.7);
    // A time equal to the gate already belongs to the release, which is over at once when it has
    // no length.
    EXPECT_DOUBLE_EQ(envelope.level(1.0, 1.0), 0.0);
}

}  // namespace
