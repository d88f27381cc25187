#pragma once

#include "engine/math/vec2.hpp"

namespace engine {
class Element;
}

namespace game {

// Puts the pictures of one drop on the coin layer: `count` of them in a row centred on the
// drop point, `stride` pixels apart.
class DropRow {
public:
    static void place_coins(engine::Element& coin_layer, engine::Vec2 at_global, int count,
                            float stride);
    static void place_diamonds(engine::Element& coin_layer, engine::Vec2 at_global, int count,
                               float stride);
    // Horizontal offset of picture i of a row of `count`: (i - (count - 1) / 2) x stride.
    static float offset(int index, int count, float stride);
};

}  // namespace game
