/*
 * Prints three math types for GoogleTest; the functions sit in the types' own namespace so that
 * argument-dependent lookup finds them and a failed comparison shows readable numbers, not raw
 * bytes.
 */
#pragma once

#include <ostream>

#include "engine/math/rect.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

// Readable values in test failure messages.
namespace engine {

inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}

inline void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "rect(" << r.position.x << ", " << r.position.y << ", " << r.size.x << ", " << r.size.y
        << ")";
}

}  // namespace engine
