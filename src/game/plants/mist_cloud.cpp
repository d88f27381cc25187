/*
 * Paints a soft ball from overlapping polygons: blobs scattered round the origin, then a smaller
 * core on top. The shape depends only on the radius and colour given at construction, so any
 * motion has to come from the element's transform.
 */
#include "game/plants/mist_cloud.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.hpp"

namespace game {

namespace {

constexpr float BLOB_ANGLE_STEP = 2.1f;
constexpr float BLOB_OFFSET = 0.32f;
constexpr float BLOB_SHRINK = 0.18f;
constexpr float CORE_SIZE = 0.5f;
constexpr float CORE_ALPHA_RAISE = 0.2f;

}  // namespace

MistCloud::MistCloud(float radius, engine::Rgba color)
    : engine::Element("Mist"), radius_(radius), color_(color) {
    set_layer(1);
}

void MistCloud::draw(engine::Canvas& canvas) const {
    for (int k = 0; k < BLOB_COUNT; ++k) {
        const float angle = BLOB_ANGLE_STEP * static_cast<float>(k);
        const engine::Vec2 center = engine::Vec2::from_angle(angle) * (BLOB_OFFSET * radius_);
        // The radii run 1, 0.82, 0.64 and 0.46 of the full one; with more than six blobs the
        // factor would turn negative.
        const float blob_radius = radius_ * (1.0f - BLOB_SHRINK * static_cast<float>(k));
        canvas.fill_regular_polygon(center, blob_radius, CORNERS, color_);
    }
    const engine::Rgba core = color_.with_alpha(std::min(color_.a + CORE_ALPHA_RAISE, 1.0f));
    canvas.fill_regular_polygon({}, CORE_SIZE * radius_, CORNERS, core);
}

}  // namespace game
