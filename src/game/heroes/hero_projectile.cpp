/*
 * Steers a shot at a moving target until it arrives or the target is gone. The values given to
 * setup stay fixed for the flight; each step aims again and moves, and hit deals the damage and
 * queues the removal. The shapes are drawn about the local origin, so position and rotation alone
 * place them.
 */
#include "game/heroes/hero_projectile.hpp"

#include <array>

#include "engine/render/canvas.hpp"

namespace game {
namespace {

constexpr float ORB_RADIUS = 11.0f;
constexpr engine::Rgba ORB_OUTLINE{0.1f, 0.25f, 0.1f, 0.6f};
constexpr engine::Rgba SHAFT_COLOR{0.55f, 0.35f, 0.18f};
constexpr engine::Rgba HEAD_COLOR{0.85f, 0.85f, 0.9f};
constexpr engine::Rgba FLETCH_COLOR{0.9f, 0.6f, 0.2f};

}  // namespace

HeroProjectile::HeroProjectile() : engine::Element("HeroProjectile") {
    set_layer(LAYER);
}

void HeroProjectile::setup(EnemyBase* target, double speed, double damage, engine::Rgba color,
                           bool is_arrow) {
    target_ = target;
    speed_ = speed;
    damage_ = damage;
    color_ = color;
    is_arrow_ = is_arrow;
}

void HeroProjectile::step(double dt) {
    EnemyBase* target = target_.get();
    if (!target) {
        remove_later();
        return;
    }
    const engine::Vec2 aim = target->get_hit_rect().center();
    const engine::Vec2 to_aim = aim - global_position();
    const float distance = to_aim.length();
    // On the aim point itself there is no direction to face, so the arrow keeps its last rotation.
    if (is_arrow_ && distance > 0.0f)
        set_rotation(to_aim.angle());
    if (distance <= HIT_DISTANCE) {
        hit(*target);
        return;
    }
    const auto step = static_cast<float>(speed_ * dt);
    // A step that would reach or pass the aim point lands on it instead, so a fast shot cannot
    // overshoot. At speed 700 and a dt of 1/60 a step is about 11.7. The distance is above
    // HIT_DISTANCE by now, so the division below is never by zero.
    if (step >= distance) {
        set_global_position(aim);
        hit(*target);
        return;
    }
    set_global_position(global_position() + to_aim * (step / distance));
}

void HeroProjectile::hit(EnemyBase& target) {
    // The target can still exist while inactive or waiting for removal; the shot then leaves
    // without dealing damage.
    if (target.is_active() && !target.is_removal_pending())
        target.apply_damage(damage_);
    remove_later();
}

void HeroProjectile::draw(engine::Canvas& canvas) const {
    if (is_arrow_)
        draw_arrow(canvas);
    else
        draw_orb(canvas);
}

void HeroProjectile::draw_orb(engine::Canvas& canvas) const {
    canvas.fill_circle({}, ORB_RADIUS, color_);
    canvas.circle_outline({}, ORB_RADIUS, ORB_OUTLINE, 2.0f);
    canvas.fill_circle({-3.0f, -4.0f}, 4.0f, engine::Rgba::white().with_alpha(0.7f));
}

// Drawn pointing along +x; the projectile turns to its flight.
void HeroProjectile::draw_arrow(engine::Canvas& canvas) const {
    const std::array<engine::Vec2, 2> shaft{{{-16.0f, 0.0f}, {14.0f, 0.0f}}};
    canvas.polyline(shaft, SHAFT_COLOR, 4.0f);
    const std::array<engine::Vec2, 3> head{{{18.0f, 0.0f}, {7.0f, -5.0f}, {7.0f, 5.0f}}};
    canvas.fill_polygon(head, HEAD_COLOR);
    const std::array<engine::Vec2, 2> fletch{{{-12.0f, -4.0f}, {-12.0f, 4.0f}}};
    canvas.polyline(fletch, FLETCH_COLOR, 3.0f);
}

}  // namespace game
