/*
 * Checks stroke meshes by what they would draw rather than by their exact triangles. A helper
 * builds a mesh from a path, and others sample its interpolated alpha at a point or sum it along a
 * line crossing the stroke. The guiding rule is that this sum equals the width times the ink's
 * alpha, however thin the line or soft its edge. Further tests cover corner joins, closing,
 * unusable input and appending to buffers that already hold geometry.
 */
#include "engine/render/stroke_builder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// An alpha below one shows whether the builder scales the ink's own alpha, and the three differing
// channels show up any mix-up between them.
constexpr Rgba kInk{0.2f, 0.4f, 0.6f, 0.8f};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

// Builds into an empty mesh, so the indices start from zero and nothing carries over between
// calls.
Mesh stroke(const std::vector<Vec2>& points, float width, bool closed, float feather = 1.0f,
            float miter_limit = StrokeBuilder::kDefaultMiterLimit) {
    Mesh mesh;
    StrokeBuilder(miter_limit)
        .build(points, width, kInk, closed, mesh.vertices, mesh.indices, feather);
    return mesh;
}

// Half the width the line really takes, soft edge included.
float outer_half_width(float width, float feather) {
    // A solid core with a feather on each side: width 3 and feather 1 give 1 + 1 = 2. At width 0.5
    // the core shrinks to nothing and the half width stays at 1, so thinner lines get fainter
    // instead of narrower.
    return feather > 0.0f ? std::max(width - feather, 0.0f) * 0.5f + feather : width * 0.5f;
}

// The alpha drawn at a point: interpolated in the first triangle that holds it (with a hair of
// slack, so a point on an edge two triangles share is not lost to rounding).
float alpha_at(const Mesh& mesh, Vec2 p) {
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        // Twice the signed area. The weights below are divided by it, so its sign cancels and
        // triangles of either winding work.
        const float area = (b.position - a.position).cross(c.position - a.position);
        // A collapsed triangle covers nothing and would cause a division by zero.
        if (area == 0.0f)
            continue;
        // Each weight is the share of the area opposite its corner; together they make one, and a
        // negative weight means the point lies outside.
        const float wa = (b.position - p).cross(c.position - p) / area;
        const float wb = (c.position - p).cross(a.position - p) / area;
        const float wc = 1.0f - wa - wb;
        if (wa >= -1e-6f && wb >= -1e-6f && wc >= -1e-6f) {
            // Returning at the first hit counts overlapping triangles once, so overlaps at a join
            // do not add up here as they would when blended.
            return wa * a.color.a + wb * b.color.a + wc * c.color.a;
        }
    }
    return 0.0f;
}

// Alpha summed across the line at `center`: what the eye reads as the line's thickness.
float coverage_across(const Mesh& mesh, Vec2 center, Vec2 across, float reach) {
    constexpr int kSamples = 4000;
    // Samples sit at the middle of equal steps. For width 3 and feather 1, the core adds 2 * 0.8
    // and the two ramps 1 * 0.4 each, giving 2.4 = 3 * 0.8.
    const float step = 2.0f * reach / kSamples;
    float sum = 0.0f;
    for (int i = 0; i < kSamples; ++i) {
        sum += alpha_at(mesh, center + across * (-reach + (static_cast<float>(i) + 0.5f) * step));
    }
    return sum * step;
}

// The fatal assertions leave only this helper, so a test that calls it carries on after a failure.
// The index check matters because alpha_at looks vertices up without bounds checks.
void expect_well_formed(const Mesh& mesh) {
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (uint32_t index : mesh.indices)
        ASSERT_LT(index, mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        ASSERT_TRUE(std::isfinite(v.color.a));
    }
}

struct WidthCase {
    float width;
    float feather;
};
// Thinner than the soft edge, exactly it, thick and very thick; soft edges as a canvas
// scaled up four times passes them, and none.
const WidthCase kWidths[] = {{0.5f, 1.0f},  {1.0f, 1.0f},  {3.0f, 1.0f}, {40.0f, 1.0f},
                             {3.0f, 0.25f}, {0.1f, 0.25f}, {3.0f, 0.0f}};

TEST(StrokeBuilderTest, CoverageAcrossTheLineEqualsItsWidth) {
    for (const WidthCase& c : kWidths) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " feather " << c.feather);
        const Mesh mesh = stroke({{0, 0}, {200, 0}}, c.width, false, c.feather);
        expect_well_formed(mesh);
        // One unit more than the rim, so that both ramps are summed in full.
        const float reach = outer_half_width(c.width, c.feather) + 1.0f;
        EXPECT_NEAR(coverage_across(mesh, {100.37f, 0}, {0, 1}, reach), c.width * kInk.a,
                    c.width * 0.01f + 1e-3f);
    }
}

