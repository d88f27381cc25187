/*
 * Samples circles, arcs, slices and rounded rectangles into points appended to the caller's
 * vector, which is not cleared first. Angles are stepped evenly from a segment count that the
 * caller passes in; segments_for() derives a suitable one from the size on screen. No outline
 * repeats its first point to close itself, so whoever fills or strokes it has to join the ends.
 */
#include "engine/render/shape_outline.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
constexpr float kPixelsPerSegment = 4.0f;
constexpr float kMinFullCircleSegments = 8.0f;
constexpr float kMaxFullCircleSegments = 256.0f;

// Keeps the direction of the sweep while limiting its size: 0 to 3 pi becomes 2 pi, and 0 to -3 pi
// becomes -2 pi.
float limited_sweep(float start_angle, float end_angle) {
    return std::clamp(end_angle - start_angle, -kFullTurn, kFullTurn);
}

Vec2 on_circle(Vec2 center, float radius, float angle) {
    return center + Vec2::from_angle(angle) * radius;
}

}  // namespace

void ShapeOutline::circle(Vec2 center, float radius, int segments, std::vector<Vec2>& out) {
    const int count = std::max(segments, 3);
    const float step = kFullTurn / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
        out.push_back(on_circle(center, radius, step * static_cast<float>(i)));
}

void ShapeOutline::arc(Vec2 center, float radius, float start_angle, float end_angle, int segments,
                       std::vector<Vec2>& out) {
    const int count = std::max(segments, 1);
    const float sweep = limited_sweep(start_angle, end_angle);
    const float step = sweep / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        out.push_back(on_circle(center, radius, start_angle + step * static_cast<float>(i)));
    }
    // Placed from the whole sweep, not from count steps, so rounding in the step cannot shift the
    // end.
    out.push_back(on_circle(center, radius, start_angle + sweep));
}

void ShapeOutline::pie(Vec2 center, float radius, float start_angle, float end_angle, int segments,
                       std::vector<Vec2>& out) {
    // Goes in ahead of the arc, so the slice's straight sides are the edge to the first arc point
    // and the closing edge from the last.
    out.push_back(center);
    arc(center, radius, start_angle, end_angle, segments, out);
}

void ShapeOutline::rounded_rect(const Rect& rect, float radius, int segments_per_corner,
                                std::vector<Vec2>& out) {
    // A negative size counts as zero here, because std::clamp needs its upper bound not to be
    // below its lower one.
    const float shorter_side = std::max(0.0f, std::min(rect.size.x, rect.size.y));
    const float r = std::clamp(radius, 0.0f, shorter_side * 0.5f);
    // Without a radius each corner shrinks to a single point, the i == count case of the loop
    // below.
    const int count = r > 0.0f ? std::max(segments_per_corner, 1) : 0;
    const float step = count > 0 ? kFullTurn / 4.0f / static_cast<float>(count) : 0.0f;
    // Clockwise from the top left: each corner's centre, the way its curve starts, and the
    // length of the straight edge leading into it.
    const struct {
        Vec2 center;
        Vec2 start;
        float edge_before;
    } corners[4] = {
        {{rect.left() + r, rect.top() + r}, {-1, 0}, rect.size.y - 2.0f * r},
        {{rect.right() - r, rect.top() + r}, {0, -1}, rect.size.x - 2.0f * r},
        {{rect.right() - r, rect.bottom() - r}, {1, 0}, rect.size.y - 2.0f * r},
        {{rect.left() + r, rect.bottom() - r}, {0, 1}, rect.size.x - 2.0f * r},
    };
    // A 100 x 40 rectangle with radius 30 gets r = 20, so its left and right edges have no length.
    // At 4 segments per corner the corners add 4, 5, 4 and 5 points.
    for (const auto& corner : corners) {
        // Without an edge between them, this corner starts where the last one ended.
        for (int i = corner.edge_before == 0.0f ? 1 : 0; i <= count; ++i) {
            // The end is a quarter turn exactly, so it meets the next edge square.
            const Vec2 way = i == count ? corner.start.perpendicular()
                                        : corner.start.rotated(step * static_cast<float>(i));
            out.push_back(corner.center + way * r);
        }
    }
}

int ShapeOutline::segments_for(float radius_in_pixels, float sweep) {
    const float sweep_size = std::fabs(limited_sweep(0.0f, sweep));
    // Catches a zero sweep and a NaN one.
    if (!(sweep_size > 0.0f))
        return 1;
    const float turns = sweep_size / kFullTurn;
    const float wanted = sweep_size * radius_in_pixels / kPixelsPerSegment;
    // Both limits shrink with the sweep. A quarter turn allows 2 to 64 segments: radius 100 wants
    // 39.3 and gets 40, radius 2 wants 0.8 and gets 2.
    const float low = std::max(1.0f, std::ceil(kMinFullCircleSegments * turns));
    const float high = std::ceil(kMaxFullCircleSegments * turns);
    // Written so that a NaN or negative radius lands on the low end.
    const float chosen = wanted > low ? std::min(wanted, high) : low;
    return static_cast<int>(std::ceil(chosen));
}

}  // namespace engine
