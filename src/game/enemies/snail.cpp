/*
 * Walks like any enemy, then counts time towards the next heal, which reaches active neighbours
 * within heal_radius but not the snail itself.
 */
#include "game/enemies/snail.hpp"

#include <cmath>

#include "engine/anim/animated_picture.hpp"
#include "game/enemies/enemy_kinds.hpp"

namespace game {

Snail::Snail() : EnemyBase(EnemyKinds::get("Snail")) {}

void Snail::set_up_kind() {
    EnemyBase::set_up_kind();
    heal_clock_ = 0.0;
}

engine::Rect Snail::get_hit_rect() const {
    const auto* picture = sprite();
    const engine::Vec2 anchor = picture ? picture->global_position() : global_position();
    const auto radius = static_cast<float>(hit_radius_px);
    const engine::Vec2 centre = anchor + engine::Vec2{HIT_OFFSET_X, 0.0f};
    return {centre - engine::Vec2{radius, radius}, {2.0f * radius, 2.0f * radius}};
}

void Snail::step(double dt) {
    EnemyBase::step(dt);
    if (!is_active())
        return;
    face_target();
    if (!enemy_provider_)
        return;
    heal_clock_ += dt;
    if (heal_clock_ < heal_interval)
        return;
    // Keeps the remainder so heals do not drift: 1.02 s at an interval of 1.0 leaves 0.02. A long
    // step of 2.5 s heals once and leaves 0.5. An interval of 0 heals on every step and must not
    // reach fmod, which would give NaN.
    heal_clock_ = heal_interval > 0.0 ? std::fmod(heal_clock_, heal_interval) : 0.0;
    heal_neighbours();
}

void Snail::heal_neighbours() {
    const engine::Vec2 here = global_position();
    const double radius_squared = heal_radius * heal_radius;
    for (const auto& handle : enemy_provider_()) {
        EnemyBase* enemy = handle.get();
        if (!enemy || enemy == this || !enemy->is_active())
            continue;
        // Squared lengths avoid a root; an enemy exactly at heal_radius is healed.
        const double distance_squared = (enemy->global_position() - here).length_squared();
        if (distance_squared <= radius_squared)
            enemy->heal(heal_amount);
    }
}

}  // namespace game
