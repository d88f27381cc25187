/*
 * Turns a ready cooldown into a thrown butter and a landed butter into damage, slow, splash and
 * sound. The effects wait for the butter's callback, so they use the corn's settings at the moment
 * of the hit, not of the throw.
 */
#include "game/plants/corn_attack.hpp"

#include <memory>

#include "engine/audio/sound_player.hpp"
#include "engine/core/random_source.hpp"
#include "game/plants/butter_projectile.hpp"
#include "game/plants/butter_splash.hpp"

namespace game {

CornAttack::CornAttack() {
    set_name("CornAttack");
}

void CornAttack::entered() {
    PlantAttackBase::entered();
    const LevelStats& row = level_row(LEVEL_STATS);
    damage_per_shot = row.damage;
    attack_interval = row.attack_interval;
    // The handles are checked so that entering again does not add a second pair of sounds.
    if (!throw_sfx_)
        throw_sfx_ = add_effect_sound("ThrowSfx", THROW_SFX, THROW_VOLUME_DB);
    if (!hit_sfx_)
        hit_sfx_ = add_effect_sound("HitSfx", HIT_SFX, HIT_VOLUME_DB);
}

bool CornAttack::_accepts_enemy(const EnemyBase& enemy) const {
    return !enemy.is_flying;
}

void CornAttack::_on_attack(EnemyBase* target, double dt, const EnemyList& /*valid_enemies*/) {
    if (!_cooldown_allows(dt, attack_interval))
        return;
    _play_attack_sfx();
    throw_butter(*target);
}

void CornAttack::throw_butter(EnemyBase& target) {
    const engine::Rect cell = cell_rect();
    // Placed at the top of the cell before it enters; entering lifts it from there.
    auto made = std::make_unique<ButterProjectile>();
    // The order matters: entering shifts the butter from its set position, and setup() measures
    // the distance from the shifted one.
    made->set_position(to_local({cell.center().x, cell.top()}));
    auto* butter = add_child(std::move(made));
    // The callback holds a handle, not a bare pointer, so a butter that outlives its corn lands
    // without effect.
    engine::Handle<CornAttack> self = this;
    butter->setup(&target, [self](EnemyBase* hit) {
        if (CornAttack* corn = self.get())
            corn->_on_butter_hit(hit);
    });
    if (throw_sfx_)
        throw_sfx_->play();
}

void CornAttack::_on_butter_hit(EnemyBase* target) {
    if (!target)
        return;
    target->apply_damage(damage_per_shot + bonus_damage);
    target->apply_slow(slow_multiplier, slow_duration);
    // The level is tested first, so no roll is made below level 3.
    if (level >= 3 && roll(STUN_CHANCE))
        target->apply_slow(0.0, STUN_DURATION);
    splash_at(target->global_position());
    if (hit_sfx_)
        hit_sfx_->play();
}

// The splash is a child of the corn and is placed once in map coordinates, so it stays where the
// hit happened while the enemy walks on.
void CornAttack::splash_at(engine::Vec2 on_map) {
    auto* splash = emplace_child<ButterSplash>(SPLASH_LIFETIME);
    splash->set_global_position(on_map);
}

}  // namespace game
