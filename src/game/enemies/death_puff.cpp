#include "game/enemies/death_puff.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/canvas.hpp"

namespace game {
namespace {

constexpr engine::Rgba DUST = engine::Rgba::hex(0xf3ead2);
constexpr engine::Rgba SPARK = engine::Rgba::hex(0xfff1a8);
constexpr float TURN = 6.2831853f;

// Dust clouds around the middle: where each ends up and how big it grows.
struct Cloud {
    engine::Vec2 to;
    float radius;
};
constexpr std::array<Cloud, 5> CLOUDS{{
    {{0.0f, -6.0f}, 34.0f},
    {{-34.0f, 8.0f}, 24.0f},
    {{34.0f, 6.0f}, 26.0f},
    {{-14.0f, -30.0f}, 22.0f},
    {{18.0f, -28.0f}, 20.0f},
}};

constexpr int SPARKS = 8;
constexpr float SPARK_REACH = 90.0f;
constexpr float SPARK_RADIUS = 9.0f;
// A ring of light thrown out at the kill, thinning as it grows.
constexpr engine::Rgba RING = engine::Rgba::hex(0xffffff);
constexpr float RING_FROM = 24.0f;
constexpr float RING_TO = 84.0f;
constexpr float RING_WIDTH = 8.0f;

}  // namespace

DeathPuff::DeathPuff(float size) : engine::Element("DeathPuff"), size_(size) {}

void DeathPuff::update(double dt) {
    if (leaving_)
        return;
    progress_ = std::min(1.0f, progress_ + static_cast<float>(dt / DURATION));
    if (progress_ >= 1.0f) {
        leaving_ = true;
        remove_later();
    }
}

void DeathPuff::draw(engine::Canvas& canvas) const {
    // Fast out, slow to settle, as a puff does.
    const float swell = 1.0f - (1.0f - progress_) * (1.0f - progress_);
    const float fade = 1.0f - progress_;
    for (const Cloud& cloud : CLOUDS)
        canvas.fill_circle(cloud.to * swell * size_, cloud.radius * (0.35f + 0.65f * swell) * size_,
                           DUST.faded(0.85f * fade));
    canvas.circle_outline({}, (RING_FROM + (RING_TO - RING_FROM) * swell) * size_, RING.faded(fade),
                          RING_WIDTH * fade * size_);
    for (int i = 0; i < SPARKS; ++i) {
        // Every other spark flies a little shorter, so the ring does not look stamped.
        const float reach = SPARK_REACH * (i % 2 == 0 ? 1.0f : 0.7f);
        const float angle = TURN * (static_cast<float>(i) + 0.5f) / static_cast<float>(SPARKS);
        canvas.fill_circle(engine::Vec2::from_angle(angle) * reach * swell * size_,
                           SPARK_RADIUS * fade * size_, SPARK.faded(fade));
    }
}

}  // namespace game
