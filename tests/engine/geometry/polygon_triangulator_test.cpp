#include "engine/render/polygon_triangulator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/random_source.hpp"
#include "polygon_measures.hpp"

namespace engine {
namespace {

using geometry_test::contains_point;
using geometry_test::signed_area;
using geometry_test::triangle_area;

constexpr float kPi = std::numbers::pi_v<float>;

std::vector<Vec2> star(int tips, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < tips * 2; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        points.push_back(Vec2::from_angle(kPi * static_cast<float>(i) / static_cast<float>(tips)) *
                         radius);
    }
    return points;
}

// Teeth 10 wide and 20 long standing on a bar 10 high.
std::vector<Vec2> comb(int teeth) {
    std::vector<Vec2> points{{0, 30}};
    for (int i = 0; i < teeth; ++i) {
        const float x = 20.0f * static_cast<float>(i);
        if (i > 0)
            points.push_back({x, 20});
        points.push_back({x, 0});
        points.push_back({x + 10, 0});
        if (i + 1 < teeth)
            points.push_back({x + 10, 20});
    }
    points.push_back({20.0f * static_cast<float>(teeth - 1) + 10, 30});
    return points;
}

// A band 10 high whose upper and lower edges zigzag together.
std::vector<Vec2> zigzag_band(int peaks) {
    std::vector<Vec2> points;
    for (int i = 0; i <= peaks * 2; ++i)
        points.push_back({10.0f * static_cast<float>(i), i % 2 == 0 ? 0.0f : 15.0f});
    for (int i = peaks * 2; i >= 0; --i)
        points.push_back({10.0f * static_cast<float>(i), i % 2 == 0 ? 10.0f : 25.0f});
    return points;
}

// Two turns of a band 12 wide winding outwards: nearly every inner corner is reflex.
std::vector<Vec2> spiral_band(int steps) {
    std::vector<Vec2> points;
    const auto at = [](float angle, float base) {
        return Vec2::from_angle(angle) * (base + 5.0f * angle);
    };
    for (int i = 0; i <= steps; ++i)
        points.push_back(at(4 * kPi * static_cast<float>(i) / static_cast<float>(steps), 20.0f));
    for (int i = steps; i >= 0; --i)
        points.push_back(at(4 * kPi * static_cast<float>(i) / static_cast<float>(steps), 8.0f));
    return points;
}

struct Shape {
    std::string name;
    std::vector<Vec2> points;
    // One per corner beyond the second; fewer where cutting an ear leaves a corner on a
    // straight line, which is then dropped (the comb's tooth roots).
    size_t most_triangles;
};

std::vector<Vec2> circle(int corners) {
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        points.push_back(
            Vec2::from_angle(2 * kPi * static_cast<float>(i) / static_cast<float>(corners)) *
            100.0f);
    }
    return points;
}

std::vector<Shape> simple_shapes() {
    const std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    return {
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}, 1},
        {"square", square, 2},
        {"square_other_way", {square.rbegin(), square.rend()}, 2},
        {"concave_l", {{0, 0}, {10, 0}, {10, 20}, {30, 20}, {30, 30}, {0, 30}}, 4},
        {"circle", circle(64), 62},
        {"five_point_star", star(5, 50, 20), 8},
        {"comb", comb(5), comb(5).size() - 2},
        {"zigzag_band", zigzag_band(6), zigzag_band(6).size() - 2},
        {"spiral_band", spiral_band(60), 120},
        {"far_from_origin", {{2000, 1300}, {2010, 1300}, {2010.5f, 1310}, {2000, 1305}}, 2},
        // Points on the edges add nothing, so they take no triangles.
        {"square_with_points_on_edges",
         {{0, 0}, {5, 0}, {10, 0}, {10, 3}, {10, 10}, {5, 10}, {0, 10}, {0, 5}},
         2},
        {"repeated_points_and_closing_point",
         {{0, 0}, {0, 0}, {10, 0}, {10, 20}, {10, 20}, {30, 20}, {30, 30}, {0, 30}, {0, 0}},
         4},
        // A zero-width spike sticking out of the top edge.
        {"spike", {{0, 0}, {5, 0}, {5, -10}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 2},
    };
}

