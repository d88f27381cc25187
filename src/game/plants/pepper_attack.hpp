#pragma once

#include <array>

#include "engine/core/handle.hpp"
#include "engine/math/rgba.hpp"
#include "game/plants/flame_zone.hpp"
#include "game/plants/plant_attack_base.hpp"

namespace engine {
class SoundPlayer;
}

namespace game {

class FlameLayer;

// The pepper's flamethrower: while a ground enemy is in reach it shows a tapering,
// flickering flame from the cell centre through the target, keeps a flame loop sounding,
// and at every tick burns each valid enemy standing on the flame. From level 3 each tick
// also leaves the burnt enemies vulnerable. Flying enemies are never taken.
class PepperAttack : public PlantAttackBase {
public:
    static constexpr LevelTable LEVEL_STATS{{{1.0, 0.5}, {1.25, 0.5}, {1.5, 0.25}}};
    static constexpr double VULNERABILITY_MULTIPLIER = 1.1;
    static constexpr double VULNERABILITY_DURATION = 2.0;
    static constexpr const char* FLAME_SFX = "assets/sounds/pepper_flame.wav";
    static constexpr float FLAME_VOLUME_DB = -10.0f;
    static constexpr float JITTER_PX = 3.0f;
    // Opacity change per second; a full fade takes 1/12 s.
    static constexpr double ALPHA_SPEED = 12.0;
    // Outer to inner: red, orange, yellow; the narrowest is drawn on top.
    static constexpr std::array<float, 3> FLAME_HALF_WIDTHS{26.0f, 16.0f, 8.0f};
    static constexpr std::array<engine::Rgba, 3> FLAME_COLORS{
        engine::Rgba{1.0f, 0.25f, 0.1f, 1.0f}, engine::Rgba{1.0f, 0.55f, 0.1f, 1.0f},
        engine::Rgba{1.0f, 0.88f, 0.3f, 1.0f}};
    // Radians per second the licks of the flame's edges travel; each layer is a step on.
    // The drawn flame leaves the pepper's mouth, clear of its face: its root is this share of
    // the cell's width plus the widest layer's half-width out from the cell centre. The
    // burning strip still starts at the centre.
    static constexpr float FACE_SHARE = 0.2f;
    static constexpr float FLICKER_SPEED = 16.0f;
    static constexpr float LAYER_PHASE_STEP = 2.0f;
    // Rim of the outer layer.
    static constexpr engine::Rgba FLAME_OUTLINE_COLOR{0.72f, 0.12f, 0.05f, 1.0f};
    static constexpr float FLAME_OUTLINE_WIDTH = 3.0f;
    // Above the enemies it burns, below vines, butter and bolts.
    static constexpr int FLAME_DRAW_LAYER = 11;
    // Layers at or below this opacity are hidden.
    static constexpr float SHOWN_OPACITY = 0.01f;

    // --- settings, replaced by the level row ---
    double damage_per_tick = 1.0;
    double attack_interval = 0.5;

    PepperAttack();

    bool is_firing() const { return firing_; }
    float flame_opacity() const { return flame_opacity_; }
    double tick_accumulator() const { return tick_accumulator_; }
    // The burning strip as last reshaped.
    const FlameZone& flame() const { return flame_; }
    // 0 red, 1 orange, 2 yellow.
    FlameLayer* flame_layer(size_t index) const;
    bool is_flame_sounding() const;

    void entered() override;

    bool _accepts_enemy(const EnemyBase& enemy) const override;
    void _on_target_acquired(EnemyBase* target) override;
    void _on_target_lost() override;
    void _on_idle(double dt) override;
    void _on_attack(EnemyBase* target, double dt, const EnemyList& valid_enemies) override;

private:
    void build_flame_layers();
    void build_flame_sfx();
    void reshape_flame(const EnemyBase& target, double dt);
    void advance_ticks(double dt, const EnemyList& valid_enemies);
    void burn(const EnemyList& valid_enemies);
    void fade_flame(double dt);
    double tick_length() const;

    bool firing_ = false;
    float flame_opacity_ = 0.0f;
    double tick_accumulator_ = 0.0;
    float flicker_phase_ = 0.0f;
    FlameZone flame_;
    std::array<engine::Handle<FlameLayer>, 3> layers_;
    engine::Handle<engine::SoundPlayer> flame_sfx_;
};

}  // namespace game
