#pragma once

#include "engine/core/element.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "game/enemies/enemy_view.hpp"

namespace game {

// A burning patch of ground laid by an area attack: every tick it hurts, and may set on fire,
// every enemy (flying ones too) whose hit rectangle meets its square, until its lifetime ends.
// It fades in, holds and fades out over that lifetime.
class GroundPatch : public engine::Element {
public:
    static constexpr float PATCH_ALPHA = 0.5f;
    static constexpr double FADE_IN_TIME = 0.15;
    static constexpr double FADE_OUT_TIME = 0.25;
    static constexpr int LAYER = 5;
    static constexpr int CORNERS = 20;

    GroundPatch();

    // Before the patch is added; `patch_center` is on the map.
    void setup(engine::Vec2 patch_center, double patch_radius, double patch_damage,
               double patch_tick, double patch_lifetime, EnemyView enemies,
               engine::Rgba patch_color, double patch_burn_dps = 0.0,
               double patch_burn_duration = 0.0);

    engine::Vec2 center() const { return center_; }
    double radius() const { return radius_; }
    double damage() const { return damage_; }
    double tick_interval() const { return tick_interval_; }
    double lifetime() const { return lifetime_; }
    double burn_dps() const { return burn_dps_; }
    double burn_duration() const { return burn_duration_; }
    engine::Rgba patch_color() const { return patch_color_; }
    double elapsed() const { return elapsed_; }
    // The square the ticks hurt in, on the map.
    engine::Rect damage_area() const;

    void entered() override;
    void step(double dt) override;
    void draw(engine::Canvas& canvas) const override;

private:
    void hurt_enemies_inside();

    engine::Vec2 center_;
    double radius_ = 55.0;
    double damage_ = 1.0;
    double tick_interval_ = 0.5;
    double lifetime_ = 2.0;
    double burn_dps_ = 0.0;
    double burn_duration_ = 0.0;
    engine::Rgba patch_color_{1.0f, 0.4f, 0.15f, 0.9f};
    EnemyView enemies_;
    double elapsed_ = 0.0;
    double tick_accumulator_ = 0.0;
};

}  // namespace game
