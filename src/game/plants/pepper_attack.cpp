/*
 * Runs a flame that follows the current target and burns on a tick. Acquiring or losing a target
 * sets the firing flag and the looping sound; each attack step then reshapes the strip, advances
 * the tick and moves the opacity, while idle steps only fade. The strip in flame_ is shared:
 * burn() tests enemies against the same zone the layers take their corners from.
 */
#include "game/plants/pepper_attack.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/sound_player.hpp"
#include "engine/core/random_source.hpp"
#include "game/plants/flame_layer.hpp"

namespace game {

namespace {

// Sums of fixed steps drift a hair off whole intervals (30 x 1/60 < 0.5); this much is
// forgiven so a tick comes on the step it is due.
constexpr double STEP_ROUNDING = 1e-9;

}  // namespace

PepperAttack::PepperAttack() {
    set_name("PepperAttack");
}

void PepperAttack::entered() {
    PlantAttackBase::entered();
    const LevelStats& row = level_row(LEVEL_STATS);
    damage_per_tick = row.damage;
    attack_interval = row.attack_interval;
    build_flame_layers();
    build_flame_sfx();
}

void PepperAttack::build_flame_layers() {
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i])
            continue;
        auto* layer = emplace_child<FlameLayer>(FLAME_COLORS[i]);
        layer->set_layer(FLAME_DRAW_LAYER);
        layer->set_visible(false);
        if (i == 0)
            layer->set_outline(FLAME_OUTLINE_COLOR, FLAME_OUTLINE_WIDTH);
        layers_[i] = layer;
    }
}

void PepperAttack::build_flame_sfx() {
    if (flame_sfx_)
        return;
    engine::SoundPlayer* player = add_effect_sound("FlameSfx", FLAME_SFX, FLAME_VOLUME_DB);
    player->set_looping(true);
    flame_sfx_ = player;
}

FlameLayer* PepperAttack::flame_layer(size_t index) const {
    return layers_.at(index).get();
}

bool PepperAttack::is_flame_sounding() const {
    return flame_sfx_ && flame_sfx_->is_playing();
}

bool PepperAttack::_accepts_enemy(const EnemyBase& enemy) const {
    return !enemy.is_flying;
}

// A switch of target calls _on_target_lost() and then this within one step, so the loop restarts,
// but the flag is true again before the fade runs and the flame does not dip.
void PepperAttack::_on_target_acquired(EnemyBase* /*target*/) {
    firing_ = true;
    if (flame_sfx_ && !flame_sfx_->is_playing())
        flame_sfx_->play();
}

void PepperAttack::_on_target_lost() {
    firing_ = false;
    if (flame_sfx_ && flame_sfx_->is_playing())
        flame_sfx_->stop();
}

void PepperAttack::_on_idle(double dt) {
    fade_flame(dt);
}

void PepperAttack::_on_attack(EnemyBase* target, double dt, const EnemyList& valid_enemies) {
    // The strip must follow the target before a tick falls due, or burn() would test against the
    // previous step's flame.
    reshape_flame(*target, dt);
    advance_ticks(dt, valid_enemies);
    fade_flame(dt);
}

void PepperAttack::reshape_flame(const EnemyBase& target, double dt) {
    flame_ = FlameZone::toward(cell_center(), target.global_position());
    // Wrapped to one turn so the float keeps its precision however long the flame burns.
    flicker_phase_ = std::fmod(flicker_phase_ + FLICKER_SPEED * static_cast<float>(dt),
                               2.0f * std::numbers::pi_v<float>);
    engine::RandomSource* rng = random();
    // For a cell 100 px wide the root lies 100 * 0.2 + 26 = 46 px from the centre.
    const float mouth = cell_rect().size.x * FACE_SHARE + FLAME_HALF_WIDTHS[0];
    for (size_t i = 0; i < layers_.size(); ++i) {
        FlameLayer* layer = layers_[i].get();
        if (!layer)
            continue;
        const engine::Vec2 jitter =
            rng ? engine::Vec2{static_cast<float>(rng->real(-JITTER_PX, JITTER_PX)),
                               static_cast<float>(rng->real(-JITTER_PX, JITTER_PX))}
                : engine::Vec2{};
        layer->set_corners(flame_.tongue(FLAME_HALF_WIDTHS[i], jitter, mouth),
                           flicker_phase_ + LAYER_PHASE_STEP * static_cast<float>(i));
    }
}

double PepperAttack::tick_length() const {
    // A stopped or negative speed would never tick again; treat it as no buff.
    return attack_speed_multiplier > 0.0 ? attack_interval / attack_speed_multiplier
                                         : attack_interval;
}

void PepperAttack::advance_ticks(double dt, const EnemyList& valid_enemies) {
    // Time counts only while attacking and is kept when a target is lost, so a new target may meet
    // a partly elapsed tick.
    tick_accumulator_ += dt;
    if (tick_accumulator_ + STEP_ROUNDING < tick_length())
        return;
    // Any overshoot is dropped, so at most one tick comes per step.
    tick_accumulator_ = 0.0;
    _play_attack_sfx();
    burn(valid_enemies);
}

void PepperAttack::burn(const EnemyList& valid_enemies) {
    const double damage = damage_per_tick + bonus_damage;
    for (const auto& handle : valid_enemies) {
        EnemyBase* enemy = handle.get();
        // Enemies besides the target burn too, judged by their position and not their hit
        // rectangle.
        if (!enemy || !flame_.covers(enemy->global_position()))
            continue;
        // Damage first, so a tick is not raised by the vulnerability it sets.
        enemy->apply_damage(damage);
        if (level >= 3)
            enemy->apply_vulnerability(VULNERABILITY_MULTIPLIER, VULNERABILITY_DURATION);
    }
}

void PepperAttack::fade_flame(double dt) {
    const float goal = firing_ ? 1.0f : 0.0f;
    // At 60 steps per second the opacity moves 0.2 a step, so a full fade takes five; the clamp
    // below stops it at the goal.
    const auto reach = static_cast<float>(ALPHA_SPEED * dt);
    flame_opacity_ = flame_opacity_ < goal ? std::min(goal, flame_opacity_ + reach)
                                           : std::max(goal, flame_opacity_ - reach);
    for (const auto& handle : layers_) {
        if (FlameLayer* layer = handle.get()) {
            layer->set_opacity(flame_opacity_);
            layer->set_visible(flame_opacity_ > SHOWN_OPACITY);
        }
    }
}

}  // namespace game