TEST(StrokeBuilderTest, SoftEdgeIsTransparentOnItsOuterSide) {
    for (const WidthCase& c : kWidths) {
        if (c.feather == 0.0f)
            continue;
        SCOPED_TRACE(testing::Message() << "width " << c.width << " feather " << c.feather);
        const Mesh mesh = stroke({{0, 0}, {200, 0}}, c.width, false, c.feather);
        const float outer = outer_half_width(c.width, c.feather);
        // Below the feather width the core fades in proportion: width 0.5 with feather 1 gives 0.8
        // * 0.5 = 0.4. Two ramps one unit wide, each averaging 0.2, then still sum to 0.5 * 0.8.
        const float core_alpha = kInk.a * std::min(1.0f, c.width / c.feather);
        float widest = 0.0f;
        for (const Vertex& v : mesh.vertices) {
            const Vec2 p = v.position;
            widest = std::max(widest, std::abs(p.y));
            // Vertices beyond either end of the path count as rim too, because the ends fade out
            // like the sides.
            const bool on_rim = std::abs(p.y) > outer - 1e-4f || p.x < 0.0f || p.x > 200.0f;
            EXPECT_FLOAT_EQ(v.color.a, on_rim ? 0.0f : core_alpha) << p.x << ", " << p.y;
            // Only alpha may change towards the rim; the colour channels stay as given and are not
            // multiplied by it.
            EXPECT_EQ(v.color.with_alpha(0), kInk.with_alpha(0));
        }
        // Shows that the rim was really reached, which the check on each vertex alone would not.
        EXPECT_FLOAT_EQ(widest, outer);
    }
}

// A path coming in along +x, turning by `turn` at the origin.
std::vector<Vec2> corner_path(float turn_degrees) {
    const float turn = turn_degrees * kPi / 180.0f;
    return {{-400, 0}, {0, 0}, Vec2::from_angle(turn) * 400.0f};
}

TEST(StrokeBuilderTest, CornersMitreUpToTheLimitAndBevelBeyond) {
    struct Case {
        float turn_degrees;
        float miter_limit;
        bool mitred;
    };
    // A mitre reaches 1 / cos(turn / 2) times the half width: 1.41 for 90 degrees, which passes a
    // limit of 4 but not 1.2, then 3.86 for 150 and 11.5 for 170. At 180 it has no finite length,
    // so it must bevel.
    const Case cases[] = {{45, 4, true},   {90, 4, true},    {-90, 4, true},    {150, 4, true},
                          {170, 4, false}, {-170, 4, false}, {90, 1.2f, false}, {180, 4, false}};
    for (const Case& c : cases) {
        for (float width : {3.0f, 40.0f}) {
            SCOPED_TRACE(testing::Message() << "turn " << c.turn_degrees << " limit "
                                            << c.miter_limit << " width " << width);
            const Mesh mesh =
                stroke(corner_path(c.turn_degrees), width, false, 1.0f, c.miter_limit);
            expect_well_formed(mesh);
            const float outer = outer_half_width(width, 1.0f);
            // Half the turn in radians, hence 360 rather than 180.
            const float half_turn = c.turn_degrees * kPi / 360.0f;
            float farthest = 0.0f;
            for (const Vertex& v : mesh.vertices) {
                // Leaves out the vertices at the path's far ends, 400 away. The longest mitre
                // allowed here is about 20.5 * 3.86 = 79, well inside 200.
                if (v.position.length() < 200.0f)
                    farthest = std::max(farthest, v.position.length());
            }
            EXPECT_LE(farthest, c.miter_limit * outer * 1.0001f);
            EXPECT_NEAR(farthest, c.mitred ? outer / std::cos(half_turn) : outer, 1e-3f * outer);

            // The outside of the corner is filled in, mitred or not.
            if (std::abs(c.turn_degrees) == 180.0f)
                continue;
            // Incoming minus outgoing direction points away from the inside of the turn: for 90
            // degrees, (1, 0) - (0, 1) heads up and right while the path goes down. A full
            // reversal has no such side and was skipped above.
            const Vec2 outside = (Vec2{1, 0} - Vec2::from_angle(2 * half_turn)).normalized();
            const float core = (width - 1.0f) * 0.5f;
            // The bevel's edge crosses this direction at core * cos(half_turn), so half that
            // distance lies inside the solid part for either kind of join.
            EXPECT_NEAR(alpha_at(mesh, outside * (core * std::cos(half_turn) * 0.5f)), kInk.a,
                        1e-4f);
        }
    }
}

