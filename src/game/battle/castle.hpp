#pragma once

#include <sigc++/signal.h>

#include <array>
#include <string_view>

#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"
#include "game/battle/castle_readout.hpp"

namespace engine {
class Label;
class UiElement;
}  // namespace engine

namespace game {

// The castle the enemies walk to: hit points up to a maximum, and a shield that is lost
// first. HpLabel reads "10" or, with a shield, "10(+2)", and shakes on every hit; its
// CastleReadout adds the maximum, the flash of a hit and the warning of the last points.
class Castle {
public:
    static constexpr int MAX_CASTLE_HP = 10;
    static constexpr std::string_view CABBAGE_HERO = "cabbage";
    // Each offset is taken from the resting position, so a shake never drifts.
    static constexpr std::array<engine::Vec2, 8> SHAKE_OFFSETS{{{10.0f, 4.0f},
                                                                {-10.0f, -4.0f},
                                                                {7.0f, 3.0f},
                                                                {-7.0f, -3.0f},
                                                                {4.0f, 2.0f},
                                                                {-4.0f, -2.0f},
                                                                {2.0f, 1.0f},
                                                                {-2.0f, -1.0f}}};
    static constexpr double SHAKE_STEP_TIME = 0.035;
    static constexpr double SHAKE_RETURN_TIME = 0.03;

    explicit Castle(sigc::signal<void(int)>& castle_hp_changed);

    // `heart_icon`, the picture beside the number, flashes and warns with it.
    void attach_readout(engine::Label* hp_label, engine::UiElement* heart_icon = nullptr);
    CastleReadout* readout() const { return readout_.get(); }
    // The readout's position now is where every shake returns to.
    void remember_rest_position();
    engine::Vec2 rest_position() const { return rest_position_; }

    int hit_points() const { return hit_points_; }
    int maximum() const { return maximum_; }
    int shield() const { return shield_; }

    // Hit points up to the maximum; the readout is redrawn by update_hud().
    void fill() { hit_points_ = maximum_; }
    // The castle of a continued battle: hit points limited to 0 ... maximum, the shield at
    // least 0, the readout redrawn; nothing is emitted and the maximum stays.
    void restore(int hit_points, int shield);
    // At least 1; hit points above the new maximum come down to it. The readout is redrawn
    // by update_hud().
    void set_maximum(int maximum);
    // Clamped to 0 .. maximum; the readout is redrawn and castle_hp_changed emitted.
    void set_hit_points(int hit_points);
    // Items, the broccoli skill and the shield per wave add to it; never below 0.
    void add_shield(int points);
    // The shield takes what it can, the hit points the rest (never below 0); then the
    // readout is redrawn, castle_hp_changed emitted and the readout shaken, also when the
    // shield took everything.
    void apply_damage(int amount);
    // A hit the shield did not wholly take: the hit points it cost, after castle_hp_changed.
    sigc::signal<void(int lost)> hit_points_lost;
    void update_hud() const;

    // What an arriving enemy of this kind costs the castle with this hero.
    static int damage_for(std::string_view enemy_kind, std::string_view hero_id);

private:
    void shake();

    sigc::signal<void(int)>& castle_hp_changed_;
    engine::Handle<engine::Label> hp_label_;
    engine::Handle<CastleReadout> readout_;
    engine::Handle<engine::Tween> shake_;
    engine::Vec2 rest_position_;
    int hit_points_ = MAX_CASTLE_HP;
    int maximum_ = MAX_CASTLE_HP;
    int shield_ = 0;
};

}  // namespace game
