#include "game/plants/flame_layer.hpp"

#include <cmath>
#include <numbers>

#include "engine/render/canvas.hpp"

namespace game {

namespace {

// The two edges lick out of step, so the tongue twists rather than breathes.
constexpr float EDGE_PHASE_SHIFT = std::numbers::pi_v<float> * 0.5f;

}  // namespace

FlameLayer::FlameLayer(engine::Rgba color) : engine::Element("FlameLayer"), color_(color) {}

engine::Vec2 FlameLayer::edge_point(engine::Vec2 root, engine::Vec2 tip, engine::Vec2 other_root,
                                    engine::Vec2 other_tip, float along, float phase) const {
    const engine::Vec2 here = engine::Vec2::lerp(root, tip, along);
    const engine::Vec2 half = (here - engine::Vec2::lerp(other_root, other_tip, along)) * 0.5f;
    const float wave = std::sin(phase - along * WAVE_CYCLES * 2.0f * std::numbers::pi_v<float>);
    return here + half * (WAVE_DEPTH * along * wave);
}

void FlameLayer::draw(engine::Canvas& canvas) const {
    const engine::Transform map_to_local = global_transform().inverse();
    std::array<engine::Vec2, 4> c{};
    for (size_t i = 0; i < corners_.size(); ++i)
        c[i] = map_to_local.apply(corners_[i]);

    // One edge root to tip, then the other tip to root.
    std::array<engine::Vec2, 2 * EDGE_POINTS> outline{};
    for (size_t k = 0; k < EDGE_POINTS; ++k) {
        const float along = static_cast<float>(k) / static_cast<float>(EDGE_POINTS - 1);
        outline[k] = edge_point(c[0], c[3], c[1], c[2], along, wave_phase_);
        outline[2 * EDGE_POINTS - 1 - k] =
            edge_point(c[1], c[2], c[0], c[3], along, wave_phase_ + EDGE_PHASE_SHIFT);
    }
    // A rounded tip makes a tongue of fire of the straight-cut shape.
    const engine::Vec2 tip_left = outline[EDGE_POINTS - 1];
    const engine::Vec2 tip_right = outline[EDGE_POINTS];
    const engine::Vec2 tip_center = (tip_left + tip_right) * 0.5f;
    const float tip_radius = tip_left.distance_to(tip_right) * 0.5f;
    // And a round root: the flame bursts from a ball of fire.
    const engine::Vec2 root_center = (c[0] + c[1]) * 0.5f;
    const float root_radius = c[0].distance_to(c[1]) * 0.5f;
    if (outline_width_ > 0.0f) {
        canvas.polyline(outline, outline_color_, outline_width_, true);
        canvas.circle_outline(tip_center, tip_radius, outline_color_, outline_width_);
        canvas.circle_outline(root_center, root_radius, outline_color_, outline_width_);
    }
    canvas.fill_polygon(outline, color_);
    canvas.fill_circle(tip_center, tip_radius, color_);
    canvas.fill_circle(root_center, root_radius, color_);
}

}  // namespace game
