#pragma once

#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace engine {
class Canvas;
}

namespace game {

// The round pictures of the attacks (bullets, blobs, flashes, patches) are regular polygons
// with corner k at angle 2πk/n, drawn without touching the heap.
class RegularPolygon {
public:
    static constexpr int MAX_CORNERS = 64;

    // `corners` is kept between 3 and MAX_CORNERS.
    static void fill(engine::Canvas& canvas, engine::Vec2 center, float radius, int corners,
                     engine::Rgba color);
};

}  // namespace game
