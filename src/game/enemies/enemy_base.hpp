#pragma once

#include <sigc++/signal.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "game/enemies/enemy_kind_def.hpp"
#include "game/enemies/hit_flash.hpp"

namespace engine {
class AnimatedPicture;
}

namespace game {

class EnemyHealthBar;

// What every enemy on the battle map does: walks its waypoints toward the castle, carries
// the timed statuses (slow, vulnerability, burn, stun), takes damage and healing, dies with
// its death animation or reaches the castle, then fades out and leaves.
//
// A kind is an EnemyKindDef record (EnemyKinds); kinds with behaviour of their own derive.
// Children the kind's data file provides: an AnimatedPicture "Sprite" (walk and death
// animations; status tints go on it alone) and an EnemyHealthBar "HealthBar".
class EnemyBase : public engine::Element {
public:
    static constexpr engine::Rgba VULNERABLE_TINT{1.0f, 0.42f, 0.32f, 1.0f};
    static constexpr engine::Rgba BURN_TINT{1.0f, 0.55f, 0.2f, 1.0f};
    static constexpr engine::Rgba SLOW_TINT{0.55f, 0.78f, 1.0f, 1.0f};

    // A bare enemy of no kind: the data file's values alone.
    EnemyBase();
    // An enemy of `kind`, whose values replace the data file's at set-up.
    explicit EnemyBase(const EnemyKindDef& kind);

    // --- settings: the data file may set them; a kind's own values win at set-up ---
    double move_speed = 120.0;
    // In the coordinates of the parent (the spawner); give them before adding the enemy.
    std::vector<engine::Vec2> waypoints;
    double max_health = 100.0;
    double fade_out_time = 0.6;
    bool is_flying = false;
    double hit_radius_px = 30.0;
    double coin_drop_chance = 0.0;
    int coin_drop_amount = 1;
    double diamond_drop_chance = 0.0;
    // Written by the weather for every registered enemy.
    double weather_speed_multiplier = 1.0;
    // Animations of the Sprite, set by the kind.
    std::string walk_anim;
    std::string death_anim;

    // The kind's name ("GreenCaterpillar", "Cockroach", ...); "EnemyBase" without a kind.
    std::string_view kind_name() const { return kind_ ? kind_->kind : "EnemyBase"; }
    // The data file the kind is made from, as the snapshot records it ("scenes/ant").
    std::string_view scene_path() const { return kind_ ? kind_->scene : std::string_view{}; }
    // Boss and BeetleBoss only; the dinosaur boss is not one for the battle's rules.
    bool is_boss() const { return kind_ && kind_->boss; }
    // Null for a bare enemy.
    const EnemyKindDef* kind() const { return kind_; }

    // The square of side 2 x hit_radius_px centred on the enemy's position on the map.
    virtual engine::Rect get_hit_rect() const;

    // The light the map is played in (the night's), multiplied into the status tints.
    void set_light_tint(engine::Rgba light);
    engine::Rgba light_tint() const { return light_tint_; }

    void apply_damage(double amount);
    void heal(double amount);
    void apply_slow(double multiplier, double duration);
    void apply_vulnerability(double multiplier, double duration);
    void apply_burn(double dps, double duration);
    void apply_stun(double duration);

    // Neither dying nor arrived.
    bool is_active() const { return !dying_; }
    bool is_dying() const { return dying_; }
    bool has_arrived() const { return arrived_; }

    double get_current_health() const { return current_health_; }
    int get_target_index() const { return target_index_; }
    double get_slow_multiplier() const { return slow_multiplier_; }
    double get_slow_timer() const { return slow_timer_; }
    double get_vulnerability_multiplier() const { return vulnerability_multiplier_; }
    double get_vulnerability_timer() const { return vulnerability_timer_; }
    double get_burn_dps() const { return burn_dps_; }
    double get_burn_timer() const { return burn_timer_; }
    double get_stun_timer() const { return stun_timer_; }
    // Lit up by the last hit for a moment (HitFlash), drawn over the status tint.
    const HitFlash& hit_flash() const { return flash_; }
    // Ends the flash at once (HitFlashLimit, for a fresher one elsewhere).
    void put_out_flash();

    // For the battle restore, right after the enemy was added and set up. Values outside
    // their ranges are clamped; burn and stun start clear; no event is emitted.
    void restore_state(engine::Vec2 restore_position, int target_index, double current_health,
                       double slow_multiplier = 1.0, double slow_timer = 0.0,
                       double vulnerability_multiplier = 1.0, double vulnerability_timer = 0.0);

    // It walked past its last waypoint.
    sigc::signal<void(EnemyBase*)> reached_castle;
    // Its health reached 0; comes before the death animation starts.
    sigc::signal<void(EnemyBase*)> died;
    // The death animation played to its end; the fade starts now.
    sigc::signal<void(EnemyBase*)> death_animation_finished;
    // (current_health, max_health) after every accepted damage or healing.
    sigc::signal<void(double, double)> health_changed;
    // A hit lit it up (HitFlash started again).
    sigc::signal<void(EnemyBase*)> flash_lit;

    void entered() override;
    // The hit flash fades in battle time.
    void update(double dt) override;
    // Walking and status timers, at the fixed rate. A kind runs this first, then its own.
    void step(double dt) override;

protected:
    // The kind's values over the data file's; a kind with its own state resets it here, after
    // calling this. The common set-up runs right after.
    virtual void set_up_kind();
    // Pictures face right; a kind whose picture faces left says so.
    virtual bool picture_faces_left() const { return false; }
    // Mirrors the Sprite toward the target waypoint when it lies more than 1 px aside.
    void face_target();
    engine::AnimatedPicture* sprite() const;

private:
    void walk(double dt);
    void run_status_timers(double dt);
    void refresh_tint();
    void show_flash();
    void update_health_bar();
    void start_death();
    void finish_death_animation();
    void arrive();
    void start_fade();

    const EnemyKindDef* kind_ = nullptr;
    engine::Handle<engine::AnimatedPicture> sprite_;
    engine::Handle<EnemyHealthBar> health_bar_;

    int target_index_ = 0;
    bool arrived_ = false;
    bool dying_ = false;
    double current_health_ = 100.0;
    double slow_multiplier_ = 1.0;
    double slow_timer_ = 0.0;
    double stun_timer_ = 0.0;
    engine::Rgba light_tint_ = engine::Rgba::white();
    double vulnerability_multiplier_ = 1.0;
    double vulnerability_timer_ = 0.0;
    double burn_dps_ = 0.0;
    double burn_timer_ = 0.0;
    double burn_accumulator_ = 0.0;
    HitFlash flash_;
};

// The live enemies as the battle lists them (its get_enemies() hands out a copy); each
// handle goes null once its enemy is gone, so check it before use.
using EnemyList = std::vector<engine::Handle<EnemyBase>>;
using EnemyProvider = std::function<EnemyList()>;

}  // namespace game