TEST(StrokeBuilderTest, ClosedPathsJoinTheirLastPointToTheirFirst) {
    const std::vector<Vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    std::vector<Vec2> square_closed_twice = square;
    // Closed both by a repeated point and by the flag; the zero-length edge between the two must
    // not produce a join of its own.
    square_closed_twice.push_back(square.front());
    for (float width : {1.0f, 3.0f, 40.0f}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        const float reach = outer_half_width(width, 1.0f) + 1.0f;
        const Mesh closed = stroke(square, width, true);
        const Mesh open = stroke(square, width, false);
        expect_well_formed(closed);
        // Across the closing edge, then across the three drawn by both.
        EXPECT_NEAR(coverage_across(closed, {0, 50.3f}, {1, 0}, reach), width * kInk.a,
                    width * 0.01f);
        // Without the flag, no edge runs from (0, 100) back to (0, 0), and even at width 40 the
        // neighbouring edges stay clear of y = 50.3.
        EXPECT_NEAR(coverage_across(open, {0, 50.3f}, {1, 0}, reach), 0.0f, 1e-6f);
        for (const Vec2& middle : {Vec2{50.3f, 0}, Vec2{100, 50.3f}, Vec2{50.3f, 100}}) {
            // The right-hand edge is vertical and is sampled along x; the top and bottom edges are
            // sampled along y.
            const Vec2 across = std::abs(middle.y - 50.3f) < 1 ? Vec2{1, 0} : Vec2{0, 1};
            EXPECT_NEAR(coverage_across(closed, middle, across, reach), width * kInk.a,
                        width * 0.01f);
            EXPECT_NEAR(coverage_across(open, middle, across, reach), width * kInk.a,
                        width * 0.01f);
        }
        // Repeating the first point at the end changes nothing.
        const Mesh repeated = stroke(square_closed_twice, width, true);
        ASSERT_EQ(repeated.vertices.size(), closed.vertices.size());
        for (size_t i = 0; i < closed.vertices.size(); ++i) {
            EXPECT_EQ(repeated.vertices[i].position, closed.vertices[i].position);
        }
    }
}

TEST(StrokeBuilderTest, RepeatedAndBrokenPointsAreSkipped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // What remains is (0, 0), (50, 0), (50, 50). The NaN point must be dropped before any
    // direction is computed from it, or it would spread into the neighbouring vertices.
    const std::vector<Vec2> path{{0, 0}, {0, 0}, {50, 0}, {50, 0}, {50, 0}, {nan, 1}, {50, 50}};
    for (bool closed : {false, true}) {
        for (float width : {0.5f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << "closed " << closed << " width " << width);
            const Mesh mesh = stroke(path, width, closed);
            expect_well_formed(mesh);
            EXPECT_NEAR(coverage_across(mesh, {20.3f, 0}, {0, 1}, 3.0f), width * kInk.a,
                        width * 0.01f + 1e-3f);
        }
    }
}

TEST(StrokeBuilderTest, NothingToDrawAppendsNothing) {
    const std::vector<std::vector<Vec2>> paths{{}, {{4, 4}}, {{4, 4}, {4, 4}, {4, 4}}};
    for (const auto& path : paths) {
        EXPECT_TRUE(stroke(path, 3.0f, false).vertices.empty());
        EXPECT_TRUE(stroke(path, 3.0f, true).vertices.empty());
    }
    // NaN is not below or equal to zero, so a plain width <= 0 test would let it through.
    for (float width : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_TRUE(stroke({{0, 0}, {10, 0}}, width, false).vertices.empty()) << width;
    }
}

TEST(StrokeBuilderTest, IndicesCountTheVerticesAlreadyThere) {
    const std::vector<Vec2> path{{0, 0}, {30, 0}, {30, 30}};
    const Mesh fresh = stroke(path, 6.0f, false);
    Mesh appended;
    // Five vertices and one triangle are already present, so the new indices must start at 5 and
    // follow the three old ones.
    appended.vertices.resize(5);
    appended.indices = {0, 1, 2};
    StrokeBuilder builder;
    builder.build(path, 6.0f, kInk, false, appended.vertices, appended.indices);
    ASSERT_EQ(appended.indices.size(), fresh.indices.size() + 3);
    for (size_t i = 0; i < fresh.indices.size(); ++i) {
        EXPECT_EQ(appended.indices[i + 3], fresh.indices[i] + 5);
    }
    expect_well_formed(appended);
}

}  // namespace
}  // namespace engine
