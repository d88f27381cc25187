#pragma once

#include <span>

#include "engine/math/vec2.hpp"

namespace geometry_test {

using engine::Vec2;

// The shoelace area, positive for an outline that turns clockwise on screen.
inline double signed_area(std::span<const Vec2> points) {
    double twice = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 p = points[i];
        const Vec2 q = points[(i + 1) % points.size()];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return twice * 0.5;
}

inline double triangle_area(Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 points[3] = {a, b, c};
    return signed_area(points);
}

// Even-odd rule: a ray to +x crosses the outline an odd number of times.
inline bool contains_point(std::span<const Vec2> polygon, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace geometry_test