class TriangulatorShapes : public ::testing::TestWithParam<bool> {
protected:
    PolygonTriangulator triangulator;
};

// Every shape, in its own winding and reversed: the triangles exactly tile the polygon.
TEST_P(TriangulatorShapes, TrianglesTileThePolygon) {
    const bool reversed = GetParam();
    for (Shape shape : simple_shapes()) {
        if (reversed)
            std::reverse(shape.points.begin(), shape.points.end());
        SCOPED_TRACE(shape.name);
        const std::vector<uint32_t> earlier{7, 8, 9};
        std::vector<uint32_t> indices = earlier;
        ASSERT_TRUE(triangulator.triangulate(shape.points, indices));
        ASSERT_TRUE(std::equal(earlier.begin(), earlier.end(), indices.begin()));
        ASSERT_EQ((indices.size() - earlier.size()) % 3, 0u);
        ASSERT_LE(indices.size() - earlier.size(), shape.most_triangles * 3);

        const double polygon_area = signed_area(shape.points);
        double summed = 0.0;
        for (size_t i = earlier.size(); i < indices.size(); i += 3) {
            ASSERT_LT(std::max({indices[i], indices[i + 1], indices[i + 2]}), shape.points.size());
            const Vec2 a = shape.points[indices[i]], b = shape.points[indices[i + 1]],
                       c = shape.points[indices[i + 2]];
            const double area = triangle_area(a, b, c);
            EXPECT_GT(std::abs(area), 1e-3) << "degenerate triangle " << i / 3;
            EXPECT_EQ(area > 0, polygon_area > 0) << "triangle " << i / 3 << " is turned over";
            EXPECT_TRUE(contains_point(shape.points, (a + b + c) / 3.0f)) << "triangle " << i / 3;
            summed += area;
        }
        EXPECT_NEAR(summed, polygon_area, std::abs(polygon_area) * 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(BothWindings, TriangulatorShapes, ::testing::Bool(),
                         [](const auto& test_case) {
                             return test_case.param ? "reversed" : "as_written";
                         });

// SDL's software renderer blends each triangle's whole bounding box, so the triangles of a long
// flame-like strip or a disc must stay local; a fan from one corner covers much of the shape's
// box again with nearly every triangle.
TEST(PolygonTriangulatorTest, TrianglesStayLocal) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        double most_boxes_per_area;  // summed triangle bounding boxes over the polygon's area
    };
    // 600 long and about 40 wide, with waving sides (concave here and there), along x and
    // down to the right.
    const auto wavy_strip = [](Vec2 along) {
        constexpr int kSide = 16;
        const Vec2 across = along.perpendicular().normalized() * 20.0f;
        std::vector<Vec2> points;
        for (int i = 0; i <= kSide; ++i) {
            const float t = static_cast<float>(i) / kSide;
            points.push_back(along * t + across * (1.0f + 0.4f * std::sin(9.0f * t)));
        }
        for (int i = kSide; i >= 0; --i) {
            const float t = static_cast<float>(i) / kSide;
            points.push_back(along * t - across * (1.0f + 0.4f * std::cos(7.0f * t)));
        }
        return points;
    };
    std::vector<Vec2> disc;
    for (int i = 0; i < 48; ++i)
        disc.push_back(Vec2::from_angle(2.0f * kPi * static_cast<float>(i) / 48.0f) * 100.0f);
    // A fan from one corner gives about 10, 31 and 11.
    const Case cases[] = {{"strip", wavy_strip({600, 0}), 7.0},
                          {"diagonal strip", wavy_strip({424, 424}), 25.0},
                          {"disc", disc, 3.0}};
    PolygonTriangulator triangulator;
    for (const Case& c : cases) {
        std::vector<uint32_t> indices;
        ASSERT_TRUE(triangulator.triangulate(c.points, indices)) << c.name;
        double boxes = 0.0;
        for (size_t i = 0; i < indices.size(); i += 3) {
            const Vec2 a = c.points[indices[i]], b = c.points[indices[i + 1]],
                       d = c.points[indices[i + 2]];
            boxes += (std::max({a.x, b.x, d.x}) - std::min({a.x, b.x, d.x})) *
                     (std::max({a.y, b.y, d.y}) - std::min({a.y, b.y, d.y}));
        }
        EXPECT_LE(boxes / std::abs(signed_area(c.points)), c.most_boxes_per_area) << c.name;
    }
}

TEST(PolygonTriangulatorTest, RefusesOutlinesWithoutArea) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<Vec2>> outlines{
        {},
        {{0, 0}, {5, 5}},
        {{0, 0}, {5, 5}, {10, 10}},
        {{3, 3}, {3, 3}, {3, 3}, {3, 3}},
        {{0, 0}, {10, 0}, {4, 0}, {8, 0}, {1, 0}},
        {{0, 0}, {10, 0}, {nan, 5}, {0, 10}},
    };
    PolygonTriangulator triangulator;
    for (size_t i = 0; i < outlines.size(); ++i) {
        std::vector<uint32_t> indices{1, 2, 3};
        EXPECT_FALSE(triangulator.triangulate(outlines[i], indices)) << "outline " << i;
        EXPECT_EQ(indices, (std::vector<uint32_t>{1, 2, 3})) << "outline " << i;
    }
}

