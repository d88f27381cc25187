#pragma once

#include <cmath>

#include "engine/math/vec2.hpp"

namespace engine {

// A 2D affine transform: p' = (a c; b d) p + (tx, ty).
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform identity() { return {}; }
    static Transform translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Scale, then rotate, then move: the order a child's local transform applies.
    static Transform from_parts(Vec2 position, float rotation, Vec2 scale) {
        const float cs = std::cos(rotation), sn = std::sin(rotation);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this * o) applies o first, then this.
    Transform operator*(const Transform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    Transform inverse() const {
        const float det = a * d - b * c;
        if (det == 0.0f)
            return {};
        const float inv = 1.0f / det;
        const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    float rotation() const { return std::atan2(b, a); }
    Vec2 scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
    Vec2 origin() const { return {tx, ty}; }
};

}  // namespace engine
