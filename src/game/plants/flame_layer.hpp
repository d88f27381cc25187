#pragma once

#include <array>

#include "engine/core/element.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace game {

// One coloured tongue of a pepper's flame: a four-corner shape given in map coordinates
// (root left, root right, tip right, tip left). It is drawn with rounded ends and with
// edges that lick forward in a wave, still at the root and freest at the tip; the wave's
// phase comes with the corners, so a flame that is not reshaped keeps its last look.
class FlameLayer : public engine::Element {
public:
    // Points along each edge, root to tip.
    static constexpr size_t EDGE_POINTS = 9;
    // Largest sideways lick, as a share of the local half-width.
    static constexpr float WAVE_DEPTH = 0.55f;
    // Waves along the tongue's length.
    static constexpr float WAVE_CYCLES = 1.6f;

    explicit FlameLayer(engine::Rgba color = engine::Rgba::white());

    void set_corners(const std::array<engine::Vec2, 4>& corners_on_map, float wave_phase = 0.0f) {
        corners_ = corners_on_map;
        wave_phase_ = wave_phase;
    }
    const std::array<engine::Vec2, 4>& corners() const { return corners_; }
    engine::Rgba color() const { return color_; }
    // A darker rim around the tongue; none unless set.
    void set_outline(engine::Rgba color, float width) {
        outline_color_ = color;
        outline_width_ = width;
    }

    void draw(engine::Canvas& canvas) const override;

private:
    engine::Vec2 edge_point(engine::Vec2 root, engine::Vec2 tip, engine::Vec2 other_root,
                            engine::Vec2 other_tip, float along, float phase) const;

    std::array<engine::Vec2, 4> corners_{};
    float wave_phase_ = 0.0f;
    engine::Rgba color_;
    engine::Rgba outline_color_;
    float outline_width_ = 0.0f;
};

}  // namespace game
