#pragma once

#include <array>

#include "engine/core/element.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace game {

// The splat a butter leaves where it lands: a yellow blot that fades out and leaves.
class ButterSplash : public engine::Element {
public:
    static constexpr int DRAW_LAYER = 14;
    static constexpr engine::Rgba COLOR{1.0f, 0.8f, 0.2f, 1.0f};
    static constexpr std::array<engine::Vec2, 5> SHAPE{engine::Vec2{0, -10}, engine::Vec2{8, -4},
                                                       engine::Vec2{6, 8}, engine::Vec2{-6, 8},
                                                       engine::Vec2{-8, -4}};
    static constexpr engine::Rgba OUTLINE_COLOR{0.85f, 0.56f, 0.1f, 1.0f};
    static constexpr float OUTLINE_WIDTH = 1.5f;
    // Droplets flung around the blot: centre and radius.
    static constexpr std::array<engine::Vec2, 3> DROPLETS{
        engine::Vec2{-13, -9}, engine::Vec2{13, -7}, engine::Vec2{11, 12}};
    static constexpr std::array<float, 3> DROPLET_RADII{2.6f, 2.2f, 1.8f};

    explicit ButterSplash(double lifetime = 0.25);

    double lifetime() const { return lifetime_; }

    void entered() override;
    void draw(engine::Canvas& canvas) const override;

private:
    double lifetime_;
};

}  // namespace game
