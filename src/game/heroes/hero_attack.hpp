#pragma once

#include <sigc++/signal.h>

#include <string>
#include <string_view>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/rgba.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/enemies/enemy_view.hpp"
#include "game/heroes/hero_def.hpp"

namespace engine {
class SoundPlayer;
}

namespace game {

// The hero's attack component, standing at the hero's feet: on every fixed step it takes the
// nearest enemy within range_px of its position and, when its cooldown allows, strikes it
// (melee, with a slash) or shoots a projectile that follows it. Slashes and projectiles are
// its children, placed at the centre of the hero picture.
class HeroAttack : public engine::Element {
public:
    // The hero picture's centre above the feet: where slashes and shots start.
    static constexpr float BODY_CENTER_HEIGHT = 100.0f;
    static constexpr float SFX_DB = -6.0f;
    static constexpr std::string_view SLASH_SOUND = "assets/sounds/hero_slash.wav";
    static constexpr std::string_view ORB_SOUND = "assets/sounds/hero_orb.wav";
    static constexpr std::string_view ARROW_SOUND = "assets/sounds/hero_arrow.wav";

    HeroAttack();

    // --- settings ---
    AttackMode attack_mode = AttackMode::MELEE;
    double attack_interval = 2.0;
    double damage = 2.0;
    // Raised for a while by the carrot's skill; taken into each attack when it starts.
    double bonus_damage = 0.0;
    double range_px = 450.0;
    double projectile_speed = 700.0;
    engine::Rgba projectile_color = engine::Rgba::white();
    bool projectile_is_arrow = false;

    // Takes the hero's way of fighting from its record.
    void configure(const HeroDef& hero);
    // The battle's live enemies, in the order they were registered.
    void setup(EnemyView enemies);

    double cooldown() const { return cooldown_; }
    EnemyBase* current_target() const { return current_target_.get(); }

    void entered() override;
    void step(double dt) override;

    // At the start of every attack, before any damage is dealt.
    sigc::signal<void(EnemyBase*)> attack_fired;

private:
    EnemyBase* nearest_in_reach() const;
    void attack(EnemyBase& target);
    void strike(EnemyBase* target);
    void shoot(EnemyBase& target);
    void play(std::string_view sound);

    EnemyView enemies_;
    double cooldown_ = 0.0;
    engine::Handle<EnemyBase> current_target_;
    engine::Handle<engine::SoundPlayer> sound_;
};

}  // namespace game
