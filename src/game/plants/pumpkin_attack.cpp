/*
 * Strikes one or two enemies at each interval. entered() loads the level row, _on_attack() waits
 * for the cooldown, and bind() does everything that happens to one enemy, so both targets are
 * treated alike.
 */
#include "game/plants/pumpkin_attack.hpp"

#include "game/plants/vine_visual.hpp"

namespace game {

PumpkinAttack::PumpkinAttack() {
    set_name("PumpkinAttack");
}

void PumpkinAttack::entered() {
    PlantAttackBase::entered();
    const LevelStats& row = level_row(LEVEL_STATS);
    damage = row.damage;
    attack_interval = row.attack_interval;
}

void PumpkinAttack::_on_attack(EnemyBase* target, double dt, const EnemyList& valid_enemies) {
    // At level 2 with a speed multiplier of 1.25 the next strike comes after 1.75 / 1.25 = 1.4
    // seconds.
    if (!_cooldown_allows(dt, attack_interval))
        return;
    _play_attack_sfx();
    bind(*target);
    if (level < 3)
        return;
    if (EnemyBase* second = nearest_to(*target, valid_enemies))
        bind(*second);
}

EnemyBase* PumpkinAttack::nearest_to(const EnemyBase& first, const EnemyList& valid_enemies) {
    const engine::Vec2 from = first.global_position();
    EnemyBase* best = nullptr;
    float best_distance = 0.0f;
    for (const auto& handle : valid_enemies) {
        EnemyBase* enemy = handle.get();
        if (!enemy || enemy == &first)
            continue;
        // Squared lengths sort like real ones and need no root: an offset of (3, 4) counts as 25.
        // The strict comparison keeps the earlier enemy on ties.
        const float distance = (enemy->global_position() - from).length_squared();
        if (!best || distance < best_distance) {
            best = enemy;
            best_distance = distance;
        }
    }
    return best;
}

void PumpkinAttack::bind(EnemyBase& enemy) {
    enemy.apply_damage(damage + bonus_damage);
    // Multiplier 0 holds it; the enemy's slow slot keeps the longer of this and any slow
    // it already carries.
    enemy.apply_slow(0.0, control_duration);
    emplace_child<VineVisual>()->setup(cell_center(), &enemy, control_duration);
}

}  // namespace game