// Outlines that cross themselves have no right answer; they must still come back with valid,
// non-degenerate triangles and no more of them than a simple outline would need.
void expect_sane_output(const std::vector<Vec2>& points, const std::vector<uint32_t>& indices) {
    ASSERT_EQ(indices.size() % 3, 0u);
    EXPECT_LE(indices.size() / 3, points.size() - 2);
    for (size_t i = 0; i < indices.size(); i += 3) {
        ASSERT_LT(std::max({indices[i], indices[i + 1], indices[i + 2]}), points.size());
        EXPECT_NE(triangle_area(points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]),
                  0.0);
    }
}

TEST(PolygonTriangulatorTest, SelfCrossingOutlinesStillComeOutAsTriangles) {
    std::vector<Vec2> pentagram;
    for (int i = 0; i < 5; ++i)
        pentagram.push_back(Vec2::from_angle(4 * kPi * static_cast<float>(i) / 5) * 50.0f);
    const std::vector<std::vector<Vec2>> outlines{
        {{0, 0}, {10, 10}, {10, 0}, {0, 10}},  // bow tie
        pentagram,
        {{0, 0}, {20, 0}, {20, 20}, {5, 20}, {5, -5}, {15, -5}, {15, 10}, {0, 10}},
    };
    PolygonTriangulator triangulator;
    for (const auto& outline : outlines) {
        std::vector<uint32_t> indices;
        EXPECT_TRUE(triangulator.triangulate(outline, indices));
        expect_sane_output(outline, indices);
    }
}

TEST(PolygonTriangulatorTest, TangledRandomOutlinesTerminateWithValidTriangles) {
    RandomSource random(20240611);
    PolygonTriangulator triangulator;
    std::vector<Vec2> points;
    std::vector<uint32_t> indices;
    for (int round = 0; round < 300; ++round) {
        points.clear();
        indices.clear();
        const auto count = random.integer(3, 40);
        for (int64_t i = 0; i < count; ++i) {
            // A coarse grid makes repeated and collinear points common.
            points.push_back({static_cast<float>(random.integer(0, 6)),
                              static_cast<float>(random.integer(0, 6))});
        }
        triangulator.triangulate(points, indices);
        SCOPED_TRACE(round);
        expect_sane_output(points, indices);
    }
}

}  // namespace
}  // namespace engine
