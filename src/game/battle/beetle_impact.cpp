/*
 * Paints a short burst of circles and polygons whose place, size and fade all follow one progress
 * value from 0 to 1. Entering the tree starts the tween that moves this value and then removes the
 * element, so drawing just reads it and keeps no state of its own. A wreck lasts longer, plays a
 * sound and adds soil and leaves beneath the shards that both kinds show.
 */
#include "game/battle/beetle_impact.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_player.hpp"
#include "engine/render/canvas.hpp"

namespace game {
namespace {

constexpr engine::Rgba SHARD{0.82f, 0.32f, 0.08f, 1.0f};
constexpr engine::Rgba SPARK{1.0f, 0.78f, 0.2f, 1.0f};
constexpr engine::Rgba SOIL{0.64f, 0.49f, 0.29f, 1.0f};
constexpr engine::Rgba LEAF{0.36f, 0.64f, 0.24f, 1.0f};
constexpr engine::Rgba LEAF_OUTLINE{0.2f, 0.4f, 0.12f, 1.0f};

// Directions the pieces fly in, unit length, and how far each goes.
constexpr std::array<engine::Vec2, 7> SPRAY{
    engine::Vec2{1.0f, 0.0f},    engine::Vec2{0.62f, -0.78f}, engine::Vec2{-0.22f, -0.97f},
    engine::Vec2{-0.9f, -0.43f}, engine::Vec2{-0.9f, 0.43f},  engine::Vec2{-0.22f, 0.97f},
    engine::Vec2{0.62f, 0.78f}};
// Paired with SPRAY by index: the loops run to SPRAY.size(), so a direction added there needs a
// reach here.
constexpr std::array<float, 7> REACH{46.0f, 58.0f, 40.0f, 54.0f, 44.0f, 36.0f, 50.0f};

}  // namespace

BeetleImpact::BeetleImpact(Kind kind) : engine::Element("BeetleImpact"), kind_(kind) {
    set_layer(LAYER);
}

void BeetleImpact::entered() {
    // The removal is queued behind the property, when progress_ is 1 and every shape has faded to
    // nothing. Easing out makes the pieces start fast and slow down.
    engine::Tween::on(*this)
        ->property([this](float p) { progress_ = p; }, 0.0f, 1.0f, seconds(),
                   engine::Easing::quad_out)
        .call([this] { remove_later(); });
    if (kind_ != Kind::wreck)
        return;
    auto* crunch = emplace_child<engine::SoundPlayer>("WreckSfx");
    crunch->set_stream(WRECK_SOUND);
    crunch->set_bus(std::string(engine::Mixer::SFX));
    crunch->set_volume_db(WRECK_VOLUME_DB);
    crunch->play();
}

void BeetleImpact::draw(engine::Canvas& canvas) const {
    // Soil and leaves go first so that the glowing shards lie on top of them.
    if (kind_ == Kind::wreck)
        draw_wreck(canvas);
    draw_shards(canvas);
}

void BeetleImpact::draw_shards(engine::Canvas& canvas) const {
    const float fade = 1.0f - progress_;
    canvas.fill_circle({}, 10.0f + 18.0f * progress_, SPARK.faded(0.7f * fade));
    for (size_t i = 0; i < SPRAY.size(); ++i) {
        const engine::Vec2 way = SPRAY[i];
        const engine::Vec2 at = way * (REACH[i] * progress_);
        // The direction turned a quarter turn, which gives the shard its base of 8 across the
        // path, with the tip 7 ahead. Piece 0 at progress 0.5 is at (23, 0), with its tip at (30,
        // 0).
        const engine::Vec2 side{-way.y, way.x};
        const std::array<engine::Vec2, 3> shard{at + way * 7.0f, at + side * 4.0f,
                                                at - side * 4.0f};
        canvas.fill_polygon(shard, SHARD.faded(fade));
    }
}

// Soil bursting up, then leaves tumbling out and falling.
void BeetleImpact::draw_wreck(engine::Canvas& canvas) const {
    const float fade = 1.0f - progress_;
    for (size_t i = 0; i < SPRAY.size(); ++i) {
        const engine::Vec2 way = SPRAY[i];
        const engine::Vec2 puff = way * (REACH[i] * 1.2f * progress_) + engine::Vec2{0.0f, 36.0f};
        canvas.fill_circle(puff, 22.0f + 20.0f * progress_, SOIL.faded(0.7f * fade));
    }
    // Squared, so the leaves hang at first and drop faster later: 22.5 at half progress, 90 at the
    // end.
    const float fall = 90.0f * progress_ * progress_;
    for (size_t i = 0; i < SPRAY.size(); ++i) {
        const engine::Vec2 at = SPRAY[i] * (REACH[i] * 2.2f * progress_) + engine::Vec2{0.0f, fall};
        // Starting from the index in radians keeps the leaves from tumbling in step; each then
        // turns 6 radians, just under a full circle.
        const float turn = static_cast<float>(i) + 6.0f * progress_;
        const engine::Vec2 along = engine::Vec2::from_angle(turn) * 19.0f;
        const engine::Vec2 across = engine::Vec2{-along.y, along.x} * 0.45f;
        // The corners go round the diamond, end, side, end, side, so its outline does not cross
        // itself.
        const std::array<engine::Vec2, 4> leaf{at - along, at + across, at + along, at - across};
        canvas.fill_polygon(leaf, LEAF.faded(fade));
        canvas.polyline(leaf, LEAF_OUTLINE.faded(fade), 2.0f, true);
    }
}

}  // namespace game
