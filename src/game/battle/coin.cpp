/*
 * Draws a coin from corner points worked out ahead of time. build_picture() fills the disc and the
 * star from the radius, and draw() paints disc, rim, ring and star in that order, each over the
 * last.
 */
#include "game/battle/coin.hpp"

#include <numbers>

#include "engine/render/canvas.hpp"
#include "engine/render/shape_outline.hpp"

namespace game {

namespace {

constexpr float RING_SCALE = 0.68f;
constexpr float STAR_OUTER_SCALE = 0.5f;
constexpr float STAR_INNER_SCALE = 0.22f;
// Not multiplied by the radius, unlike the scales above.
constexpr float RIM_WIDTH = 1.5f;

}  // namespace

Coin::Coin() : DropPicture(DEFAULT_RADIUS) {
    set_name("Coin");
    build_picture();
}

void Coin::build_picture() {
    const float r = radius();
    disc_.clear();
    engine::ShapeOutline::circle({}, r, DISC_CORNERS, disc_);
    constexpr float degree = std::numbers::pi_v<float> / 180.0f;
    for (size_t k = 0; k < star_.size(); ++k) {
        // Even corners are the tips and odd ones the notches: at radius 13 they reach 6.5 and
        // 2.86. Corner 0 points straight up at -90 degrees, and ten steps of 36 close the circle.
        const float reach = (k % 2 == 0 ? STAR_OUTER_SCALE : STAR_INNER_SCALE) * r;
        star_[k] =
            engine::Vec2::from_angle((-90.0f + 36.0f * static_cast<float>(k)) * degree) * reach;
    }
}

void Coin::draw(engine::Canvas& canvas) const {
    canvas.fill_polygon(disc_, DISC_COLOR);
    canvas.polyline(disc_, RIM_COLOR, RIM_WIDTH, true);
    canvas.fill_regular_polygon({}, RING_SCALE * radius(), RING_CORNERS, RING_COLOR);
    canvas.fill_polygon(star_, STAR_COLOR);
}

}  // namespace game
