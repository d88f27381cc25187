/*
 * Evaluates a chain of cubic Bézier segments and flattens it into a polyline. Both sample and
 * baked_points build a segment's four control points from two neighbouring points and their
 * handles. The polyline and its length are computed on first request and kept in mutable members.
 * Methods that change the points of an existing curve must call forget_baked, or later calls would
 * return the old shape.
 */
#include "engine/data/route_curve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The weights add up to 1 and leave only c[0] at t = 0 and only c[3] at t = 1, so neighbouring
// segments meet without a gap.
Vec2 bezier(const Vec2 (&c)[4], float t) {
    const float u = 1.0f - t;
    return c[0] * (u * u * u) + c[1] * (3.0f * u * u * t) + c[2] * (3.0f * u * t * t) +
           c[3] * (t * t * t);
}

float distance_to_segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length_squared = ab.length_squared();
    // Clamping keeps the nearest point between a and b instead of on the endless line. When a
    // equals b there is nothing to divide by, and the distance to a is used.
    const float t =
        length_squared > 0.0f ? std::clamp((p - a).dot(ab) / length_squared, 0.0f, 1.0f) : 0.0f;
    return p.distance_to(a + ab * t);
}

// The curve stays inside the hull of its control points, so it strays from its chord by no
// more than the inner control points do.
float spread(const Vec2 (&c)[4]) {
    return std::max(distance_to_segment(c[1], c[0], c[3]), distance_to_segment(c[2], c[0], c[3]));
}

// Halves the segment until each piece is flat enough, then adds the piece's end point.
void bake_segment(const Vec2 (&c)[4], float tolerance, int depth, std::vector<Vec2>& out) {
    // Written so that NaN counts as flat: broken numbers must not split without end.
    if (depth >= RouteCurve::MAX_SUBDIVISION_DEPTH || !(spread(c) > tolerance)) {
        // Only the end point is added, since the start is already in the list as the end of the
        // piece before or as the first point.
        out.push_back(c[3]);
        return;
    }
    // Repeated midpoints split the curve at t = 0.5 into two cubics with the same shape. For x
    // values 0, 8, 8, 0 they give 4, 8, 4, then 6, 6, and the middle is 6.
    const Vec2 ab = Vec2::lerp(c[0], c[1], 0.5f);
    const Vec2 bc = Vec2::lerp(c[1], c[2], 0.5f);
    const Vec2 cd = Vec2::lerp(c[2], c[3], 0.5f);
    const Vec2 abc = Vec2::lerp(ab, bc, 0.5f);
    const Vec2 bcd = Vec2::lerp(bc, cd, 0.5f);
    const Vec2 middle = Vec2::lerp(abc, bcd, 0.5f);
    const Vec2 first[4] = {c[0], ab, abc, middle};
    const Vec2 second[4] = {middle, bcd, cd, c[3]};
    // The first half must be baked before the second, as pieces are appended in order along the
    // curve.
    bake_segment(first, tolerance, depth + 1, out);
    bake_segment(second, tolerance, depth + 1, out);
}

}  // namespace

void RouteCurve::add_point(Vec2 position, Vec2 in, Vec2 out) {
    points_.push_back({position, in, out});
    forget_baked();
}

void RouteCurve::set_point(size_t index, const Point& point) {
    if (index >= points_.size())
        return;
    points_[index] = point;
    forget_baked();
}

void RouteCurve::clear() {
    points_.clear();
    forget_baked();
}

void RouteCurve::forget_baked() {
    baked_.clear();
    // Accepted tolerances are at least MIN_TOLERANCE and lengths are not negative, so -1 marks
    // both as not computed.
    baked_tolerance_ = -1.0f;
    length_ = -1.0f;
}

Vec2 RouteCurve::sample(float t) const {
    if (points_.empty())
        return {};
    if (points_.size() == 1)
        return points_.front().position;
    const float last = static_cast<float>(points_.size() - 1);
    // NaN is replaced first because clamp would let it through to the integer cast.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, last);
    // The last point has no segment of its own: with three points, t = 2 uses segment 1 at
    // fraction 1.
    const size_t segment = std::min(static_cast<size_t>(t), points_.size() - 2);
    const Point& from = points_[segment];
    const Point& to = points_[segment + 1];
    const Vec2 control[4] = {from.position, from.position + from.out, to.position + to.in,
                             to.position};
    return bezier(control, t - static_cast<float>(segment));
}

const std::vector<Vec2>& RouteCurve::baked_points(float tolerance) const {
    // NaN must go before the comparison, as it equals nothing and would cause a new bake on each
    // call.
    tolerance = std::isnan(tolerance) ? DEFAULT_TOLERANCE : std::max(tolerance, MIN_TOLERANCE);
    if (tolerance == baked_tolerance_)
        return baked_;
    // The vector is reused, so a reference returned earlier shows the new points after this.
    baked_.clear();
    baked_tolerance_ = tolerance;
    if (points_.empty())
        return baked_;
    baked_.push_back(points_.front().position);
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const Point& from = points_[i];
        const Point& to = points_[i + 1];
        const Vec2 control[4] = {from.position, from.position + from.out, to.position + to.in,
                                 to.position};
        bake_segment(control, tolerance, 0, baked_);
    }
    return baked_;
}

float RouteCurve::length() const {
    if (length_ >= 0.0f)
        return length_;
    // This replaces a polyline kept for another tolerance. The stored length outlives such
    // changes, as it depends on the points alone.
    const std::vector<Vec2>& line = baked_points(DEFAULT_TOLERANCE);
    float total = 0.0f;
    for (size_t i = 1; i < line.size(); ++i)
        total += line[i - 1].distance_to(line[i]);
    length_ = total;
    return total;
}

RouteCurve RouteCurve::transformed(const Transform& transform) const {
    RouteCurve result;
    result.points_.reserve(points_.size());
    for (const Point& p : points_) {
        result.points_.push_back({transform.apply(p.position), transform.apply_vector(p.in),
                                  transform.apply_vector(p.out)});
    }
    return result;
}

}  // namespace engine
