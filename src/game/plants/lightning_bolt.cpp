/*
 * Draws a jagged, glowing stroke between two map points and removes itself once its flicker ends.
 * shape() fixes the joints in map coordinates, and each draw() maps them into the element's own
 * space, so the stroke stays put on the map when a parent moves. entered() starts the fade, which
 * does not depend on the shape.
 */
#include "game/plants/lightning_bolt.hpp"

#include "engine/anim/tween.hpp"
#include "engine/core/random_source.hpp"
#include "engine/render/canvas.hpp"

namespace game {

LightningBolt::LightningBolt(float width, engine::Rgba color)
    : engine::Element("LightningBolt"), width_(width), color_(color) {}

void LightningBolt::entered() {
    set_layer(DRAW_LAYER);
    auto fade = [this](float opacity) { set_opacity(opacity); };
    // The shares add up to 1, so the 0.3 s splits into 0.09, 0.09 and 0.12 s.
    engine::Tween::on(*this)
        ->property(fade, 1.0f, DIM_OPACITY, LIFETIME * FLICKER_SHARES[0])
        .property(fade, DIM_OPACITY, 1.0f, LIFETIME * FLICKER_SHARES[1])
        .property(fade, 1.0f, 0.0f, LIFETIME * FLICKER_SHARES[2])
        .call([this] { remove_later(); });
}

void LightningBolt::shape(engine::Vec2 from_on_map, engine::Vec2 to_on_map,
                          engine::RandomSource* random) {
    const engine::Vec2 span = to_on_map - from_on_map;
    const float length = span.length();
    const engine::Vec2 along = span.normalized();
    const engine::Vec2 side = along.perpendicular();
    const double drift = DRIFT * length;
    points_.front() = from_on_map;
    // Only the inner joints bend; the ends stay exact. A bolt of length 100 has joints at 20, 40,
    // 60 and 80, each up to 15 to either side.
    for (int i = 1; i < SEGMENTS; ++i) {
        const float offset = random ? static_cast<float>(random->real(-drift, drift)) : 0.0f;
        const float reach = length * static_cast<float>(i) / static_cast<float>(SEGMENTS);
        points_[static_cast<size_t>(i)] = from_on_map + along * reach + side * offset;
    }
    points_.back() = to_on_map;
}

void LightningBolt::draw(engine::Canvas& canvas) const {
    const engine::Transform map_to_local = global_transform().inverse();
    std::array<engine::Vec2, SEGMENTS + 1> local{};
    for (size_t i = 0; i < points_.size(); ++i)
        local[i] = map_to_local.apply(points_[i]);
    // A soft glow of the bolt's colour under it, and a white-hot thread inside.
    const engine::Rgba glow{color_.r, color_.g, color_.b, color_.a * GLOW_ALPHA};
    // Painted widest first so the narrower strokes stay visible: at width 3.5 they measure 14, 3.5
    // and 1.4.
    canvas.polyline(local, glow, width_ * GLOW_WIDTH_FACTOR);
    canvas.polyline(local, color_, width_);
    canvas.polyline(local, CORE_COLOR, width_ * CORE_WIDTH_FACTOR);
    // The spark where it strikes.
    canvas.fill_circle(local.back(), width_ * SPARK_RADIUS_FACTOR, glow);
    canvas.fill_circle(local.back(), width_ * SPARK_RADIUS_FACTOR * 0.45f, CORE_COLOR);
}

}  // namespace game
