#pragma once

#include "engine/core/handle.hpp"
#include "game/plants/plant_attack_base.hpp"

namespace engine {
class SoundPlayer;
}

namespace game {

// The corn's lob: every interval it throws a spinning butter at its target; a hit damages
// and slows it, and from level 3 may hold it in place. The hold is a slow of multiplier 0
// in the enemy's one slow slot, so it lasts as long as the longest slow there (a fresh hit's
// 3 s, or a pumpkin vine's hold when that is longer). Flying enemies are never taken.
class CornAttack : public PlantAttackBase {
public:
    static constexpr LevelTable LEVEL_STATS{{{1.0, 1.5}, {1.25, 1.5}, {1.5, 1.25}}};
    static constexpr double STUN_CHANCE = 0.5;
    static constexpr double STUN_DURATION = 1.0;
    static constexpr const char* THROW_SFX = "assets/sounds/corn_throw.wav";
    static constexpr float THROW_VOLUME_DB = -8.0f;
    static constexpr const char* HIT_SFX = "assets/sounds/butter_splat.wav";
    static constexpr float HIT_VOLUME_DB = -6.0f;
    static constexpr double SPLASH_LIFETIME = 0.25;

    // --- settings; damage and interval are replaced by the level row ---
    double damage_per_shot = 1.0;
    double attack_interval = 1.5;
    double slow_multiplier = 0.5;
    double slow_duration = 3.0;

    CornAttack();

    void entered() override;
    bool _accepts_enemy(const EnemyBase& enemy) const override;
    void _on_attack(EnemyBase* target, double dt, const EnemyList& valid_enemies) override;
    // A butter reached `target` (null when it is gone).
    void _on_butter_hit(EnemyBase* target);

private:
    void throw_butter(EnemyBase& target);
    void splash_at(engine::Vec2 on_map);

    engine::Handle<engine::SoundPlayer> throw_sfx_;
    engine::Handle<engine::SoundPlayer> hit_sfx_;
};

}  // namespace game
