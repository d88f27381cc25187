#pragma once

#include <string>

#include "engine/core/handle.hpp"
#include "engine/math/rgba.hpp"
#include "game/plants/plant_attack_base.hpp"

namespace game {

class SniperMark;

// Two attacks in one: in area mode it lays a burning ground patch under its target (tomato);
// in single-target mode it is a sniper that shoots its target directly, maybe twice, flashes
// at the plant and marks the target with a pulsing crosshair (eggplant).
class AreaAttack : public PlantAttackBase {
public:
    static constexpr double EFFECT_LIFETIME = 0.3;
    static constexpr const char* ATTACK_SFX = "assets/sounds/onion_zap.wav";

    AreaAttack();

    // --- settings ---
    double damage = 1.0;
    double attack_interval = 2.0;
    engine::Rgba effect_color{1.0f, 0.45f, 0.15f, 0.9f};
    // Radius of the flash; half the side of a patch's damage square.
    double effect_radius = 55.0;
    // Below 1: every sniper shot also slows.
    double slow_multiplier = 1.0;
    double slow_duration = 0.0;
    bool single_target = false;
    // Data path of the crosshair; empty shows no mark.
    std::string sniper_icon;
    double double_shot_chance = 0.0;
    double ground_lifetime = 2.0;
    double ground_tick_interval = 0.5;
    double burn_dps = 0.0;
    double burn_duration = 0.0;
    LevelTable level_stats{{{1.0, 2.0}, {1.0, 2.0}, {1.0, 2.0}}};

    // The crosshair on the current target, if any.
    SniperMark* sniper_mark() const;

    void entered() override;
    // A plant that goes takes its mark off the enemy.
    void exiting() override;
    std::string _get_attack_sfx_stream() const override;
    void _on_target_acquired(EnemyBase* target) override;
    void _on_target_lost() override;
    void _on_attack(EnemyBase* target, double dt, const EnemyList& valid_enemies) override;

private:
    void shoot(EnemyBase* enemy);
    void flash();
    void lay_patch(const EnemyBase& target);
    void remove_mark();

    engine::Handle<SniperMark> mark_;
};

}  // namespace game
