/*
 * Decides when to fire and sends off the bullets. A normal blaster fires when its cooldown allows,
 * a boomerang blaster as soon as none of its bullets is in flight. A volley is one straight shot
 * plus extras turned aside, and the bullets become children of this component, which is how they
 * are counted.
 */
#include "game/plants/blaster_attack.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/plants/blaster_bullet.hpp"

namespace game {

BlasterAttack::BlasterAttack() {
    set_name("BlasterAttack");
}

void BlasterAttack::entered() {
    PlantAttackBase::entered();
    const LevelStats& row = level_row(level_stats);
    damage = row.damage;
    attack_interval = row.attack_interval;
}

std::string BlasterAttack::_get_attack_sfx_stream() const {
    return ATTACK_SFX;
}

int BlasterAttack::bullets_in_flight() const {
    int count = 0;
    for (const auto& child : children()) {
        // Bullets queued for removal are still among the children; counting them would hold back
        // the next boomerang.
        if (!child->is_removal_pending() && dynamic_cast<const BlasterBullet*>(child.get()))
            ++count;
    }
    return count;
}

void BlasterAttack::_on_attack(EnemyBase* target, double dt, const EnemyList& valid_enemies) {
    if (boomerang) {
        if (bullets_in_flight() == 0)
            fire_volley(target, valid_enemies);
        return;
    }
    if (_cooldown_allows(dt, attack_interval))
        fire_volley(target, valid_enemies);
}

void BlasterAttack::fire_volley(EnemyBase* target, const EnemyList& valid_enemies) {
    if (!target)
        return;
    _play_attack_sfx();
    launch(*target, 0.0f);
    EnemyBase* alternate = _pick_nearest(valid_enemies, target);
    // With three extras and a spread of 0.2 the turns are +0.2, -0.2 and +0.2 radians, measured
    // from the line to the alternate enemy, or to the main target when there is no alternate.
    for (int i = 0; i < extra_projectiles; ++i) {
        const auto spread = static_cast<float>(spread_angle);
        launch(alternate ? *alternate : *target, i % 2 == 0 ? spread : -spread);
    }
}

void BlasterAttack::launch(EnemyBase& target, float turn) {
    const engine::Vec2 origin = cell_center();
    engine::Vec2 aim = (target.get_hit_rect().center() - origin).normalized();
    // A target centred exactly on the cell gives no direction, so the shot goes right instead of
    // standing still.
    if (aim == engine::Vec2{})
        aim = {1.0f, 0.0f};
    const engine::Vec2 direction = aim.rotated(turn);
    auto bullet = std::make_unique<BlasterBullet>();
    // The bullet must be launched before it is added, because on entering it reads its look to
    // decide whether it needs a mist cloud.
    bullet->launch(this, &target, direction, boomerang ? boomerang_range_for(direction) : 0.0);
    bullet->set_position(to_local(origin));
    add_child(std::move(bullet));
}

double BlasterAttack::boomerang_range_for(engine::Vec2 direction) const {
    if (boomerang_range > 0.0)
        return boomerang_range;
    const double x = direction.x;
    const double y = direction.y;
    const double dx = x >= 0.0 ? range_right_px : range_left_px;
    const double dy = y >= 0.0 ? range_bottom_px : range_top_px;
    if (std::abs(x) < 0.0001)
        return dy;
    if (std::abs(y) < 0.0001)
        return dx;
    // The nearer side ends the flight. For direction (0.6, 0.8) with 300 to the right and 200 to
    // the bottom, the sides are 500 and 250 away, so the range is 250. The checks above keep the
    // divisors away from zero.
    return std::min(dx / std::abs(x), dy / std::abs(y));
}

}  // namespace game
