#pragma once

#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/math/rgba.hpp"
#include "game/plants/plant_attack_base.hpp"

namespace engine {
class SoundPlayer;
}

namespace game {

// The onion's lightning: every interval it strikes its target with a zig-zag bolt from the
// cell centre; from level 3 the strike also jumps to the two enemies in reach nearest the
// target, for half damage, each with a bolt of its own from the plant.
class OnionAttack : public PlantAttackBase {
public:
    static constexpr LevelTable LEVEL_STATS{{{1.75, 1.0}, {1.75, 0.75}, {2.0, 0.5}}};
    static constexpr size_t CHAIN_COUNT = 2;
    static constexpr double CHAIN_DAMAGE_FRACTION = 0.5;
    static constexpr float BOLT_WIDTH = 3.5f;
    static constexpr engine::Rgba BOLT_COLOR{0.8f, 0.93f, 1.0f, 1.0f};
    static constexpr float CHAIN_BOLT_WIDTH = 2.0f;
    static constexpr engine::Rgba CHAIN_BOLT_COLOR{0.85f, 0.6f, 1.0f, 1.0f};
    static constexpr const char* ZAP_SFX = "assets/sounds/onion_zap.wav";
    static constexpr float ZAP_VOLUME_DB = -6.0f;

    // --- settings, replaced by the level row ---
    double damage_per_shot = 1.75;
    double attack_interval = 1.0;

    OnionAttack();

    void entered() override;
    void _on_attack(EnemyBase* target, double dt, const EnemyList& valid_enemies) override;

private:
    void strike(EnemyBase& target, const EnemyList& valid_enemies);
    void chain(const EnemyBase& target, const EnemyList& valid_enemies, double main_damage);
    void draw_bolt(const EnemyBase& enemy, float width, engine::Rgba color);

    engine::Handle<engine::SoundPlayer> zap_sfx_;
    // Chain candidates by squared distance to the target, kept between strikes.
    std::vector<std::pair<float, EnemyBase*>> candidates_;
};

}  // namespace game
