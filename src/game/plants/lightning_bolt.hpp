#pragma once

#include <array>

#include "engine/core/element.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace engine {
class RandomSource;
}

namespace game {

// A zig-zag stroke of lightning between two map points: five straight pieces with four
// randomly bent joints. It flickers (dim, bright, out) over its lifetime, then leaves.
class LightningBolt : public engine::Element {
public:
    static constexpr int SEGMENTS = 5;
    // Largest sideways offset of a bend, as a fraction of the bolt's length.
    static constexpr float DRIFT = 0.15f;
    // Closer ends than this draw no bolt.
    static constexpr float MIN_LENGTH = 8.0f;
    static constexpr double LIFETIME = 0.3;
    static constexpr int DRAW_LAYER = 20;
    // The flicker: down to 0.2, up to 1, out, over these shares of the lifetime.
    static constexpr float DIM_OPACITY = 0.2f;
    static constexpr std::array<double, 3> FLICKER_SHARES{0.3, 0.3, 0.4};
    // Drawn around and inside the stroke of the given width and colour.
    static constexpr float GLOW_WIDTH_FACTOR = 4.0f;
    static constexpr float GLOW_ALPHA = 0.45f;
    static constexpr float CORE_WIDTH_FACTOR = 0.4f;
    static constexpr engine::Rgba CORE_COLOR{1.0f, 1.0f, 1.0f, 0.9f};
    static constexpr float SPARK_RADIUS_FACTOR = 2.4f;

    LightningBolt(float width = 3.5f, engine::Rgba color = engine::Rgba::white());

    static bool spans(engine::Vec2 from, engine::Vec2 to) {
        return from.distance_to(to) >= MIN_LENGTH;
    }
    // Bends the bolt between the two map points; without a random source it runs straight.
    void shape(engine::Vec2 from_on_map, engine::Vec2 to_on_map, engine::RandomSource* random);

    const std::array<engine::Vec2, SEGMENTS + 1>& points() const { return points_; }
    float width() const { return width_; }
    engine::Rgba color() const { return color_; }

    void entered() override;
    void draw(engine::Canvas& canvas) const override;

private:
    std::array<engine::Vec2, SEGMENTS + 1> points_{};
    float width_;
    engine::Rgba color_;
};

}  // namespace game
