/*
 * Plays a short show driven by one number. Entering starts a tween that takes progress_ from 0 to
 * 1 over DURATION and then asks for removal. draw() only reads that number and works out
 * positions, sizes and opacities from it, so a frame does not depend on the frames before it. The
 * ring and the text share one eased curve, while the plus signs and sparks run on delayed clocks
 * from own_progress().
 */
#include "game/enemies/cart_repair_fx.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/tween.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/text_style.hpp"

namespace game {
namespace {

constexpr engine::Rgba RING{0.55f, 0.92f, 0.38f, 1.0f};
constexpr engine::Rgba CROSS{0.48f, 0.88f, 0.35f, 1.0f};
constexpr engine::Rgba CROSS_EDGE{0.18f, 0.45f, 0.13f, 1.0f};
constexpr engine::Rgba SPARK{1.0f, 0.92f, 0.5f, 1.0f};
constexpr engine::Rgba TEXT{0.37f, 0.71f, 0.28f, 1.0f};
constexpr float RING_START = 50.0f;
constexpr float RING_END = 125.0f;
constexpr float RISE = 90.0f;
constexpr float TEXT_RISE = 60.0f;
constexpr engine::Vec2 TEXT_BOX{240.0f, 64.0f};
// Above the health bar.
constexpr float TEXT_TOP = -230.0f;
// The middle of the cart's picture, which stands on the cart's origin.
constexpr engine::Vec2 BODY{0.0f, -60.0f};

// Where each plus sign starts (around the cart's body), how big it is and how late it rises.
struct Riser {
    engine::Vec2 from;
    float size;
    // A share of the whole show, not seconds: 0.2 of DURATION 1.1 is 0.22. It must stay below 1,
    // because own_progress() divides by 1 - delay.
    float delay;
};
constexpr std::array<Riser, 5> CROSSES{{
    {{-62.0f, -10.0f}, 15.0f, 0.0f},
    {{-20.0f, -40.0f}, 19.0f, 0.12f},
    {{30.0f, -20.0f}, 16.0f, 0.05f},
    {{66.0f, -4.0f}, 13.0f, 0.2f},
    {{4.0f, 10.0f}, 12.0f, 0.28f},
}};
constexpr std::array<Riser, 4> SPARKS{{
    {{-45.0f, -48.0f}, 9.0f, 0.08f},
    {{52.0f, -44.0f}, 8.0f, 0.18f},
    {{-78.0f, 18.0f}, 7.0f, 0.3f},
    {{80.0f, 22.0f}, 7.0f, 0.0f},
}};

// How far along its own, later and shorter, part of the show a riser is: 0 to 1.
float own_progress(float progress, float delay) {
    // Dividing by the time left after the delay lets late risers still end at 1 together with the
    // show: with delay 0.2, progress 0.6 gives 0.4 / 0.8 = 0.5.
    return std::clamp((progress - delay) / (1.0f - delay), 0.0f, 1.0f);
}

void draw_cross(engine::Canvas& canvas, engine::Vec2 at, float size, float alpha) {
    const float arm = size * 0.34f;
    const float edge = 3.0f;
    const auto bar = [&](float half_w, float half_h, engine::Rgba color) {
        canvas.fill_rounded_rect(
            {at - engine::Vec2{half_w, half_h}, {2.0f * half_w, 2.0f * half_h}},
            std::min(half_w, half_h), color.faded(alpha));
    };
    // Both dark bars go down before the green ones; otherwise the second bar's edge would cut
    // across the first. The sizes are half extents, so size 15 makes a bar 30 long, 36 with its
    // edge.
    bar(size + edge, arm + edge, CROSS_EDGE);
    bar(arm + edge, size + edge, CROSS_EDGE);
    bar(size, arm, CROSS);
    bar(arm, size, CROSS);
}

// A four-pointed star.
void draw_spark(engine::Canvas& canvas, engine::Vec2 at, float size, float alpha) {
    const float waist = size * 0.28f;
    // Tips and waist points alternate in order around the centre, so the outline does not cross
    // itself.
    const std::array<engine::Vec2, 8> star{
        {at + engine::Vec2{0.0f, -size}, at + engine::Vec2{waist, -waist},
         at + engine::Vec2{size, 0.0f}, at + engine::Vec2{waist, waist},
         at + engine::Vec2{0.0f, size}, at + engine::Vec2{-waist, waist},
         at + engine::Vec2{-size, 0.0f}, at + engine::Vec2{-waist, -waist}}};
    canvas.fill_polygon(star, SPARK.faded(alpha));
}

}  // namespace

CartRepairFX::CartRepairFX() : engine::Element("CartRepairFX") {
    set_layer(LAYER);
}

void CartRepairFX::entered() {
    engine::Tween::on(*this)
        ->property([this](float p) { progress_ = p; }, 0.0f, 1.0f, DURATION)
        .call([this] { remove_later(); });
}

void CartRepairFX::draw(engine::Canvas& canvas) const {
    const float fade = 1.0f - progress_;
    // Fast at first, then settling: halfway through, swell is already 0.75 and the ring's radius
    // 106.25.
    const float swell = 1.0f - (1.0f - progress_) * (1.0f - progress_);
    canvas.circle_outline(BODY, RING_START + (RING_END - RING_START) * swell,
                          RING.faded(0.8f * fade), 10.0f * fade + 2.0f);
    for (const Riser& cross : CROSSES) {
        const float own = own_progress(progress_, cross.delay);
        // A sign still waiting is skipped. Its opacity rises for the first quarter of its own
        // time, peaks at 0.75, then falls to 0.
        if (own > 0.0f)
            draw_cross(canvas, BODY + cross.from - engine::Vec2{0.0f, RISE * own}, cross.size,
                       std::min(1.0f, 4.0f * own) * (1.0f - own));
    }
    for (const Riser& spark : SPARKS) {
        const float own = own_progress(progress_, spark.delay);
        // Half a sine wave: a spark is brightest in the middle of its own time, at 1.6 times its
        // listed size.
        const float twinkle = std::sin(own * 3.14159f);
        if (twinkle > 0.0f)
            draw_spark(canvas, BODY + spark.from - engine::Vec2{0.0f, 0.4f * RISE * own},
                       spark.size * (0.6f + twinkle), twinkle);
    }
    engine::TextStyle style;
    style.size = 44.0f;
    style.bold = true;
    // Full opacity holds until fade drops below a third, so the words stay readable for two thirds
    // of the show.
    style.color = engine::Rgba::white().faded(std::min(1.0f, 3.0f * fade));
    style.outline_width = 5.0f;
    style.outline_color = TEXT.faded(std::min(1.0f, 3.0f * fade));
    // Half the box width to the left centres it on the cart; the top moves from -230 to -290.
    const engine::Vec2 top{-TEXT_BOX.x * 0.5f, TEXT_TOP - TEXT_RISE * swell};
    canvas.text("修好啦!", {top, TEXT_BOX}, style, engine::TextAlign::center,
                engine::TextAlign::center);
}

}  // namespace game
