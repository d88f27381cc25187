/*
 * Hurts the enemies on a piece of ground at a fixed interval until its lifetime runs out. setup()
 * must come before entering, because entered() builds the fade from the lifetime. From then on
 * step() keeps the time for damage and removal, while the tween drives the opacity alongside it.
 */
#include "game/plants/ground_patch.hpp"

#include <algorithm>
#include <utility>

#include "engine/anim/tween.hpp"
#include "engine/core/stage.hpp"
#include "engine/render/canvas.hpp"
#include "game/plants/plant_attack_base.hpp"

namespace game {

namespace {

// Sums of 1/60 s steps drift by a few ulps; this keeps ticks and the end on whole steps.
constexpr double STEP_TOLERANCE = 1e-9;
// How long the patch holds at full opacity between fading in and out.
constexpr double FADE_MARGIN = 0.4;

}  // namespace

GroundPatch::GroundPatch() : engine::Element("GroundPatch") {
    set_layer(LAYER);
}

// This does not move the element: damage is centred on patch_center, while draw() paints around
// the element's own origin, so the caller has to place the patch to match.
void GroundPatch::setup(engine::Vec2 patch_center, double patch_radius, double patch_damage,
                        double patch_tick, double patch_lifetime, EnemyView enemies,
                        engine::Rgba patch_color, double patch_burn_dps,
                        double patch_burn_duration) {
    center_ = patch_center;
    radius_ = patch_radius;
    damage_ = patch_damage;
    tick_interval_ = patch_tick;
    lifetime_ = patch_lifetime;
    enemies_ = std::move(enemies);
    patch_color_ = patch_color;
    burn_dps_ = patch_burn_dps;
    burn_duration_ = patch_burn_duration;
}

// A square of side twice the radius, so an enemy near its corners is hurt even outside the drawn
// polygon.
engine::Rect GroundPatch::damage_area() const {
    const auto half = static_cast<float>(radius_);
    return {center_ - engine::Vec2{half, half}, {2.0f * half, 2.0f * half}};
}

void GroundPatch::entered() {
    set_opacity(0.0f);
    const auto fade = [this](float o) { set_opacity(o); };
    engine::Tween::on(*this)
        ->property(fade, 0.0f, 1.0f, FADE_IN_TIME)
        .wait(std::max(lifetime_ - FADE_MARGIN, 0.0))
        .property(fade, 1.0f, 0.0f, FADE_OUT_TIME)
        .call([this] { remove_later(); });
}

void GroundPatch::step(double dt) {
    elapsed_ += dt;
    // The end is checked before the tick, so a tick due on the last step deals nothing: a 3 s
    // patch with a 1 s tick hurts at 1 s and 2 s only.
    if (elapsed_ + STEP_TOLERANCE >= lifetime_) {
        remove_later();
        return;
    }
    tick_accumulator_ += dt;
    if (tick_accumulator_ + STEP_TOLERANCE < tick_interval_)
        return;
    // Starting again from zero drops any excess, so a long step deals one tick at most.
    tick_accumulator_ = 0.0;
    hurt_enemies_inside();
}

void GroundPatch::hurt_enemies_inside() {
    // Without an enemy view the patch still shows and fades but hurts nobody.
    if (!enemies_)
        return;
    const engine::Rect area = damage_area();
    const engine::Stage* on_stage = stage();
    for (const auto& handle : enemies_.enemies(on_stage ? on_stage->step_count() : 0)) {
        EnemyBase* enemy = handle.get();
        if (!enemy || !enemy->is_active() ||
            !PlantAttackBase::overlaps_with_area(enemy->get_hit_rect(), area))
            continue;
        enemy->apply_damage(damage_);
        if (burn_dps_ > 0.0)
            enemy->apply_burn(burn_dps_, burn_duration_);
    }
}

void GroundPatch::draw(engine::Canvas& canvas) const {
    canvas.fill_regular_polygon({}, static_cast<float>(radius_), CORNERS,
                                patch_color_.with_alpha(PATCH_ALPHA));
}

}  // namespace game
