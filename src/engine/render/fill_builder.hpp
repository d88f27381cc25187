#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/polygon_triangulator.hpp"
#include "engine/render/vertex.hpp"

namespace engine {

// Turns a simple polygon, concave too, into triangles with an anti-aliased edge: the inside is
// cut by ear clipping and pulled in by half a feather, and a ring fading to transparent reaches
// half a feather beyond the outline, so the soft edge is centred on the true outline.
// Keeps its work buffers between calls, so a warm builder does not allocate.
class FillBuilder {
public:
    // The longest corner offset, as a multiple of half the feather: sharp tips get blunted
    // rather than spiking out.
    static constexpr float kMaxCornerStretch = 4.0f;

    // Appends the fill's vertices and triangles; indices are absolute into `vertices`.
    // `feather` is the soft edge's width in the points' units (one output pixel); 0 gives hard
    // edges. Repeated and non-finite points are skipped; an outline without area draws nothing.
    void build(std::span<const Vec2> points, Rgba color, std::vector<Vertex>& vertices,
               std::vector<uint32_t>& indices, float feather = 1.0f);

private:
    void collect_ring(std::span<const Vec2> points);
    void compute_offsets();

    std::vector<Vec2> ring_;
    std::vector<Vec2> offsets_;  // outward, one per ring point, for half a feather of 1
    std::vector<uint32_t> triangles_;
    PolygonTriangulator triangulator_;
};

}  // namespace engine
