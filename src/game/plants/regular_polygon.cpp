/*
 * Places the corners evenly round a circle in a fixed array and fills them as one polygon.
 */
#include "game/plants/regular_polygon.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/render/canvas.hpp"

namespace game {

void RegularPolygon::fill(engine::Canvas& canvas, engine::Vec2 center, float radius, int corners,
                          engine::Rgba color) {
    // Keeps the division below away from zero and the writes inside the array: 0 becomes 3, 100
    // becomes 64.
    const int n = std::clamp(corners, 3, MAX_CORNERS);
    std::array<engine::Vec2, MAX_CORNERS> points;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
    for (int k = 0; k < n; ++k)
        points[static_cast<size_t>(k)] =
            center + engine::Vec2::from_angle(step * static_cast<float>(k)) * radius;
    canvas.fill_polygon(std::span(points.data(), static_cast<size_t>(n)), color);
}

}  // namespace game
