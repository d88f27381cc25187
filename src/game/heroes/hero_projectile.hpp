#pragma once

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/rgba.hpp"
#include "game/enemies/enemy_base.hpp"

namespace game {

// A hero's shot: flies straight at its target's hit-rectangle centre, taken afresh every
// fixed step so it follows the target, and deals its damage on arrival. An orb in its
// colour, or an arrow that turns to face where it flies. Without a target it leaves.
class HeroProjectile : public engine::Element {
public:
    static constexpr float HIT_DISTANCE = 26.0f;
    static constexpr int LAYER = 15;

    HeroProjectile();

    // Before it is added to the map.
    void setup(EnemyBase* target, double speed, double damage, engine::Rgba color, bool is_arrow);

    EnemyBase* target() const { return target_.get(); }
    double damage() const { return damage_; }
    bool is_arrow() const { return is_arrow_; }

    void step(double dt) override;
    void draw(engine::Canvas& canvas) const override;

private:
    void hit(EnemyBase& target);
    void draw_orb(engine::Canvas& canvas) const;
    void draw_arrow(engine::Canvas& canvas) const;

    engine::Handle<EnemyBase> target_;
    double speed_ = 700.0;
    double damage_ = 0.0;
    engine::Rgba color_ = engine::Rgba::white();
    bool is_arrow_ = false;
};

}  // namespace game
