#pragma once

#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

// One corner of a drawn triangle: where it is, its colour, and where it samples a picture.
struct Vertex {
    Vec2 position;
    Rgba color;
    Vec2 uv;
};

}  // namespace engine
