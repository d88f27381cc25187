#pragma once

#include <sigc++/signal.h>

#include <memory>
#include <vector>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/data/route_curve.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace engine {
class AnimatedPicture;
class Tween;
}  // namespace engine

namespace game {

class EnemyHealthBar;

// The escort cart: a slow wooden cart with a health bar of its own that patrols its route
// back and forth. At the far end it is repaired to full health and a new patrol cycle
// starts; at zero health it breaks apart and leaves the map. It knows nothing of enemies:
// the battle finds who runs into it and calls apply_damage.
//
// Children its data file provides: an EnemyHealthBar "HealthBar" and, optionally, an
// AnimatedPicture "CartSprite" facing right, whose "roll" animation turns the wheels.
class CartEscort : public engine::Element {
public:
    // The speed the roll animation's frames are drawn for; other speeds scale its rate.
    static constexpr double ROLL_SPEED = 42.0;
    static constexpr double DAMAGE_FLASH_TIME = 0.25;
    static constexpr engine::Rgba DAMAGE_TINT{1.0f, 0.4f, 0.35f, 1.0f};

    CartEscort();

    // --- settings: the data file may set them ---
    // The patrol route, in the coordinates of the cart's parent (the battle map).
    std::vector<engine::Vec2> waypoints;
    // When set, its point positions replace the waypoints at set-up.
    std::shared_ptr<engine::RouteCurve> route_curve;
    double max_health = 40.0;
    // Pixels per second; no slow, stun or weather reaches the cart.
    double move_speed = 42.0;
    // An enemy whose position is at most this far from the cart's runs into it.
    double collision_radius = 90.0;
    // Back and forth for ever; without it the cart stops for good at its last waypoint.
    bool loop_mode = true;

    // max_health from set-up on.
    double current_health = 40.0;

    // A new route: the curve's points, placed at `route_position` in the parent's
    // coordinates (as the enemy routes of the map are placed at their holder), and the patrol
    // starts again from the first of them.
    void apply_route_curve(std::shared_ptr<engine::RouteCurve> curve, engine::Vec2 route_position);
    // Ignored once the cart is finished and for amounts that are not above 0.
    void apply_damage(double amount);
    // Until the cart is destroyed or, without loop mode, has arrived.
    bool is_active() const { return !finished_; }

    // The waypoint the cart stands on or last reached.
    int current_index() const { return index_; }
    // +1 outward, -1 on the way back.
    int direction() const { return direction_; }
    // The patrol cycle it is in: 1 at first, one more after each repair.
    int cycle() const { return cycle_; }

    // It reached its last waypoint with loop mode off.
    sigc::signal<void()> escort_arrived;
    // Its health reached 0; it leaves the map at the end of the frame.
    sigc::signal<void()> escort_destroyed;
    // (current_health, max_health) after every accepted damage and every repair.
    sigc::signal<void(double, double)> health_changed;
    // It reached the far end in loop mode and was repaired: a new patrol cycle starts.
    sigc::signal<void()> patrol_cycle_reset;

    void entered() override;
    void step(double dt) override;

private:
    void take_curve_points(engine::Vec2 offset);
    void restart_patrol();
    // The end of the route: stop for good, or repair and turn, or just turn.
    void reach_end();
    void repair();
    void move_toward(engine::Vec2 target, double step_length);
    void face(float dx);
    void set_rolling(bool rolling);
    void show_health(double current, double maximum);
    void flash_damage();
    void break_apart();

    engine::Handle<engine::AnimatedPicture> sprite_;
    engine::Handle<EnemyHealthBar> health_bar_;
    engine::Handle<engine::Tween> flash_;
    int index_ = 0;
    int direction_ = 1;
    int cycle_ = 1;
    bool finished_ = false;
};

}  // namespace game
