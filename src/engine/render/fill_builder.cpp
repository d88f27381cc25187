/*
 * Turns an outline into indexed triangles appended to the caller's buffers. build() first copies
 * the usable points into ring_, which fixes the numbering for the later steps: triangles_ and
 * offsets_ both refer to positions in it. With a feather, each ring point becomes an inner and an
 * outer vertex; the cut triangles use the inner ones and a band of quads joins the two rings.
 */
#include "engine/render/fill_builder.hpp"

#include <cmath>

namespace engine {

namespace {

bool is_finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Shoelace sum whose sign gives the winding: the square (0,0), (1,0), (1,1), (0,1) yields +2, and
// the reverse order -2.
double twice_signed_area(std::span<const Vec2> ring) {
    double sum = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2 p = ring[i];
        const Vec2 q = ring[i + 1 == ring.size() ? 0 : i + 1];
        sum += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return sum;
}

}  // namespace

void FillBuilder::build(std::span<const Vec2> points, Rgba color, std::vector<Vertex>& vertices,
                        std::vector<uint32_t>& indices, float feather) {
    collect_ring(points);
    if (ring_.size() < 3)
        return;
    // The triangulator appends, so the last shape's triangles must go first.
    triangles_.clear();
    if (!triangulator_.triangulate(ring_, triangles_))
        return;

    // Taken before anything is pushed, since ring positions become absolute indices by adding it.
    const auto base = static_cast<uint32_t>(vertices.size());
    const auto count = static_cast<uint32_t>(ring_.size());
    // The negated test also sends a NaN feather down the hard-edged path.
    if (!(feather > 0.0f) || !std::isfinite(feather)) {
        for (const Vec2& p : ring_)
            vertices.push_back({p, color, {}});
        for (uint32_t i : triangles_)
            indices.push_back(base + i);
        return;
    }
    compute_offsets();
    const float half = feather * 0.5f;
    for (uint32_t i = 0; i < count; ++i)
        vertices.push_back({ring_[i] - offsets_[i] * half, color, {}});
    const Rgba clear = color.with_alpha(0.0f);
    for (uint32_t i = 0; i < count; ++i)
        vertices.push_back({ring_[i] + offsets_[i] * half, clear, {}});
    for (uint32_t i : triangles_)
        indices.push_back(base + i);
    // Two triangles per outline edge. With base 10 and four points, the last edge joins inner 13
    // and 10 to outer 17 and 14.
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t j = i + 1 == count ? 0 : i + 1;
        const uint32_t inner_i = base + i, inner_j = base + j;
        const uint32_t outer_i = base + count + i, outer_j = base + count + j;
        indices.insert(indices.end(), {inner_i, inner_j, outer_j, inner_i, outer_j, outer_i});
    }
}

void FillBuilder::collect_ring(std::span<const Vec2> points) {
    ring_.clear();
    for (const Vec2& p : points) {
        if (!is_finite(p))
            continue;
        if (ring_.empty() || ring_.back() != p)
            ring_.push_back(p);
    }
    // Drops an explicit closing point: A, B, C, A becomes A, B, C.
    while (ring_.size() > 1 && ring_.back() == ring_.front())
        ring_.pop_back();
}

// Each corner moves along the bisector of its two edge normals, stretched so both edges move
// by the same distance.
void FillBuilder::compute_offsets() {
    const float outward = twice_signed_area(ring_) > 0.0 ? 1.0f : -1.0f;
    const size_t count = ring_.size();
    offsets_.resize(count);
    const auto edge_normal = [&](size_t from) {
        const Vec2 d = (ring_[from + 1 == count ? 0 : from + 1] - ring_[from]).normalized();
        return Vec2{d.y, -d.x} * outward;
    };
    // The closing edge leads into point 0.
    Vec2 incoming = edge_normal(count - 1);
    for (size_t i = 0; i < count; ++i) {
        const Vec2 outgoing = edge_normal(i);
        const Vec2 sum = incoming + outgoing;
        const float sum_length = sum.length();
        // The outline doubles back here, so the normals cancel and there is no bisector to divide
        // out.
        if (sum_length < 1e-6f) {
            offsets_[i] = outgoing;
        } else {
            const Vec2 bisector = sum / sum_length;
            const float cosine = bisector.dot(outgoing);
            // A right angle has cosine 0.707 and stretch 1.414; at a cosine of 0.25 or less the
            // cap applies.
            const float stretch =
                cosine * kMaxCornerStretch > 1.0f ? 1.0f / cosine : kMaxCornerStretch;
            offsets_[i] = bisector * stretch;
        }
        incoming = outgoing;
    }
}

}  // namespace engine
