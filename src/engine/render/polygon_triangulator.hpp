#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/vec2.hpp"

namespace engine {

// Cuts a simple polygon, convex or concave, of either winding, into triangles by ear
// clipping. Repeated and collinear points are dropped; a self-crossing outline still comes out
// as triangles (the part no ear can be cut from is cut as a strip). Keeps its work buffers between
// calls, so a warm triangulator does not allocate.
class PolygonTriangulator {
public:
    // Appends three indices into `points` per triangle, in the outline's winding. Returns false,
    // appending nothing, when fewer than three points are given, a point is not finite, or the
    // outline encloses no area.
    bool triangulate(std::span<const Vec2> points, std::vector<uint32_t>& indices_out);

private:
    void link_ring(uint32_t count);
    void unlink(uint32_t v);
    bool drop_flat_vertices();
    void choose_orientation();
    void classify_vertices();
    void refresh(uint32_t v);
    bool is_flat(uint32_t v) const;
    bool is_reflex(uint32_t v) const;
    bool is_ear(uint32_t v) const;
    void clip_ears(std::vector<uint32_t>& out);
    void strip_remaining(std::vector<uint32_t>& out) const;
    void emit(uint32_t a, uint32_t b, uint32_t c, std::vector<uint32_t>& out) const;

    std::span<const Vec2> points_;
    std::vector<uint32_t> next_;
    std::vector<uint32_t> prev_;
    std::vector<uint8_t> reflex_;
    uint32_t start_ = 0;
    uint32_t remaining_ = 0;
    uint32_t reflex_count_ = 0;
    double orientation_ = 1.0;
};

}  // namespace engine
