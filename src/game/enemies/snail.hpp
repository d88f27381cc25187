#pragma once

#include "game/enemies/enemy_base.hpp"

namespace game {

// The snail: slow, heals every other live enemy near it once per heal interval, and is hit
// on its shell, a square 130 px to the right of its picture whichever way it walks. Its
// picture faces left.
class Snail : public EnemyBase {
public:
    static constexpr float HIT_OFFSET_X = 130.0f;

    Snail();

    double heal_radius = 180.0;
    double heal_amount = 1.0;
    double heal_interval = 1.0;

    // The battle's enemy list (a copy each call); the spawner hands it over before the
    // snail enters the map. Without one the snail heals nobody.
    void set_enemy_provider(EnemyProvider provider) { enemy_provider_ = std::move(provider); }
    bool has_enemy_provider() const { return static_cast<bool>(enemy_provider_); }

    engine::Rect get_hit_rect() const override;
    void step(double dt) override;

protected:
    void set_up_kind() override;
    bool picture_faces_left() const override { return true; }

private:
    void heal_neighbours();

    EnemyProvider enemy_provider_;
    double heal_clock_ = 0.0;
};

}  // namespace game
