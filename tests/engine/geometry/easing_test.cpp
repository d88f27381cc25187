/*
 * Checks the easing curves and the lookup of their names. Rules shared by all the listed curves,
 * such as the exact ends and names that survive a round trip, loop over one array; narrower rules
 * loop over the curves they fit, split into those that only rise and those that overshoot. Each
 * loop sets a trace with the curve's name, so that a failure tells which one broke.
 */
#include "engine/math/easing.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Kept by hand: an easing missing from this list is skipped by the tests that loop over it.
constexpr std::array kAllEasings{Easing::linear,      Easing::quad_in,      Easing::quad_out,
                                 Easing::quad_in_out, Easing::cubic_in_out, Easing::sine_in_out,
                                 Easing::back_out,    Easing::elastic_out};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
    for (Easing easing : kAllEasings) {
        SCOPED_TRACE(Ease::name(easing));
        EXPECT_EQ(Ease::apply(easing, 0.0f), 0.0f);
        EXPECT_EQ(Ease::apply(easing, 1.0f), 1.0f);
        EXPECT_EQ(Ease::apply(easing, -0.5f), 0.0f);
        EXPECT_EQ(Ease::apply(easing, 7.0f), 1.0f);
        // NaN compares false with everything, so it can slip through a plain clamp; it has to
        // count as the start.
        EXPECT_EQ(Ease::apply(easing, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

// The exact ends must not hide a jump: the curve itself has to arrive there.
TEST(EaseTest, EveryCurveIsContinuousAtItsEnds) {
    for (Easing easing : kAllEasings) {
        SCOPED_TRACE(Ease::name(easing));
        // A step of 1e-4 may change the value by 2e-3, an average slope of 20. That leaves room
        // for steep curves but not for a jump.
        EXPECT_NEAR(Ease::apply(easing, 1e-4f), 0.0f, 2e-3f);
        EXPECT_NEAR(Ease::apply(easing, 1.0f - 1e-4f), 1.0f, 2e-3f);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Easing easing;
        float t;
        float expected;
    };
    // The in-out values can be worked by hand: quad at 0.25 is 2 * 0.25^2 = 0.125, at 0.75 it is 1
    // - 0.125, and cubic at 0.25 is 4 * 0.25^3 = 0.0625. The elastic crest is 1 + 2^-1.5 and its
    // trough 1 - 2^-3.
    const Case cases[] = {
        {Easing::linear, 0.3f, 0.3f},
        {Easing::quad_in, 0.5f, 0.25f},
        {Easing::quad_out, 0.5f, 0.75f},
        {Easing::quad_in_out, 0.25f, 0.125f},
        {Easing::quad_in_out, 0.5f, 0.5f},
        {Easing::quad_in_out, 0.75f, 0.875f},
        {Easing::cubic_in_out, 0.25f, 0.0625f},
        {Easing::cubic_in_out, 0.5f, 0.5f},
        {Easing::sine_in_out, 0.5f, 0.5f},
        // Period 0.3: through 1 at 0.075, first crest at 0.15, first trough at 0.3.
        {Easing::elastic_out, 0.075f, 1.0f},
        {Easing::elastic_out, 0.15f, 1.3535534f},
        {Easing::elastic_out, 0.3f, 0.875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Ease::name(c.easing) << " at " << c.t);
        EXPECT_NEAR(Ease::apply(c.easing, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, SymmetricInOutCurvesMirrorAroundTheMiddle) {
    for (Easing easing : {Easing::quad_in_out, Easing::cubic_in_out, Easing::sine_in_out}) {
        SCOPED_TRACE(Ease::name(easing));
        for (float t = 0.05f; t < 0.5f; t += 0.05f) {
            // The mirror rule is f(t) + f(1 - t) = 1; quad_in_out gives 0.125 + 0.875 at t = 0.25.
            EXPECT_NEAR(Ease::apply(easing, t) + Ease::apply(easing, 1.0f - t), 1.0f, 1e-5f);
        }
    }
}

TEST(EaseTest, PlainCurvesNeverGoBackwards) {
    for (Easing easing : {Easing::linear, Easing::quad_in, Easing::quad_out, Easing::quad_in_out,
                          Easing::cubic_in_out, Easing::sine_in_out}) {
        SCOPED_TRACE(Ease::name(easing));
        float previous = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float value = Ease::apply(easing, static_cast<float>(i) / 100.0f);
            // Equal neighbours are allowed, but there is no tolerance for even a tiny step back.
            EXPECT_GE(value, previous);
            EXPECT_LE(value, 1.0f);
            previous = value;
        }
    }
}

TEST(EaseTest, SpringyCurvesOvershootAndSettle) {
    for (Easing easing : {Easing::back_out, Easing::elastic_out}) {
        SCOPED_TRACE(Ease::name(easing));
        float highest = 0.0f;
        for (int i = 0; i <= 200; ++i) {
            highest = std::max(highest, Ease::apply(easing, static_cast<float>(i) / 200.0f));
        }
        // The peak must be visible yet bounded; elastic_out, for one, is about 1.354 at the
        // sampled 0.15. By 0.98 the swing has to have died down to within 0.01.
        EXPECT_GT(highest, 1.05f);
        EXPECT_LT(highest, 1.5f);
        EXPECT_NEAR(Ease::apply(easing, 0.98f), 1.0f, 0.01f);
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRejected) {
    for (Easing easing : kAllEasings) {
        // Two easings sharing a name would fail here, since one name can lead back to only one of
        // them.
        EXPECT_EQ(Ease::from_name(Ease::name(easing)), easing) << Ease::name(easing);
    }
    // Spelled out because the round trip would also pass if a name were misspelled in both
    // directions.
    EXPECT_EQ(Ease::from_name("quad_out"), Easing::quad_out);
    EXPECT_EQ(Ease::from_name("elastic_out"), Easing::elastic_out);
    EXPECT_EQ(Ease::from_name("bounce"), std::nullopt);
    // Matching is case-sensitive.
    EXPECT_EQ(Ease::from_name("Linear"), std::nullopt);
    EXPECT_EQ(Ease::from_name(""), std::nullopt);
}

}  // namespace
}  // namespace engine
