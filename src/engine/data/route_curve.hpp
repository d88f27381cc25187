#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/transform.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

// A path through points, each with an in-handle and an out-handle given as offsets from the
// point: between points i and i+1 runs the cubic Bézier segment with the control points
// position[i] + out[i] and position[i+1] + in[i+1]. Zero handles make straight lines.
class RouteCurve {
public:
    struct Point {
        Vec2 position;
        Vec2 in;
        Vec2 out;
        bool operator==(const Point&) const = default;
    };

    // How far, in pixels, a baked polyline may stray from the curve unless asked otherwise.
    static constexpr float DEFAULT_TOLERANCE = 0.25f;
    // Finer tolerances are raised to this; the subdivision depth caps the rest.
    static constexpr float MIN_TOLERANCE = 0.01f;
    static constexpr int MAX_SUBDIVISION_DEPTH = 10;

    void add_point(Vec2 position, Vec2 in = {}, Vec2 out = {});
    // Replaces point i; an index past the end is ignored.
    void set_point(size_t index, const Point& point);
    void clear();

    size_t point_count() const { return points_.size(); }
    const std::vector<Point>& points() const { return points_; }
    const Point& point(size_t index) const { return points_.at(index); }

    // The curve at t from 0 (the first point) to point_count() - 1 (the last): the whole
    // part picks the segment, the fraction runs along it. Whole t lands exactly on a point;
    // t outside the range is clamped. No points give (0, 0).
    Vec2 sample(float t) const;
    // The curve as a polyline that starts and ends exactly on the points and strays at most
    // `tolerance` pixels from it. Kept until the curve changes or another tolerance is asked.
    const std::vector<Vec2>& baked_points(float tolerance = DEFAULT_TOLERANCE) const;
    // Length of the polyline at the default tolerance.
    float length() const;

    // Positions moved by the transform, handles turned and scaled by it (not moved).
    RouteCurve transformed(const Transform& transform) const;

    friend bool operator==(const RouteCurve& a, const RouteCurve& b) {
        return a.points_ == b.points_;
    }

private:
    void forget_baked();

    std::vector<Point> points_;
    mutable std::vector<Vec2> baked_;
    mutable float baked_tolerance_ = -1.0f;
    mutable float length_ = -1.0f;
};

}  // namespace engine
