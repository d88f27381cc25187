#include "engine/render/fill_builder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

// The alpha drawn at a point, summed over every triangle holding it (so overlaps would show).
float alpha_at(const Mesh& mesh, Vec2 p) {
    float sum = 0.0f;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        const float area = (b.position - a.position).cross(c.position - a.position);
        if (area == 0.0f)
            continue;
        const float wa = (b.position - p).cross(c.position - p) / area;
        const float wb = (c.position - p).cross(a.position - p) / area;
        const float wc = 1.0f - wa - wb;
        if (wa > 1e-5f && wb > 1e-5f && wc > 1e-5f) {
            sum += wa * a.color.a + wb * b.color.a + wc * c.color.a;
        }
    }
    return sum;
}

// A U opening upwards, 60 wide, drawn clockwise on screen and then the other way round.
const std::vector<Vec2> kCup{{0, 0},  {20, 0}, {20, 40}, {40, 40},
                             {40, 0}, {60, 0}, {60, 60}, {0, 60}};

std::vector<Vec2> reversed(std::vector<Vec2> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

struct Probe {
    Vec2 at;
    float alpha;
};

class FillBuilderCoverage : public ::testing::TestWithParam<std::vector<Vec2>> {};

// With a feather of 2 the edge fades from full at 1 inside to none at 1 outside.
TEST_P(FillBuilderCoverage, SoftEdgeIsCentredOnTheOutline) {
    Mesh mesh;
    FillBuilder().build(GetParam(), Rgba::white(), mesh.vertices, mesh.indices, 2.0f);
    // Odd coordinates keep the probes off the edges triangles share.
    const Probe probes[] = {
        {{10.37f, 30.21f}, 1.0f},  // inside a leg
        {{30.41f, 50.13f}, 1.0f},  // the bottom bar
        {{30.41f, 20.53f}, 0.0f},  // inside the notch: outside the shape
        {{10.37f, 0.0f}, 0.5f},    // on the top edge
        {{20.0f, 20.53f}, 0.5f},   // on the notch's wall
        {{10.37f, -0.5f}, 0.25f}, {{10.37f, 0.5f}, 0.75f},
        {{10.37f, -1.5f}, 0.0f},  {{61.5f, 30.21f}, 0.0f},
    };
    for (const Probe& probe : probes) {
        EXPECT_NEAR(alpha_at(mesh, probe.at), probe.alpha, 1e-4f)
            << "at " << probe.at.x << ", " << probe.at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(BothWindings, FillBuilderCoverage,
                         ::testing::Values(kCup, reversed(kCup)));

TEST(FillBuilderTest, NoFeatherGivesThePlainTriangulation) {
    Mesh mesh;
    FillBuilder().build(kCup, Rgba::white(), mesh.vertices, mesh.indices, 0.0f);
    EXPECT_EQ(mesh.vertices.size(), kCup.size());
    EXPECT_EQ(mesh.indices.size(), 3 * (kCup.size() - 2));
    EXPECT_FLOAT_EQ(alpha_at(mesh, {10, 0.01f}), 1.0f);
}

TEST(FillBuilderTest, AppendsAfterWhatTheBuffersHold) {
    Mesh mesh;
    mesh.vertices.resize(5);
    mesh.indices.resize(3);
    // Repeated points and a closing copy of the first are one point each.
    const std::vector<Vec2> square{{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    FillBuilder().build(square, Rgba::white(), mesh.vertices, mesh.indices);
    EXPECT_EQ(mesh.vertices.size(), 5u + 8u);
    ASSERT_GT(mesh.indices.size(), 3u);
    EXPECT_GE(*std::min_element(mesh.indices.begin() + 3, mesh.indices.end()), 5u);
}

}  // namespace
}  // namespace engine
