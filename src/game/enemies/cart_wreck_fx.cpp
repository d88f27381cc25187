/*
 * Shows a wreck flying apart, computed afresh for each frame from progress_. Entering starts a
 * tween that runs progress_ from 0 to 1 over DURATION and then asks for removal. draw() turns
 * progress back into seconds for the thrown pieces and uses eased curves for the dust, so no piece
 * keeps a position or speed between frames. The dust is drawn first and lies behind the pieces.
 */
#include "game/enemies/cart_wreck_fx.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/tween.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/transform.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/canvas.hpp"

namespace game {
namespace {

constexpr engine::Rgba WOOD = engine::Rgba::hex(0xc98a4b);
constexpr engine::Rgba WOOD_EDGE = engine::Rgba::hex(0x6b4222);
constexpr engine::Rgba IRON = engine::Rgba::hex(0x5d5a63);
constexpr engine::Rgba HUB = engine::Rgba::hex(0xe0b050);
constexpr engine::Rgba DUST = engine::Rgba::hex(0xd9c3a0);
constexpr float GRAVITY = 900.0f;
constexpr float EDGE = 4.0f;
constexpr float WHEEL_RADIUS = 22.0f;
constexpr int SPOKES = 6;
// The middle of the cart's picture, which stood on the cart's origin.
constexpr engine::Vec2 BODY{0.0f, -60.0f};

// A piece thrown from the cart's middle: its size, its start offset, velocity and spin.
struct Piece {
    engine::Vec2 size;  // a plank; zero for a wheel
    engine::Vec2 from;
    // Distance per second. GRAVITY is positive in y, so the negative y speeds throw the pieces
    // upwards first.
    engine::Vec2 velocity;
    float spin;
};
constexpr std::array<Piece, 7> PIECES{{
    {{70.0f, 14.0f}, {-20.0f, -30.0f}, {-260.0f, -420.0f}, -7.0f},
    {{58.0f, 13.0f}, {18.0f, -34.0f}, {230.0f, -470.0f}, 6.0f},
    {{46.0f, 12.0f}, {0.0f, -44.0f}, {-40.0f, -560.0f}, 9.0f},
    {{38.0f, 11.0f}, {-36.0f, -10.0f}, {-330.0f, -250.0f}, -10.0f},
    {{42.0f, 11.0f}, {34.0f, -12.0f}, {320.0f, -300.0f}, 8.0f},
    {{}, {-38.0f, 20.0f}, {-190.0f, -200.0f}, -6.0f},
    {{}, {38.0f, 20.0f}, {210.0f, -180.0f}, 6.5f},
}};

// Dust clouds: where each sits and how big it grows.
struct Puff {
    engine::Vec2 at;
    float radius;
};
constexpr std::array<Puff, 5> PUFFS{{
    {{0.0f, -10.0f}, 70.0f},
    {{-50.0f, 10.0f}, 48.0f},
    {{52.0f, 6.0f}, 52.0f},
    {{-18.0f, -50.0f}, 44.0f},
    {{26.0f, -42.0f}, 40.0f},
}};

// Drawn around the origin; the caller's transform places and turns it. The larger dark rectangle
// goes first and shows as a border: 70 by 14 becomes 78 by 22.
void draw_plank(engine::Canvas& canvas, engine::Vec2 size, float alpha) {
    const engine::Vec2 half = size * 0.5f;
    canvas.fill_rounded_rect(
        {-half - engine::Vec2{EDGE, EDGE}, size + engine::Vec2{2 * EDGE, 2 * EDGE}}, 5.0f,
        WOOD_EDGE.faded(alpha));
    canvas.fill_rounded_rect({-half, size}, 3.0f, WOOD.faded(alpha));
}

// Also centred on the origin. The wooden disc covers all but a 6 wide iron rim, radius 20 inside
// 26, and the hub comes last to hide where the spokes meet.
void draw_wheel(engine::Canvas& canvas, float alpha) {
    canvas.fill_circle({}, WHEEL_RADIUS + EDGE, IRON.faded(alpha));
    canvas.fill_circle({}, WHEEL_RADIUS - 2.0f, WOOD.faded(alpha));
    for (int i = 0; i < SPOKES; ++i) {
        // A full turn split evenly: with 6 spokes they stand 60 degrees apart.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(SPOKES);
        const std::array<engine::Vec2, 2> spoke{
            {{}, engine::Vec2::from_angle(angle) * (WHEEL_RADIUS - 2.0f)}};
        canvas.polyline(spoke, WOOD_EDGE.faded(alpha), 4.0f);
    }
    canvas.fill_circle({}, 6.0f, HUB.faded(alpha));
}

}  // namespace

CartWreckFX::CartWreckFX() : engine::Element("CartWreckFX") {}

void CartWreckFX::entered() {
    engine::Tween::on(*this)
        ->property([this](float p) { progress_ = p; }, 0.0f, 1.0f, DURATION)
        .call([this] { remove_later(); });
}

void CartWreckFX::draw(engine::Canvas& canvas) const {
    // Velocity, spin and gravity are per second, so progress 0.5 must become 0.6 seconds here. A
    // longer DURATION makes the pieces fly further, not slower.
    const float seconds = progress_ * static_cast<float>(DURATION);
    const float swell = 1.0f - (1.0f - progress_) * (1.0f - progress_);
    // Squared, so the dust thins out early: from 0.7 at the start to 0.175 halfway.
    const float dust_alpha = 0.7f * (1.0f - progress_) * (1.0f - progress_);
    for (const Puff& puff : PUFFS)
        canvas.fill_circle(BODY + puff.at * (1.0f + swell), puff.radius * (0.4f + 0.8f * swell),
                           DUST.faded(dust_alpha));
    // The pieces stay solid for the first half, then fade.
    const float alpha = std::clamp(2.0f * (1.0f - progress_), 0.0f, 1.0f);
    for (const Piece& piece : PIECES) {
        // Plain throw under gravity. A piece with y speed -420 peaks after 420 / 900, about 0.47
        // seconds, 98 above its start, then falls.
        const engine::Vec2 at = BODY + piece.from + piece.velocity * seconds +
                                engine::Vec2{0.0f, 0.5f * GRAVITY * seconds * seconds};
        // The push needs its pop at the end of each round, or the next piece would inherit this
        // one's place and turn.
        canvas.push_transform(
            engine::Transform::from_parts(at, piece.spin * seconds, {1.0f, 1.0f}));
        // A zero width marks a wheel, so a plank must have a width above 0.
        if (piece.size.x > 0.0f)
            draw_plank(canvas, piece.size, alpha);
        else
            draw_wheel(canvas, alpha);
        canvas.pop_transform();
    }
}

}  // namespace game
