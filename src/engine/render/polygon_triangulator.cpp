#include "engine/render/polygon_triangulator.hpp"

#include <cmath>

namespace engine {

namespace {

// Predicates run in double: differences and products of floats are then almost exact, so
// collinear points read as collinear even far from the origin.
struct Point {
    double x;
    double y;
};

Point to_point(Vec2 v) {
    return {v.x, v.y};
}

double cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double distance_squared(Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// A corner turning by less than this sine is taken as straight.
constexpr double kFlatSine = 1e-7;

// True when a, b, c lie (nearly) on one line, or two of them coincide.
bool collinear(Point a, Point b, Point c) {
    const double turn = cross(a, b, c);
    return turn * turn <= kFlatSine * kFlatSine * distance_squared(a, b) * distance_squared(b, c);
}

bool same_place(Point a, Point b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

bool PolygonTriangulator::triangulate(std::span<const Vec2> points,
                                      std::vector<uint32_t>& indices_out) {
    if (points.size() < 3)
        return false;
    for (const Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    points_ = points;
    link_ring(static_cast<uint32_t>(points.size()));
    if (!drop_flat_vertices())
        return false;
    choose_orientation();
    classify_vertices();
    const size_t before = indices_out.size();
    clip_ears(indices_out);
    return indices_out.size() > before;
}

void PolygonTriangulator::link_ring(uint32_t count) {
    next_.resize(count);
    prev_.resize(count);
    reflex_.assign(count, 0);
    for (uint32_t i = 0; i < count; ++i) {
        next_[i] = i + 1 == count ? 0 : i + 1;
        prev_[i] = i == 0 ? count - 1 : i - 1;
    }
    start_ = 0;
    remaining_ = count;
    reflex_count_ = 0;
}

void PolygonTriangulator::unlink(uint32_t v) {
    next_[prev_[v]] = next_[v];
    prev_[next_[v]] = prev_[v];
    if (start_ == v)
        start_ = next_[v];
    if (reflex_[v])
        --reflex_count_;
    --remaining_;
}

// Repeated points, straight-through points and zero-width spikes add no area; removing one
// can make its neighbour flat, so this walks until a whole lap removes nothing.
bool PolygonTriangulator::drop_flat_vertices() {
    uint32_t v = start_;
    uint32_t unchanged = 0;
    while (remaining_ >= 3 && unchanged < remaining_) {
        if (is_flat(v)) {
            const uint32_t before = prev_[v];
            unlink(v);
            v = before;
            unchanged = 0;
        } else {
            v = next_[v];
            ++unchanged;
        }
    }
    return remaining_ >= 3;
}

void PolygonTriangulator::choose_orientation() {
    double twice_area = 0.0;
    uint32_t leftmost = start_;
    uint32_t v = start_;
    do {
        const Point p = to_point(points_[v]);
        const Point q = to_point(points_[next_[v]]);
        twice_area += p.x * q.y - q.x * p.y;
        const Point best = to_point(points_[leftmost]);
        if (p.x < best.x || (p.x == best.x && p.y < best.y))
            leftmost = v;
        v = next_[v];
    } while (v != start_);
    // A figure eight can cancel its own area; its leftmost corner still turns the outer way.
    if (twice_area == 0.0) {
        twice_area = cross(to_point(points_[prev_[leftmost]]), to_point(points_[leftmost]),
                           to_point(points_[next_[leftmost]]));
    }
    orientation_ = twice_area < 0.0 ? -1.0 : 1.0;
}

void PolygonTriangulator::classify_vertices() {
    uint32_t v = start_;
    do {
        refresh(v);
        v = next_[v];
    } while (v != start_);
}

void PolygonTriangulator::refresh(uint32_t v) {
    const bool reflex = is_reflex(v);
    if (reflex == static_cast<bool>(reflex_[v]))
        return;
    reflex_[v] = reflex ? 1 : 0;
    if (reflex) {
        ++reflex_count_;
    } else {
        --reflex_count_;
    }
}

bool PolygonTriangulator::is_flat(uint32_t v) const {
    return collinear(to_point(points_[prev_[v]]), to_point(points_[v]),
                     to_point(points_[next_[v]]));
}

bool PolygonTriangulator::is_reflex(uint32_t v) const {
    const double turn =
        cross(to_point(points_[prev_[v]]), to_point(points_[v]), to_point(points_[next_[v]]));
    return turn * orientation_ <= 0.0;
}

// An ear holds no reflex corner inside or on its edges; corners that merely share a place
// with one of its own (an outline touching itself) do not block it.
bool PolygonTriangulator::is_ear(uint32_t v) const {
    const uint32_t ia = prev_[v], ic = next_[v];
    const Point a = to_point(points_[ia]), b = to_point(points_[v]), c = to_point(points_[ic]);
    for (uint32_t i = next_[ic]; i != ia; i = next_[i]) {
        if (!reflex_[i])
            continue;
        const Point p = to_point(points_[i]);
        if (same_place(p, a) || same_place(p, b) || same_place(p, c))
            continue;
        if (cross(a, b, p) * orientation_ >= 0.0 && cross(b, c, p) * orientation_ >= 0.0 &&
            cross(c, a, p) * orientation_ >= 0.0) {
            return false;
        }
    }
    return true;
}

void PolygonTriangulator::clip_ears(std::vector<uint32_t>& out) {
    uint32_t v = start_;
    uint32_t stalled = 0;
    while (remaining_ > 3) {
        if (reflex_count_ == 0)
            break;  // what is left is convex
        if (is_flat(v)) {
            const uint32_t before = prev_[v];
            unlink(v);
            refresh(before);
            refresh(next_[before]);
            v = before;
            stalled = 0;
        } else if (!reflex_[v] && is_ear(v)) {
            const uint32_t before = prev_[v], after = next_[v];
            emit(before, v, after, out);
            unlink(v);
            refresh(before);
            refresh(after);
            // Going on past the next corner keeps the cuts from fanning around one corner.
            v = next_[after];
            stalled = 0;
        } else {
            v = next_[v];
            // A full lap without an ear only happens on a self-crossing outline.
            if (++stalled >= remaining_)
                break;
        }
    }
    strip_remaining(out);
}

// Zig-zag between the two sides, so every triangle stays local: a fan from one corner would
// stretch slivers across the whole shape, and SDL's software renderer blends each triangle's
// whole bounding box. Triangles list their corners in ring order: the outline's winding.
void PolygonTriangulator::strip_remaining(std::vector<uint32_t>& out) const {
    uint32_t low = next_[start_];
    uint32_t high = prev_[start_];
    emit(start_, low, high, out);
    bool advance_low = true;
    while (next_[low] != high) {
        if (advance_low) {
            emit(low, next_[low], high, out);
            low = next_[low];
        } else {
            emit(low, prev_[high], high, out);
            high = prev_[high];
        }
        advance_low = !advance_low;
    }
}

void PolygonTriangulator::emit(uint32_t a, uint32_t b, uint32_t c,
                               std::vector<uint32_t>& out) const {
    if (collinear(to_point(points_[a]), to_point(points_[b]), to_point(points_[c])))
        return;
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

}  // namespace engine
