/*
 * Strikes without a projectile: damage lands at once and the bolts are only a picture of it. The
 * base class picks the target and calls _on_attack() while there is one; once the cooldown lets a
 * shot through, strike() hurts the target and, at high levels, chain() hurts its nearest
 * neighbours from the same list of valid enemies.
 */
#include "game/plants/onion_attack.hpp"

#include <algorithm>

#include "engine/audio/sound_player.hpp"
#include "game/plants/lightning_bolt.hpp"

namespace game {

OnionAttack::OnionAttack() {
    set_name("OnionAttack");
}

void OnionAttack::entered() {
    PlantAttackBase::entered();
    const LevelStats& row = level_row(LEVEL_STATS);
    damage_per_shot = row.damage;
    attack_interval = row.attack_interval;
    if (!zap_sfx_)
        zap_sfx_ = add_effect_sound("ZapSfx", ZAP_SFX, ZAP_VOLUME_DB);
}

void OnionAttack::_on_attack(EnemyBase* target, double dt, const EnemyList& valid_enemies) {
    if (!_cooldown_allows(dt, attack_interval))
        return;
    _play_attack_sfx();
    strike(*target, valid_enemies);
}

void OnionAttack::strike(EnemyBase& target, const EnemyList& valid_enemies) {
    const double main_damage = damage_per_shot + bonus_damage;
    target.apply_damage(main_damage);
    draw_bolt(target, BOLT_WIDTH, BOLT_COLOR);
    if (zap_sfx_)
        zap_sfx_->play();
    if (level >= 3)
        chain(target, valid_enemies, main_damage);
}

void OnionAttack::chain(const EnemyBase& target, const EnemyList& valid_enemies,
                        double main_damage) {
    const engine::Vec2 from = target.global_position();
    // Pointers from an earlier strike may be stale, so only the storage is reused.
    candidates_.clear();
    for (const auto& handle : valid_enemies) {
        EnemyBase* enemy = handle.get();
        if (enemy && enemy != &target)
            candidates_.emplace_back((enemy->global_position() - from).length_squared(), enemy);
    }
    const size_t hops = std::min(candidates_.size(), CHAIN_COUNT);
    // Only the front needs order: of 8 candidates just the nearest 2 are sorted. Squared distances
    // rank the same as real ones.
    std::partial_sort(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(hops),
                      candidates_.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < hops; ++i) {
        EnemyBase& enemy = *candidates_[i].second;
        // Bonus damage is halved too: 2.0 plus a bonus of 1.0 gives 1.5 per hop.
        enemy.apply_damage(main_damage * CHAIN_DAMAGE_FRACTION);
        draw_bolt(enemy, CHAIN_BOLT_WIDTH, CHAIN_BOLT_COLOR);
    }
}

void OnionAttack::draw_bolt(const EnemyBase& enemy, float width, engine::Rgba color) {
    const engine::Vec2 from = cell_center();
    const engine::Vec2 to = enemy.global_position();
    // Damage is already dealt, so an enemy too near the cell centre only goes without a bolt.
    if (!LightningBolt::spans(from, to))
        return;
    emplace_child<LightningBolt>(width, color)->shape(from, to, random());
}

}  // namespace game
