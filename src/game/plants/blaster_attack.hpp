#pragma once

#include <string>

#include "engine/math/rgba.hpp"
#include "game/plants/plant_attack_base.hpp"

namespace game {

class BlasterBullet;

// The projectile attack: volleys of bullets from the cell centre at the base's target. Its
// settings make the cucumber's boomerang, the blueberry's executing fog ball and the cactus's
// piercing needle; bullets read them live, so buffs reach bullets in flight.
class BlasterAttack : public PlantAttackBase {
public:
    static constexpr const char* ATTACK_SFX = "assets/sounds/hero_arrow.wav";

    BlasterAttack();

    // --- settings ---
    double damage = 2.0;
    // Seconds between volleys; boomerangs ignore it.
    double attack_interval = 1.2;
    double bullet_speed = 640.0;
    engine::Rgba bullet_color{0.35f, 0.8f, 0.4f, 1.0f};
    double bullet_radius = 9.0;
    bool homing = true;
    // Further enemies a bullet may hit after its first.
    int piercing = 0;
    bool needle = false;
    // A hit on an enemy at or below this fraction of its max health kills it.
    double execute_ratio = 0.0;
    // An enemy left at or below this health by a hit is killed.
    double execute_hp = 0.0;
    bool mist = false;
    // Out and back, one volley in the air at a time, no cooldown.
    bool boomerang = false;
    // 0: up to the edge of the reach in the direction of flight.
    double boomerang_range = 0.0;
    int extra_projectiles = 0;
    double spread_angle = 0.2;
    LevelTable level_stats{{{2.0, 1.2}, {2.0, 1.2}, {2.0, 1.2}}};

    // Bullets of this component that are still flying.
    int bullets_in_flight() const;
    // Outward distance of a boomerang leaving the cell centre along `direction`.
    double boomerang_range_for(engine::Vec2 direction) const;

    void entered() override;
    std::string _get_attack_sfx_stream() const override;
    void _on_attack(EnemyBase* target, double dt, const EnemyList& valid_enemies) override;

private:
    void fire_volley(EnemyBase* target, const EnemyList& valid_enemies);
    void launch(EnemyBase& target, float turn);
};

}  // namespace game
