#include "game/enemies/cart_escort.hpp"

#include <sigc++/functors/mem_fun.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animated_picture.hpp"
#include "engine/anim/tween.hpp"
#include "game/enemies/cart_repair_fx.hpp"
#include "game/enemies/cart_wreck_fx.hpp"
#include "game/enemies/enemy_health_bar.hpp"

namespace game {

namespace {

// A waypoint less than this far aside does not turn the cart, so a steep stretch does not
// flicker between facings.
constexpr float FACING_DEAD_ZONE = 1.0f;
constexpr const char* ROLL_ANIMATION = "roll";

}  // namespace

CartEscort::CartEscort() : engine::Element("CartEscort") {}

void CartEscort::entered() {
    sprite_ = find_as<engine::AnimatedPicture>("CartSprite");
    health_bar_ = find_as<EnemyHealthBar>("HealthBar");
    current_health = max_health;
    show_health(current_health, max_health);
    health_changed.connect(sigc::mem_fun(*this, &CartEscort::show_health));
    if (route_curve)
        take_curve_points({});
    restart_patrol();
}

void CartEscort::apply_route_curve(std::shared_ptr<engine::RouteCurve> curve,
                                   engine::Vec2 route_position) {
    route_curve = std::move(curve);
    set_position(route_position);
    take_curve_points(route_position);
    restart_patrol();
}

void CartEscort::take_curve_points(engine::Vec2 offset) {
    waypoints.clear();
    if (!route_curve)
        return;
    for (const auto& point : route_curve->points())
        waypoints.push_back(point.position + offset);
}

void CartEscort::restart_patrol() {
    finished_ = false;
    direction_ = 1;
    index_ = 0;
    if (!waypoints.empty())
        set_position(waypoints.front());
    // One point is no route to patrol: the cart stands on it, as one without waypoints does.
    set_rolling(waypoints.size() > 1);
}

void CartEscort::step(double dt) {
    if (finished_ || waypoints.size() < 2)
        return;
    const int next = index_ + direction_;
    if (next < 0 || next >= static_cast<int>(waypoints.size())) {
        reach_end();
        return;
    }
    const engine::Vec2 target = waypoints[static_cast<size_t>(next)];
    const double step_length = move_speed * dt;
    if (static_cast<double>((target - position()).length()) <= step_length) {
        set_position(target);
        index_ = next;
        return;
    }
    move_toward(target, step_length);
}

void CartEscort::reach_end() {
    if (!loop_mode) {
        finished_ = true;
        set_rolling(false);
        escort_arrived.emit();
        return;
    }
    if (direction_ > 0) {
        repair();
        direction_ = -1;
        return;
    }
    direction_ = 1;
}

void CartEscort::repair() {
    current_health = max_health;
    health_changed.emit(current_health, max_health);
    ++cycle_;
    emplace_child<CartRepairFX>();
    patrol_cycle_reset.emit();
}

void CartEscort::move_toward(engine::Vec2 target, double step_length) {
    const engine::Vec2 to_target = target - position();
    set_position(position() + to_target.normalized() * static_cast<float>(step_length));
    face(to_target.x);
}

void CartEscort::face(float dx) {
    auto* picture = sprite_.get();
    if (picture && std::abs(dx) > FACING_DEAD_ZONE)
        picture->set_mirrored(dx < 0.0f);
}

void CartEscort::set_rolling(bool rolling) {
    auto* picture = sprite_.get();
    if (!picture)
        return;
    if (!rolling) {
        picture->stop();
        return;
    }
    picture->set_speed_scale(move_speed / ROLL_SPEED);
    picture->play(ROLL_ANIMATION);
}

void CartEscort::show_health(double current, double maximum) {
    if (auto* bar = health_bar_.get())
        bar->set_health(current, maximum);
}

void CartEscort::apply_damage(double amount) {
    if (finished_ || !(amount > 0.0))
        return;
    current_health = std::max(current_health - amount, 0.0);
    health_changed.emit(current_health, max_health);
    if (current_health > 0.0) {
        flash_damage();
        return;
    }
    finished_ = true;
    escort_destroyed.emit();
    break_apart();
}

void CartEscort::flash_damage() {
    auto* picture = sprite_.get();
    if (!picture)
        return;
    if (auto* running = flash_.get())
        running->kill();
    // One tint held, then none: a picture keeps only a few tinted copies for the software
    // renderer, so the flash does not fade through tints. Under the cart, so it goes with it;
    // the picture is the cart's own child.
    picture->set_tint(DAMAGE_TINT);
    engine::Tween* flash = engine::Tween::on(*this);
    flash->wait(DAMAGE_FLASH_TIME).call([picture] { picture->set_tint(engine::Rgba::white()); });
    flash_ = flash;
}

// The wreck stays on the map for its own short show while the cart itself leaves.
void CartEscort::break_apart() {
    if (engine::Element* map = parent()) {
        auto* wreck = map->emplace_child<CartWreckFX>();
        wreck->set_position(position());
    }
    remove_later();
}

}  // namespace game
