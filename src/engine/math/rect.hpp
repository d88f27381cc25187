/*
 * Stores a rectangle as corner and size and derives edges, centre and overlap tests from them on
 * each call. The tests and merged() take left and top for the lesser edges, so they count on a
 * size that is not negative.
 */
#pragma once

#include <algorithm>

#include "engine/math/vec2.hpp"

namespace engine {

// An axis-aligned rectangle: top-left corner and size.
struct Rect {
    Vec2 position;
    Vec2 size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 position_, Vec2 size_) : position(position_), size(size_) {}
    constexpr Rect(float x, float y, float w, float h) : position(x, y), size(w, h) {}

    constexpr float left() const { return position.x; }
    constexpr float top() const { return position.y; }
    constexpr float right() const { return position.x + size.x; }
    constexpr float bottom() const { return position.y + size.y; }
    constexpr Vec2 end() const { return position + size; }
    constexpr Vec2 center() const { return position + size * 0.5f; }
    constexpr bool operator==(const Rect&) const = default;

    // The right and bottom edges are left out, so a point on the border between two adjoining
    // rectangles belongs to just one of them.
    constexpr bool contains(Vec2 p) const {
        return p.x >= left() && p.x < right() && p.y >= top() && p.y < bottom();
    }
    // Touching edges count as meeting, as a hit box brushing a reach box should.
    constexpr bool intersects(const Rect& o) const {
        return left() <= o.right() && o.left() <= right() && top() <= o.bottom() &&
               o.top() <= bottom();
    }
    // The corner moves by `by` and the size by twice that, which keeps the centre: {10, 10, 20,
    // 20} grown by 5 is {5, 5, 30, 30}.
    constexpr Rect grown(float by) const {
        return {position - Vec2{by, by}, size + Vec2{2 * by, 2 * by}};
    }
    constexpr Rect merged(const Rect& o) const {
        const Vec2 lo{std::min(left(), o.left()), std::min(top(), o.top())};
        const Vec2 hi{std::max(right(), o.right()), std::max(bottom(), o.bottom())};
        return {lo, hi - lo};
    }
};

}  // namespace engine
