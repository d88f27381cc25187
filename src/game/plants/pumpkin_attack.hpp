#pragma once

#include "game/plants/plant_attack_base.hpp"

namespace game {

// The pumpkin's binding vine: every interval it lashes its target with a swaying vine from
// the cell centre, damages it and holds it still for control_duration; from level 3 a
// second vine binds the enemy in reach nearest the first target. Flying enemies are taken.
class PumpkinAttack : public PlantAttackBase {
public:
    static constexpr LevelTable LEVEL_STATS{{{1.0, 2.0}, {1.0, 1.75}, {1.5, 1.75}}};

    // --- settings; damage and interval are replaced by the level row ---
    double damage = 1.0;
    double attack_interval = 2.0;
    // How long a vined enemy is held and the vine shown.
    double control_duration = 1.0;

    PumpkinAttack();

    void entered() override;
    void _on_attack(EnemyBase* target, double dt, const EnemyList& valid_enemies) override;

private:
    // The valid enemy other than `first` nearest to it; the earlier one on ties.
    static EnemyBase* nearest_to(const EnemyBase& first, const EnemyList& valid_enemies);
    void bind(EnemyBase& enemy);
};

}  // namespace game
