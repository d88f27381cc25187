#pragma once

#include <sigc++/signal.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vec2.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/enemies/enemy_view.hpp"

namespace engine {
class RandomSource;
class SoundPlayer;
}  // namespace engine

namespace game {

class PlantCell;

// What every plant's attack component shares: the reach around its cell, the choice of the
// nearest enemy in reach on every fixed step, sleep and stun, the buff fields the battle
// writes, the plant's level and the attack sound. A kind derives and overrides the hooks;
// it keeps its own damage and interval and applies its level row in entered(), after
// calling PlantAttackBase::entered().
//
// The battle sets `level`, adds the component under the plant picture, then calls setup().
class PlantAttackBase : public engine::Element {
public:
    // One row of a kind's level table: damage, then seconds between attacks.
    struct LevelStats {
        double damage = 1.0;
        double attack_interval = 1.0;
    };
    using LevelTable = std::array<LevelStats, 3>;

    static constexpr float ATTACK_SFX_DB = -8.0f;
    static constexpr const char* DEFAULT_ATTACK_SFX = "assets/sounds/hero_orb.wav";

    PlantAttackBase();
    ~PlantAttackBase() override;

    // --- settings ---
    double range_left_px = 160.0;
    double range_right_px = 160.0;
    double range_top_px = 120.0;
    double range_bottom_px = 120.0;
    // Flying enemies are not taken as targets.
    bool ground_only = false;

    // --- written by others ---
    // Divides every attack interval (the battle's buff refresh).
    double attack_speed_multiplier = 1.0;
    // Added to the base damage of every hit (the buff refresh).
    double bonus_damage = 0.0;
    // Scales the four reach extents (fog).
    double weather_range_multiplier = 1.0;
    // The sleep hazard; a sleeping component does nothing at all.
    bool is_sleeping = false;
    // 1 to 3, set before the component enters the map.
    int level = 1;

    // Stores the cell the reach is measured from and the battle's enemy list.
    void setup(PlantCell* target_cell, EnemyView enemies);
    // The cell's rectangle on the map grown by the (weather-scaled) extents; an empty rectangle
    // without a cell.
    engine::Rect get_attack_rect() const;
    // The stun timer becomes the larger of itself and `duration`.
    void apply_stun(double duration);

    double stun_timer() const { return stun_timer_; }
    bool has_target() const { return has_target_; }
    EnemyBase* current_target() const { return current_target_.get(); }
    PlantCell* cell() const;
    bool has_cell() const;
    const EnemyView& enemy_view() const { return enemy_view_; }
    // The battle's list for this fixed step, shared by the target choice, whatever the
    // component has in flight and every other plant; empty without a view. An enemy killed
    // earlier in the same step is still in it: users skip those that are not active.
    const EnemyList& current_enemies() const;

    // Creates the attack sound player. A kind that overrides this calls it first, then
    // applies its level row and builds its parts.
    void entered() override;
    // Sleep, stun, target choice and the hooks, at the fixed rate.
    void step(double dt) override;

    // Rectangles that only touch along an edge do not overlap: a positive area is needed.
    static bool overlaps_with_area(const engine::Rect& a, const engine::Rect& b);

    // The row of `table` for this level: below 1 the first, above 3 the third.
    template <class Row>
    const Row& level_row(const std::array<Row, 3>& table) const {
        return table[static_cast<size_t>(std::clamp(level, 1, 3) - 1)];
    }

    // --- hooks, in the order the step consults them ---
    // Data path of the attack sound, asked once at set-up; empty for none.
    virtual std::string _get_attack_sfx_stream() const;
    // Every enemy, unless ground_only and it flies; only active enemies are asked.
    virtual bool _accepts_enemy(const EnemyBase& enemy) const;
    // A new current target (never null from the base).
    virtual void _on_target_acquired(EnemyBase* /*target*/) {}
    // The current target is gone or replaced.
    virtual void _on_target_lost() {}
    // A step without any target.
    virtual void _on_idle(double /*dt*/) {}
    // A step with a target; `valid_enemies` are the accepted enemies in reach, in the
    // battle's order. The buffer is reused: do not keep it past the call.
    virtual void _on_attack(EnemyBase* /*target*/, double /*dt*/,
                            const EnemyList& /*valid_enemies*/) {}

    // Restarts the attack sound from its beginning and announces the strike: every kind plays
    // it as it strikes.
    void _play_attack_sfx();

    // A strike (a shot, a throw, a burst, a damage tick of the flame).
    sigc::signal<void()> struck;
    // The valid enemy whose hit-rectangle centre is nearest the cell centre, the earlier one
    // on ties; `excluded` is never chosen. Null when there is none.
    EnemyBase* _pick_nearest(const EnemyList& enemies, const EnemyBase* excluded = nullptr) const;

protected:
    // The cell's rectangle and centre on the map; empty / (0, 0) without a cell.
    engine::Rect cell_rect() const;
    engine::Vec2 cell_center() const { return cell_rect().center(); }
    // The cooldown rule of the kinds that attack at intervals: lowers the cooldown by dt and,
    // once it is not above 0 (within a hair, so intervals land on whole steps), sets it to interval
    // / attack_speed_multiplier (the overshoot dropped) and answers true.
    bool _cooldown_allows(double dt, double attack_interval);
    double cooldown() const { return cooldown_; }
    // The game's random source, or null without the services: the component then leaves
    // nothing to chance (no roll comes up, nothing jitters).
    engine::RandomSource* random() const;
    // True with the given chance; never without a random source.
    bool roll(double chance) const;
    // A sound of the component on the effects bus, so the effect volume governs it.
    engine::SoundPlayer* add_effect_sound(const char* name, std::string stream, float volume_db);

private:
    void ensure_attack_sfx();
    void collect_valid_enemies();
    void lose_target();
    void change_target(EnemyBase* target);

    engine::Handle<PlantCell> cell_;
    EnemyView enemy_view_;
    bool has_target_ = false;
    engine::Handle<EnemyBase> current_target_;
    double stun_timer_ = 0.0;
    double cooldown_ = 0.0;
    engine::Handle<engine::SoundPlayer> attack_sfx_;
    EnemyList valid_enemies_;
};

}  // namespace game
