/*
 * Checks that curves turned into point lists have the right points, winding and level of detail.
 * The outline calls append to a vector the test owns, so it is cleared before being reused.
 * Results are judged by distance from the centre, by signed area and, for rounded rectangles, by
 * whether the points can be triangulated. With y growing downward, a positive sweep and a positive
 * area both mean clockwise on screen.
 */
#include "engine/render/shape_outline.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/render/polygon_triangulator.hpp"
#include "polygon_measures.hpp"

namespace engine {
namespace {

using geometry_test::signed_area;

constexpr float kPi = std::numbers::pi_v<float>;

TEST(ShapeOutlineTest, CircleHasItsPointsOnTheRadius) {
    // The point already there must survive at index 0, so 12 segments give 1 + 12 entries; a
    // circle does not repeat its start at the end.
    std::vector<Vec2> out{{-1, -1}};
    ShapeOutline::circle({10, 20}, 5.0f, 12, out);
    ASSERT_EQ(out.size(), 13u);
    EXPECT_EQ(out[0], Vec2(-1, -1));
    EXPECT_EQ(out[1], Vec2(15, 20));
    for (size_t i = 1; i < out.size(); ++i)
        EXPECT_NEAR(out[i].distance_to({10, 20}), 5.0f, 1e-5f);

    out.clear();
    // One segment encloses nothing, so the count is raised to a triangle.
    ShapeOutline::circle({0, 0}, 5.0f, 1, out);
    EXPECT_EQ(out.size(), 3u);
}

TEST(ShapeOutlineTest, PositiveSweepTurnsClockwiseOnScreen) {
    std::vector<Vec2> out;
    ShapeOutline::arc({0, 0}, 10.0f, 0.0f, kPi / 2, 4, out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out.front(), Vec2(10, 0));
    EXPECT_NEAR(out.back().x, 0.0f, 1e-5f);
    EXPECT_NEAR(out.back().y, 10.0f, 1e-5f);  // y grows downward: below the centre
    EXPECT_GT(out[1].y, 0.0f);

    out.clear();
    ShapeOutline::arc({0, 0}, 10.0f, 0.0f, -kPi / 2, 4, out);
    EXPECT_NEAR(out.back().y, -10.0f, 1e-5f);
}

TEST(ShapeOutlineTest, SweepsBeyondOneTurnStopAtOneTurn) {
    std::vector<Vec2> out;
    ShapeOutline::arc({0, 0}, 10.0f, 1.0f, 1.0f + 5 * kPi, 16, out);
    EXPECT_NEAR(out.back().distance_to(out.front()), 0.0f, 1e-4f);
    // One turn in 16 segments puts point 8 half a turn past the start, at 1 + π.
    EXPECT_NEAR(out[8].distance_to(Vec2::from_angle(1.0f + kPi) * 10.0f), 0.0f, 1e-4f);
}

TEST(ShapeOutlineTest, PieIsTheCentreAndItsArc) {
    std::vector<Vec2> out;
    ShapeOutline::pie({50, 50}, 20.0f, 0.0f, kPi / 2, 64, out);
    // The centre plus 65 arc points, since 64 segments have both ends.
    ASSERT_EQ(out.size(), 66u);
    EXPECT_EQ(out.front(), Vec2(50, 50));
    EXPECT_NEAR(signed_area(out), kPi * 400.0f / 4, 0.1);
}

TEST(ShapeOutlineTest, RoundedRectStaysInsideAndHasNoRepeatedPoints) {
    struct Case {
        Rect rect;
        float radius;
        double area;
        size_t points;
    };
    // 32 segments give each corner 33 points. In the stadium the radius of 1000 is cut to 20, half
    // the short side, leaving a 60 by 40 middle and two half discs; two sides vanish and so do two
    // points.
    const Case cases[] = {
        {{10, 20, 100, 60}, 10.0f, 6000.0 - (4.0 - kPi) * 100.0, 4 * 33},
        // Where the radius takes a whole side, the curves meet without a repeated point.
        {{0, 0, 100, 40}, 1000.0f, 60.0 * 40.0 + kPi * 400.0, 4 * 33 - 2},  // a stadium
        {{0, 0, 40, 40}, 20.0f, kPi * 400.0, 4 * 32},                       // a circle
        {{0, 0, 30, 20}, 0.0f, 600.0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius);
        std::vector<Vec2> out;
        ShapeOutline::rounded_rect(c.rect, c.radius, 32, out);
        EXPECT_EQ(out.size(), c.points);
        for (size_t i = 0; i < out.size(); ++i) {
            // The modulo also compares the last point with the first.
            EXPECT_NE(out[i], out[(i + 1) % out.size()]) << i;
            EXPECT_TRUE(c.rect.grown(1e-3f).contains(out[i])) << out[i].x << ", " << out[i].y;
        }
        EXPECT_NEAR(signed_area(out), c.area, c.area * 1e-3);  // positive: clockwise on screen

        std::vector<uint32_t> indices;
        EXPECT_TRUE(PolygonTriangulator().triangulate(out, indices));
        EXPECT_EQ(indices.size(), (out.size() - 2) * 3);
    }
}

TEST(ShapeOutlineTest, SegmentsFollowTheCurveLength) {
    struct Case {
        float radius;
        float sweep;
        int segments;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 628.3 / 4 rounds up to 158. The limits scale with the sweep: 8 to 256 for a full turn, so a
    // quarter turn at radius 2 gets 2.
    const Case cases[] = {
        {2.0f, 2 * kPi, 8},        // tiny circles still look round
        {100.0f, 2 * kPi, 158},    // 628 px around, one segment per 4 px
        {100.0f, -2 * kPi, 158},   // direction does not matter
        {5000.0f, 2 * kPi, 256},   // capped
        {5000.0f, kPi, 128},       // the cap shrinks with the sweep
        {5000.0f, 20 * kPi, 256},  // no more than a turn
        {100.0f, kPi / 2, 40},    {2.0f, kPi / 2, 2},   {100.0f, 0.0f, 1},
        {nan, 2 * kPi, 8},        {-30.0f, 2 * kPi, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapeOutline::segments_for(c.radius, c.sweep), c.segments)
            << "radius " << c.radius << " sweep " << c.sweep;
    }
}

}  // namespace
}  // namespace engine
