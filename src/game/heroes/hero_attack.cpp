#include "game/heroes/hero_attack.hpp"

#include <utility>

#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_player.hpp"
#include "engine/core/stage.hpp"
#include "game/heroes/hero_projectile.hpp"
#include "game/heroes/slash_fx.hpp"

namespace game {
namespace {

// Sums of 1/60 s steps drift by a few ulps; this keeps the interval on whole steps.
constexpr double STEP_TOLERANCE = 1e-9;

}  // namespace

HeroAttack::HeroAttack() : engine::Element("HeroAttack") {}

void HeroAttack::configure(const HeroDef& hero) {
    attack_mode = hero.attack_mode;
    attack_interval = hero.attack_interval;
    damage = hero.damage;
    range_px = hero.range_px;
    projectile_color = hero.projectile_color;
    projectile_is_arrow = hero.projectile_is_arrow;
}

void HeroAttack::setup(EnemyView enemies) {
    enemies_ = std::move(enemies);
}

void HeroAttack::entered() {
    if (sound_)
        return;
    auto* player = emplace_child<engine::SoundPlayer>("HeroSfx");
    player->set_volume_db(SFX_DB);
    player->set_bus(std::string(engine::Mixer::SFX));
    sound_ = player;
}

// The cooldown runs down with or without a target, so after an idle spell the hero strikes
// the moment an enemy comes into reach.
void HeroAttack::step(double dt) {
    if (cooldown_ > 0.0)
        cooldown_ -= dt;
    EnemyBase* target = nearest_in_reach();
    current_target_ = target;
    if (!target || cooldown_ > STEP_TOLERANCE)
        return;
    cooldown_ = attack_interval;
    attack(*target);
}

EnemyBase* HeroAttack::nearest_in_reach() const {
    if (!enemies_)
        return nullptr;
    const engine::Stage* on_stage = stage();
    const engine::Vec2 feet = global_position();
    const auto reach = static_cast<float>(range_px * range_px);
    EnemyBase* best = nullptr;
    float best_distance = 0.0f;
    for (const auto& handle : enemies_.enemies(on_stage ? on_stage->step_count() : 0)) {
        EnemyBase* enemy = handle.get();
        if (!enemy || !enemy->is_active() || enemy->is_removal_pending())
            continue;
        const float distance = (enemy->get_hit_rect().center() - feet).length_squared();
        if (distance <= reach && (!best || distance < best_distance)) {
            best = enemy;
            best_distance = distance;
        }
    }
    return best;
}

void HeroAttack::attack(EnemyBase& target) {
    const engine::Handle<EnemyBase> aimed(&target);
    attack_fired.emit(&target);
    EnemyBase* still_there = aimed.get();
    if (attack_mode == AttackMode::MELEE) {
        strike(still_there);
        play(SLASH_SOUND);
        return;
    }
    if (still_there)
        shoot(*still_there);
    play(projectile_is_arrow ? ARROW_SOUND : ORB_SOUND);
}

// The slash faces the target, or points right when the target is gone.
void HeroAttack::strike(EnemyBase* target) {
    engine::Vec2 direction{1.0f, 0.0f};
    if (target) {
        const engine::Vec2 toward = target->get_hit_rect().center() - global_position();
        if (toward.length_squared() > 0.0f)
            direction = toward.normalized();
        if (target->is_active() && !target->is_removal_pending())
            target->apply_damage(damage + bonus_damage);
    }
    emplace_child<SlashFX>(direction)->set_position({0.0f, -BODY_CENTER_HEIGHT});
}

void HeroAttack::shoot(EnemyBase& target) {
    auto projectile = std::make_unique<HeroProjectile>();
    projectile->setup(&target, projectile_speed, damage + bonus_damage, projectile_color,
                      projectile_is_arrow);
    projectile->set_position({0.0f, -BODY_CENTER_HEIGHT});
    add_child(std::move(projectile));
}

// One player for all three sounds: a new attack cuts off the last one's sound.
void HeroAttack::play(std::string_view sound) {
    engine::SoundPlayer* player = sound_.get();
    if (!player)
        return;
    player->set_stream(std::string(sound));
    player->play();
}

}  // namespace game
