/*
 * Times two steps that turn shapes into triangles: filling a concave polygon and widening a
 * polyline into a stroke. Each benchmark makes its input points once, before the timed loop, and
 * keeps one builder and its output vectors across iterations. The vectors are emptied every round,
 * so the counters read after the loop describe one result, not a sum.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/polygon_triangulator.hpp"
#include "engine/render/stroke_builder.hpp"

namespace {

using engine::Vec2;

// Even points lie at radius 300 and odd ones at 120, so 64 points give 32 tips with a notch
// between neighbours. The count must be even: with an odd one the last and first points would both
// be tips.
std::vector<Vec2> concave_star(int points) {
    std::vector<Vec2> star;
    for (int i = 0; i < points; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        star.push_back(Vec2::from_angle(angle) * (i % 2 == 0 ? 300.0f : 120.0f));
    }
    return star;
}

// A wavy line such as a vine or a route preview.
std::vector<Vec2> wavy_polyline(int points) {
    std::vector<Vec2> line;
    for (int i = 0; i < points; ++i) {
        const float x = 12.0f * static_cast<float>(i);
        line.push_back({x, 200.0f + 60.0f * std::sin(x * 0.03f)});
    }
    return line;
}

void BM_TriangulateConcaveStar64(benchmark::State& state) {
    const std::vector<Vec2> star = concave_star(64);
    engine::PolygonTriangulator triangulator;
    std::vector<uint32_t> indices;
    for (auto _ : state) {
        // Clearing keeps the capacity, so later rounds need not grow this vector again.
        indices.clear();
        benchmark::DoNotOptimize(triangulator.triangulate(star, indices));
        benchmark::DoNotOptimize(indices.data());
    }
    state.counters["triangles"] = static_cast<double>(indices.size() / 3);
}
BENCHMARK(BM_TriangulateConcaveStar64);

void BM_StrokePolyline100Width6(benchmark::State& state) {
    const std::vector<Vec2> line = wavy_polyline(100);
    engine::StrokeBuilder builder;
    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> indices;
    for (auto _ : state) {
        vertices.clear();
        indices.clear();
        builder.build(line, 6.0f, engine::Rgba::hex(0x5fb548), false, vertices, indices);
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.counters["vertices"] = static_cast<double>(vertices.size());
    state.counters["triangles"] = static_cast<double>(indices.size() / 3);
}
BENCHMARK(BM_StrokePolyline100Width6);

}  // namespace

BENCHMARK_MAIN();
