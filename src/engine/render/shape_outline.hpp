#pragma once

#include <vector>

#include "engine/math/rect.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

// Outlines of round shapes as point lists, for filling and for drawing lines. Each helper
// appends to `out`, so a caller that keeps its vector does not allocate once it is big enough.
// Angles are in radians from +x; with y pointing down, a positive sweep turns clockwise on
// screen. A sweep is at most one full turn either way.
class ShapeOutline {
public:
    // `segments` points around the circle (at least 3), the first at angle 0; not closed by
    // a repeated point.
    static void circle(Vec2 center, float radius, int segments, std::vector<Vec2>& out);
    // `segments` + 1 points from `start_angle` to `end_angle`, both ends included.
    static void arc(Vec2 center, float radius, float start_angle, float end_angle, int segments,
                    std::vector<Vec2>& out);
    // The centre, then the arc: a closed slice.
    static void pie(Vec2 center, float radius, float start_angle, float end_angle, int segments,
                    std::vector<Vec2>& out);
    // Clockwise on screen from the top-left corner's curve, without repeated points; the radius
    // is limited to half the shorter side.
    static void rounded_rect(const Rect& rect, float radius, int segments_per_corner,
                             std::vector<Vec2>& out);
    // Enough segments for a curve of this radius in output pixels and this sweep to look round:
    // about one per 4 px of length, from 8 to 256 for a full circle and in proportion for less.
    static int segments_for(float radius_in_pixels, float sweep);
};

}  // namespace engine
