/*
 * Chooses a target for a plant each step and hands control to the subclass hooks. step() checks
 * sleep, stun and cell in that order, gathers the active enemies in reach, takes the nearest and
 * calls either _on_idle() or _on_attack(), reporting gained and lost targets before that. setup()
 * must supply the cell and the enemy view first, as without them no target is sought. The
 * cooldown, sound and random helpers are there for subclasses to call.
 */
#include "game/plants/plant_attack_base.hpp"

#include <utility>

#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_player.hpp"
#include "engine/core/random_source.hpp"
#include "engine/core/stage.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/services/services.hpp"

namespace game {

namespace {

// Sums of 1/60 s steps drift by a few ulps; this keeps timed rules on whole steps.
constexpr double STEP_TOLERANCE = 1e-9;

}  // namespace

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool PlantAttackBase::overlaps_with_area(const engine::Rect& a, const engine::Rect& b) {
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
           b.top() < a.bottom();
}

PlantAttackBase::PlantAttackBase() : engine::Element("PlantAttack") {}

PlantAttackBase::~PlantAttackBase() = default;

void PlantAttackBase::setup(PlantCell* target_cell, EnemyView enemies) {
    cell_ = target_cell;
    enemy_view_ = std::move(enemies);
}

PlantCell* PlantAttackBase::cell() const {
    return cell_.get();
}

bool PlantAttackBase::has_cell() const {
    return cell_.is_alive();
}

engine::Rect PlantAttackBase::cell_rect() const {
    const PlantCell* target_cell = cell_.get();
    return target_cell ? target_cell->global_rect() : engine::Rect{};
}

engine::Rect PlantAttackBase::get_attack_rect() const {
    if (!has_cell())
        return {};
    const engine::Rect base = cell_rect();
    // The multiplier scales the margins and not the cell: a 100 px cell with 50 px left and right
    // at 1.2 reaches 220 px across.
    const double m = weather_range_multiplier;
    const auto left = static_cast<float>(range_left_px * m);
    const auto right = static_cast<float>(range_right_px * m);
    const auto top = static_cast<float>(range_top_px * m);
    const auto bottom = static_cast<float>(range_bottom_px * m);
    return {base.left() - left, base.top() - top, base.size.x + left + right,
            base.size.y + top + bottom};
}

void PlantAttackBase::apply_stun(double duration) {
    // Stuns do not add up: with 2 s left, a new 1 s stun changes nothing.
    stun_timer_ = std::max(stun_timer_, duration);
}

void PlantAttackBase::entered() {
    ensure_attack_sfx();
}

void PlantAttackBase::ensure_attack_sfx() {
    if (attack_sfx_)
        return;
    const std::string stream = _get_attack_sfx_stream();
    if (stream.empty())
        return;
    attack_sfx_ = add_effect_sound("AttackSfx", stream, ATTACK_SFX_DB);
}

engine::SoundPlayer* PlantAttackBase::add_effect_sound(const char* name, std::string stream,
                                                       float volume_db) {
    auto* player = emplace_child<engine::SoundPlayer>(name);
    player->set_bus(std::string(engine::Mixer::SFX));
    player->set_stream(std::move(stream));
    player->set_volume_db(volume_db);
    return player;
}

void PlantAttackBase::_play_attack_sfx() {
    ensure_attack_sfx();
    if (attack_sfx_)
        attack_sfx_->play();
    // Emitted even when there is no player, so listeners learn of silent attacks too.
    struck.emit();
}

std::string PlantAttackBase::_get_attack_sfx_stream() const {
    return DEFAULT_ATTACK_SFX;
}

bool PlantAttackBase::_accepts_enemy(const EnemyBase& enemy) const {
    return !(ground_only && enemy.is_flying);
}

void PlantAttackBase::step(double dt) {
    // Sleep comes first, so a stun does not run down while the plant sleeps.
    if (is_sleeping)
        return;
    if (stun_timer_ > STEP_TOLERANCE) {
        // The step that brings the timer to zero is still lost; hooks resume on the next one.
        stun_timer_ = std::max(stun_timer_ - dt, 0.0);
        return;
    }
    stun_timer_ = 0.0;
    if (!has_cell() || !enemy_view_) {
        lose_target();
        return;
    }
    collect_valid_enemies();
    EnemyBase* target = _pick_nearest(valid_enemies_);
    if (!target) {
        lose_target();
        _on_idle(dt);
        return;
    }
    // The flag is needed beside the handle: an empty handle alone cannot tell a target that is
    // gone, whose loss must still be reported, from having had none.
    if (!has_target_ || current_target_.get() != target)
        change_target(target);
    _on_attack(target, dt, valid_enemies_);
}

void PlantAttackBase::collect_valid_enemies() {
    // Rebuilt on each targeting step in a reused buffer; hooks get a reference to it and must not
    // keep it.
    valid_enemies_.clear();
    const engine::Rect reach = get_attack_rect();
    for (const auto& handle : current_enemies()) {
        const EnemyBase* enemy = handle.get();
        if (enemy && enemy->is_active() && _accepts_enemy(*enemy) &&
            overlaps_with_area(enemy->get_hit_rect(), reach))
            valid_enemies_.push_back(handle);
    }
}

const EnemyList& PlantAttackBase::current_enemies() const {
    const engine::Stage* on_stage = stage();
    return enemy_view_.enemies(on_stage ? on_stage->step_count() : 0);
}

EnemyBase* PlantAttackBase::_pick_nearest(const EnemyList& enemies,
                                          const EnemyBase* excluded) const {
    const engine::Vec2 center = cell_center();
    EnemyBase* best = nullptr;
    float best_distance = 0.0f;
    for (const auto& handle : enemies) {
        EnemyBase* enemy = handle.get();
        if (!enemy || enemy == excluded)
            continue;
        // Squared distance is enough for ranking. On a tie the earlier enemy in the list stays.
        const float distance = (enemy->get_hit_rect().center() - center).length_squared();
        if (!best || distance < best_distance) {
            best = enemy;
            best_distance = distance;
        }
    }
    return best;
}

void PlantAttackBase::lose_target() {
    // step() calls this whenever it finds no target, so the flag makes the hook fire once per
    // loss.
    if (!has_target_)
        return;
    has_target_ = false;
    current_target_.reset();
    _on_target_lost();
}

void PlantAttackBase::change_target(EnemyBase* target) {
    if (has_target_)
        _on_target_lost();
    has_target_ = true;
    current_target_ = target;
    _on_target_acquired(target);
}

bool PlantAttackBase::_cooldown_allows(double dt, double attack_interval) {
    // Time passes only through calls to this method; without them the cooldown stands still. Once
    // it runs out the wait is set anew, dropping any overshoot: 1.0 s at speed 2 gives 0.5 s.
    cooldown_ -= dt;
    if (cooldown_ > STEP_TOLERANCE)
        return false;
    // A stopped or negative speed would never fire again; treat it as no buff.
    cooldown_ =
        attack_speed_multiplier > 0.0 ? attack_interval / attack_speed_multiplier : attack_interval;
    return true;
}

engine::RandomSource* PlantAttackBase::random() const {
    Services* services = stage() ? stage()->service<Services>() : nullptr;
    return services ? &services->random : nullptr;
}

bool PlantAttackBase::roll(double chance) const {
    engine::RandomSource* rng = random();
    // Without a random source the roll fails whatever the chance.
    return rng && rng->real() < chance;
}

}  // namespace game
