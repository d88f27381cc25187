#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/vertex.hpp"

namespace engine {

// Turns a polyline into triangles for an anti-aliased line of any width: a solid core with a
// soft edge on each side that fades to transparent. Corners are mitred up to the miter limit
// and bevelled beyond it; open ends are cut square at the end points. Lines thinner than the
// soft edge are drawn fainter instead, so they keep the coverage of their true width.
// Keeps its work buffer between calls, so a warm builder does not allocate.
class StrokeBuilder {
public:
    // The longest mitre point, as a multiple of half the drawn width.
    static constexpr float kDefaultMiterLimit = 4.0f;

    explicit StrokeBuilder(float miter_limit = kDefaultMiterLimit);

    // Appends the line's vertices and triangles. Indices are absolute into `vertices`: they
    // already count the vertices it held before the call. `feather` is the width of the soft
    // edge in the points' own units (one output pixel divided by the scale they are drawn at);
    // 0 gives hard edges. Repeated and non-finite points are skipped; fewer than two distinct
    // points or a width that is not positive draw nothing.
    void build(std::span<const Vec2> points, float width, Rgba color, bool closed,
               std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, float feather = 1.0f);

    float miter_limit() const { return miter_limit_; }

private:
    // One line of vertices across the stroke, from its positive to its negative side.
    struct Band {
        float offset;
        float alpha;
    };
    // Where a corner's cross-sections start: one shared for a mitre, two for a bevel.
    struct Join {
        uint32_t incoming;
        uint32_t outgoing;
    };

    void collect_path(std::span<const Vec2> points, bool closed);
    void choose_bands(float width, float feather, float alpha);
    void build_open();
    void build_closed();
    Vec2 segment(size_t from) const;
    float end_inset(float segment_length) const;
    uint32_t add_start(Vec2 at, Vec2 direction, float segment_length);
    void add_finish(uint32_t previous, Vec2 at, Vec2 direction, float segment_length);
    Join add_join(Vec2 at, Vec2 incoming, Vec2 outgoing);
    void fill_bevel(Vec2 at, const Join& join, bool negative_side);
    uint32_t add_section(Vec2 at, Vec2 across, float scale, float alpha_factor);
    uint32_t add_vertex(Vec2 at, float alpha);
    void connect(uint32_t from, uint32_t to);
    void add_triangle(uint32_t a, uint32_t b, uint32_t c);

    float miter_limit_;
    std::vector<Vec2> path_;
    std::array<Band, 4> bands_{};
    uint32_t band_count_ = 0;
    float feather_ = 0.0f;
    Rgba color_;
    std::vector<Vertex>* vertices_ = nullptr;
    std::vector<uint32_t>* indices_ = nullptr;
};

}  // namespace engine
