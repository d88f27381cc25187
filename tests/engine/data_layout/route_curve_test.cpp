/*
 * Checks a curve of cubic segments in its two forms: sampled directly by a parameter whose whole
 * numbers are the points, and baked into a polyline. Most shape tests share one bent curve of two
 * segments and compare the forms with each other or with values worked out by hand. The rest cover
 * straight, empty, changed and transformed curves, and input with NaN or infinity.
 */
#include "engine/data/route_curve.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "print_math.hpp"

namespace {

using engine::RouteCurve;
using engine::Transform;
using engine::Vec2;

// A quarter-turn-like bend: (0, 0) to (100, 0) pulled down by both handles.
RouteCurve bent_curve() {
    RouteCurve curve;
    // Handles are offsets from their own point, incoming first. The second segment thus has the
    // inner control points (100, 0) + (50, 0) = (150, 0) and (200, 50) + (-20, -20) = (180, 30).
    curve.add_point({0, 0}, {}, {0, 100});
    curve.add_point({100, 0}, {0, 100}, {50, 0});
    curve.add_point({200, 50}, {-20, -20}, {});
    return curve;
}

// Projects p onto each segment, clamps to its ends and keeps the nearest distance. For p (5, 3)
// and a segment (0, 0) to (10, 0), t is 50 / 100 = 0.5 and the distance 3. Repeated points have no
// length, so t stays 0 to avoid dividing by zero.
float distance_to_polyline(Vec2 p, const std::vector<Vec2>& line) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 1; i < line.size(); ++i) {
        const Vec2 a = line[i - 1];
        const Vec2 ab = line[i] - a;
        const float len2 = ab.length_squared();
        const float t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, p.distance_to(a + ab * t));
    }
    return best;
}

TEST(RouteCurveTest, SamplesLandExactlyOnThePoints) {
    const RouteCurve curve = bent_curve();
    EXPECT_EQ(curve.sample(0), Vec2(0, 0));
    EXPECT_EQ(curve.sample(1), Vec2(100, 0));
    EXPECT_EQ(curve.sample(2), Vec2(200, 50));
    EXPECT_EQ(curve.sample(-3), Vec2(0, 0));
    EXPECT_EQ(curve.sample(7), Vec2(200, 50));
    EXPECT_EQ(curve.sample(std::nanf("")), Vec2(0, 0));

    const auto& baked = curve.baked_points();
    EXPECT_EQ(baked.front(), Vec2(0, 0));
    EXPECT_EQ(baked.back(), Vec2(200, 50));
    EXPECT_NE(std::find(baked.begin(), baked.end(), Vec2(100, 0)), baked.end());
}

TEST(RouteCurveTest, HandlesBendTheSegment) {
    const RouteCurve curve = bent_curve();
    // Control points (0,0) (0,100) (100,100) (100,0): the middle is at (50, 75).
    const Vec2 middle = curve.sample(0.5f);
    // At t = 0.5 the weights are 1, 3, 3, 1 over 8: x is (300 + 100) / 8 and y is (300 + 300) / 8.
    EXPECT_FLOAT_EQ(middle.x, 50.0f);
    EXPECT_FLOAT_EQ(middle.y, 75.0f);
    EXPECT_GT(curve.baked_points().size(), 10u);
    // Longer than the chords, shorter than the control polygons.
    EXPECT_GT(curve.length(), 100.0f + Vec2(100, 50).length());
    // The second control polygon is about 50 + 42.4 + 28.3 = 121, so this bound of about 487
    // leaves slack.
    EXPECT_LT(curve.length(), 300.0f + 50.0f + 2 * Vec2(20, 20).length() + 80.0f);
}

TEST(RouteCurveTest, BakedLineStaysWithinTheTolerance) {
    const RouteCurve curve = bent_curve();
    for (const float tolerance : {4.0f, 0.25f}) {
        const std::vector<Vec2> line = curve.baked_points(tolerance);
        // Steps of 1/200 up to 2 cover both segments.
        for (int i = 0; i <= 400; ++i) {
            const Vec2 on_curve = curve.sample(static_cast<float>(i) / 200.0f);
            EXPECT_LE(distance_to_polyline(on_curve, line), tolerance + 1e-3f) << i;
        }
    }
    EXPECT_LT(curve.baked_points(4.0f).size(), curve.baked_points(0.25f).size());
}

TEST(RouteCurveTest, StraightLinesWithoutHandlesBakeToTheirPoints) {
    RouteCurve curve;
    curve.add_point({0, 0});
    curve.add_point({300, 400});
    curve.add_point({300, 500});
    EXPECT_EQ(curve.baked_points(), (std::vector<Vec2>{{0, 0}, {300, 400}, {300, 500}}));
    // 500 for the 300 by 400 diagonal plus 100 straight on.
    EXPECT_FLOAT_EQ(curve.length(), 600.0f);
    EXPECT_EQ(curve.sample(0.5f), Vec2(150, 200));
}

TEST(RouteCurveTest, LengthFollowsChanges) {
    RouteCurve curve;
    EXPECT_EQ(curve.length(), 0.0f);
    EXPECT_TRUE(curve.baked_points().empty());
    EXPECT_EQ(curve.sample(0.5f), Vec2(0, 0));
    curve.add_point({5, 5});
    EXPECT_EQ(curve.length(), 0.0f);
    EXPECT_EQ(curve.sample(0.5f), Vec2(5, 5));
    curve.add_point({5, 15});
    // The length was already asked for before this point was added, so a stale stored value would
    // show here.
    EXPECT_FLOAT_EQ(curve.length(), 10.0f);
    curve.set_point(1, {{5, 25}, {}, {}});
    EXPECT_FLOAT_EQ(curve.length(), 20.0f);
    curve.clear();
    EXPECT_EQ(curve.length(), 0.0f);
}

TEST(RouteCurveTest, TransformMovesPositionsButOnlyTurnsAndScalesHandles) {
    RouteCurve curve;
    curve.add_point({10, 20}, {-1, 0}, {2, 3});
    const RouteCurve moved = curve.transformed(Transform::from_parts({100, 50}, 0.0f, {2, 1}));
    ASSERT_EQ(moved.point_count(), 1u);
    // Scaled, then moved: 10 * 2 + 100 = 120 and 20 + 50 = 70. The handles below are scaled
    // without the move.
    EXPECT_EQ(moved.point(0).position, Vec2(120, 70));
    EXPECT_EQ(moved.point(0).in, Vec2(-2, 0));
    EXPECT_EQ(moved.point(0).out, Vec2(4, 3));
    EXPECT_EQ(curve.point(0).position, Vec2(10, 20));
}

TEST(RouteCurveTest, BrokenNumbersDoNotSplitWithoutEnd) {
    RouteCurve curve;
    curve.add_point({0, 0}, {}, {std::nanf(""), 0});
    curve.add_point({1e30f, -1e30f}, {std::numeric_limits<float>::infinity(), 0}, {});
    curve.add_point({0, 0});
    // Two segments of at most 2^MAX_SUBDIVISION_DEPTH pieces each, plus the starting point. Zero
    // tolerance pushes the splitting towards that cap.
    const size_t limit = 2 * (size_t{1} << RouteCurve::MAX_SUBDIVISION_DEPTH) + 1;
    EXPECT_LE(curve.baked_points(0.0f).size(), limit);
}

}  // namespace
