/*
 * Carries out a plant's attack in one of two modes, picked by single_target. Entering loads damage
 * and interval for the plant's level, the target callbacks put the crosshair on and take it off,
 * and an attack let through by the cooldown either shoots the target or lays a patch. The
 * crosshair is a child of the enemy, while flashes and patches are children of this component.
 */
#include "game/plants/area_attack.hpp"

#include <memory>

#include "engine/core/random_source.hpp"
#include "game/plants/attack_flash.hpp"
#include "game/plants/ground_patch.hpp"
#include "game/plants/sniper_mark.hpp"

namespace game {

AreaAttack::AreaAttack() {
    set_name("AreaAttack");
}

void AreaAttack::entered() {
    PlantAttackBase::entered();
    const LevelStats& row = level_row(level_stats);
    // The level row replaces any damage and interval set before entering, so lasting changes to
    // them belong in level_stats.
    damage = row.damage;
    attack_interval = row.attack_interval;
}

SniperMark* AreaAttack::sniper_mark() const {
    return mark_.get();
}

void AreaAttack::exiting() {
    remove_mark();
}

std::string AreaAttack::_get_attack_sfx_stream() const {
    return ATTACK_SFX;
}

void AreaAttack::_on_target_acquired(EnemyBase* target) {
    if (!single_target || sniper_icon.empty() || !target)
        return;
    mark_ = target->emplace_child<SniperMark>(sniper_icon);
}

void AreaAttack::_on_target_lost() {
    remove_mark();
}

void AreaAttack::remove_mark() {
    // The mark hangs on the enemy and may have gone with it, so the handle is asked first.
    if (SniperMark* mark = mark_.get())
        mark->remove_later();
    mark_.reset();
}

void AreaAttack::_on_attack(EnemyBase* target, double dt, const EnemyList& /*valid_enemies*/) {
    if (!_cooldown_allows(dt, attack_interval))
        return;
    // One sound covers both shots of a double shot. The chance is rolled once, so an attack fires
    // twice at most.
    _play_attack_sfx();
    if (single_target) {
        shoot(target);
        if (double_shot_chance > 0.0 && roll(double_shot_chance))
            shoot(target);
    } else if (target) {
        lay_patch(*target);
    }
}

void AreaAttack::shoot(EnemyBase* enemy) {
    if (enemy) {
        enemy->apply_damage(damage + bonus_damage);
        if (slow_multiplier < 1.0)
            enemy->apply_slow(slow_multiplier, slow_duration);
    }
    flash();
}

void AreaAttack::flash() {
    if (!has_cell())
        return;
    auto flash = std::make_unique<AttackFlash>(static_cast<float>(effect_radius), effect_color,
                                               EFFECT_LIFETIME);
    flash->set_position(to_local(cell_center()));
    add_child(std::move(flash));
}

void AreaAttack::lay_patch(const EnemyBase& target) {
    if (!has_cell() || !enemy_view())
        return;
    // The place is read once, so the patch stays where the target stood when it walks on. The
    // damage is summed here too, so a later bonus does not reach a patch already laid.
    const engine::Vec2 at = target.global_position();
    auto patch = std::make_unique<GroundPatch>();
    patch->setup(at, effect_radius, damage + bonus_damage, ground_tick_interval, ground_lifetime,
                 enemy_view(), effect_color, burn_dps, burn_duration);
    patch->set_position(to_local(at));
    add_child(std::move(patch));
}

}  // namespace game
