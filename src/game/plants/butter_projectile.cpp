/*
 * Moves the thrown butter and works out its lob as a height kept apart from the flight path.
 * entered() lifts the start point, and setup() then measures the first distance from there, so it
 * must run after entering. Each step() either ends the flight or moves straight toward the target
 * and refreshes the height that draw() uses.
 */
#include "game/plants/butter_projectile.hpp"

#include <algorithm>
#include <utility>

#include "engine/render/canvas.hpp"
#include "game/enemies/enemy_base.hpp"

namespace game {

namespace {

constexpr float SHADOW_RADIUS = 9.0f;
constexpr float SHADOW_FLATTEN = 0.4f;

}  // namespace

ButterProjectile::ButterProjectile() : engine::Element("ButterProjectile") {}

void ButterProjectile::entered() {
    set_layer(DRAW_LAYER);
    set_position(position() - engine::Vec2{0.0f, START_LIFT});
}

// The peak is fixed here from the first distance: 200 px gives 44 px, and from about 318 px on the
// cap of 70 holds. A null target gives a flat lob, and the first step removes the butter.
void ButterProjectile::setup(EnemyBase* target, HitHandler on_hit) {
    target_ = target;
    on_hit_ = std::move(on_hit);
    travelled_ = 0.0f;
    const float distance = target ? (target->global_position() - global_position()).length() : 0.0f;
    lob_peak_ = std::min(distance * LOB_HEIGHT_SHARE, LOB_HEIGHT_MAX);
}

void ButterProjectile::step(double dt) {
    set_rotation(rotation() + SPIN_SPEED * static_cast<float>(dt));
    EnemyBase* target = target_.get();
    if (!target) {
        remove_later();
        return;
    }
    const engine::Vec2 here = global_position();
    const engine::Vec2 to_target = target->global_position() - here;
    const float distance = to_target.length();
    if (distance <= HIT_DISTANCE) {
        hit(*target);
        return;
    }
    const float stride = FLIGHT_SPEED * static_cast<float>(dt);
    // A long step could jump past the target, so the butter lands on it instead. Below this point
    // distance exceeds HIT_DISTANCE, which keeps the division safe.
    if (stride >= distance) {
        set_global_position(target->global_position());
        hit(*target);
        return;
    }
    set_global_position(here + to_target / distance * stride);
    travelled_ += stride;
    follow_lob(distance - stride);
}

// A parabola over the share of the path flown: with a peak of 44, 87 px flown and 113 px left, t
// is 87 / 174 = 0.5 and the height is the full 44. A moving target shifts t, as the whole is
// summed afresh each step.
void ButterProjectile::follow_lob(float distance_left) {
    // The lob comes down where the butter hits, HIT_DISTANCE short of the target.
    const float left = std::max(distance_left - HIT_DISTANCE, 0.0f);
    const float whole = travelled_ + left;
    const float t = whole > 0.0f ? travelled_ / whole : 1.0f;
    lob_height_ = 4.0f * lob_peak_ * t * (1.0f - t);
}

void ButterProjectile::hit(EnemyBase& target) {
    if (on_hit_)
        on_hit_(&target);
    remove_later();
}

void ButterProjectile::draw(engine::Canvas& canvas) const {
    // The element turns; shadow and lift are taken back into the unturned frame.
    const float turn = -rotation();
    canvas.push_transform(engine::Transform::from_parts({}, turn, {1.0f, SHADOW_FLATTEN}));
    canvas.fill_circle({}, SHADOW_RADIUS, SHADOW_COLOR);
    canvas.pop_transform();
    const engine::Vec2 lift = engine::Vec2{0.0f, -lob_height_}.rotated(turn);
    canvas.push_transform(engine::Transform::translation(lift));
    canvas.fill_polygon(BODY, BODY_COLOR);
    canvas.polyline(BODY, OUTLINE_COLOR, OUTLINE_WIDTH, true);
    canvas.fill_polygon(HIGHLIGHT, HIGHLIGHT_COLOR);
    canvas.pop_transform();
}

}  // namespace game
