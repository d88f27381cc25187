/*
 * Flies one bullet and decides whom it hits. Look, size, colour and the boomerang flag are copied
 * from the owner at launch, while speed, damage, homing and piercing are read from it as the
 * bullet flies. A step follows the boomerang, homing or straight path and sweeps for enemies in
 * the way. All damage goes through hit, whose list of enemies already struck prevents repeats and
 * is weighed against piercing. The bullet leaves when its lifetime ends or its owner is gone.
 */
#include "game/plants/blaster_bullet.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/render/canvas.hpp"
#include "game/plants/blaster_attack.hpp"
#include "game/plants/mist_cloud.hpp"

namespace game {

namespace {

constexpr float MIST_SPIN_SPEED = 1.3f;
// In radians per second: 12 is nearly two turns a second.
constexpr float BOOMERANG_SPIN_SPEED = 12.0f;
constexpr int ORB_CORNERS = 16;
const engine::Rgba HIGHLIGHT = engine::Rgba::white();
// Needles and boomerangs are edged in a dark shade of their own colour, so they read on grass.
constexpr float OUTLINE_SHADE = 0.4f;
constexpr float OUTLINE_WIDTH = 3.0f;

engine::Rgba outline_of(engine::Rgba fill) {
    return {fill.r * OUTLINE_SHADE, fill.g * OUTLINE_SHADE, fill.b * OUTLINE_SHADE, fill.a};
}

// The order settles mixed settings. With both mist and boomerang set, the bullet looks like mist
// but still flies as a boomerang.
BlasterBullet::Look look_of(const BlasterAttack& owner) {
    if (owner.mist)
        return BlasterBullet::Look::mist;
    if (owner.boomerang)
        return BlasterBullet::Look::boomerang;
    if (owner.needle)
        return BlasterBullet::Look::needle;
    return BlasterBullet::Look::orb;
}

// The point of the segment from a to b nearest to p.
engine::Vec2 nearest_on_segment(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p) {
    const engine::Vec2 ab = b - a;
    const float length_squared = ab.length_squared();
    // Both ends are the same point, and the division below would be by zero.
    if (length_squared <= 0.0f)
        return a;
    // The share of the way from a to b, held to the ends. From (0, 0) to (10, 0), the point (4, 3)
    // gives 0.4 and so (4, 0), while (14, 3) gives 1.4, cut to 1, and so b.
    const float t = std::clamp((p - a).dot(ab) / length_squared, 0.0f, 1.0f);
    return a + ab * t;
}

void kill(EnemyBase& enemy) {
    // Uses the ordinary damage path with an amount above any finite health.
    enemy.apply_damage(std::numeric_limits<double>::infinity());
}

}  // namespace

BlasterBullet::BlasterBullet() : engine::Element("Bullet") {
    set_layer(LAYER);
}

void BlasterBullet::launch(BlasterAttack* owner, EnemyBase* target, engine::Vec2 direction,
                           double boomerang_range) {
    owner_ = owner;
    target_ = target;
    face(direction);
    boomerang_range_ = boomerang_range;
    if (!owner)
        return;
    // Copied once, so a later change of the owner's settings does not switch a flying bullet
    // between flight modes or looks.
    boomerang_ = owner->boomerang;
    look_ = look_of(*owner);
    radius_ = static_cast<float>(owner->bullet_radius);
    color_ = owner->bullet_color;
}

void BlasterBullet::entered() {
    // The handle check keeps a bullet that enters again from getting a second cloud.
    if (look_ == Look::mist && !mist_cloud_)
        mist_cloud_ = emplace_child<MistCloud>(radius_, color_);
}

void BlasterBullet::face(engine::Vec2 direction) {
    direction_ = direction;
    set_rotation(direction.angle());
}

void BlasterBullet::step(double dt) {
    lifetime_left_ -= dt;
    BlasterAttack* owner = owner_.get();
    if (lifetime_left_ <= 0.0 || !owner) {
        remove_later();
        return;
    }
    const auto seconds = static_cast<float>(dt);
    if (MistCloud* cloud = mist_cloud_.get()) {
        spin_ += MIST_SPIN_SPEED * seconds;
        cloud->set_rotation(spin_);
        // The remaining lifetime serves as the clock: the cloud swells and shrinks between 0.95
        // and 1.05 of its size about every 1.26 seconds.
        const auto pulse = static_cast<float>(1.0 + 0.05 * std::sin(5.0 * lifetime_left_));
        cloud->set_scale({pulse, pulse});
    }
    const auto step = static_cast<float>(owner->bullet_speed * dt);
    if (boomerang_) {
        fly_boomerang(*owner, step);
        spin_ += BOOMERANG_SPIN_SPEED * seconds;
        return;
    }
    EnemyBase* target = target_.get();
    if (owner->homing && target) {
        fly_homing(*owner, *target, step);
        // The homing hit may have used the bullet up; sweeping after that could strike one enemy
        // too many.
        if (is_removal_pending())
            return;
    } else {
        move_by(direction_ * step);
    }
    // Homing bullets sweep too, so an enemy in the way is hit and counts against piercing before
    // the target is reached.
    sweep_point(*owner);
}

void BlasterBullet::fly_homing(BlasterAttack& owner, EnemyBase& target, float step) {
    const engine::Vec2 to_target = target.get_hit_rect().center() - global_position();
    const float distance = to_target.length();
    if (distance <= HIT_DISTANCE) {
        hit(owner, &target);
        // A bullet with piercing left drops its target and flies straight on along direction_. If
        // it kept the target it would stay at that enemy, since hit ignores one already struck.
        if (used_up(owner))
            remove_later();
        else
            target_.reset();
        return;
    }
    // The move is capped at the distance, so a long step ends on the target's centre and not
    // beyond it.
    move_by(to_target * (std::min(step, distance) / distance));
    // Kept up to date so that the bullet holds its last heading once the target is gone.
    direction_ = to_target / distance;
    // Only the needle has a shape that must point along its flight; turning an orb would swing its
    // highlight around.
    if (owner.needle)
        set_rotation(direction_.angle());
}

void BlasterBullet::fly_boomerang(BlasterAttack& owner, float step) {
    // travelled_ counts up to the range on the way out and down to zero on the way back, and the
    // bullet leaves at zero. direction_ is not changed on the way back; the bullet moves against
    // it.
    if (!returning_) {
        EnemyBase* target = target_.get();
        if (owner.homing && target) {
            const engine::Vec2 to_target = target->get_hit_rect().center() - global_position();
            if (to_target.length() > HIT_DISTANCE) {
                face(to_target.normalized());
            } else {
                hit(owner, target);
                target_.reset();
            }
        }
        travelled_ += step;
        move_by(direction_ * step);
        if (travelled_ >= boomerang_range_) {
            travelled_ = boomerang_range_;
            returning_ = true;
            target_.reset();
            // Forgetting the hits lets the boomerang strike the same enemies once more on its way
            // back. The sweep at the end of this step already counts for the way back.
            hits_.clear();
        }
    } else {
        travelled_ -= step;
        if (travelled_ <= 0.0) {
            remove_later();
            return;
        }
        // The start must be read before the move, since the sweep covers the whole stretch flown
        // in this step and so catches enemies lying between its two ends.
        const engine::Vec2 from = global_position();
        move_by(direction_ * -step);
        sweep_segment(owner, from, global_position());
    }
    sweep_point(owner);
}

void BlasterBullet::sweep_point(BlasterAttack& owner) {
    const engine::Vec2 at = global_position();
    for (const auto& handle : owner.current_enemies()) {
        EnemyBase* enemy = swept(handle);
        // Only the bullet's centre is tested here; its radius plays no part.
        if (!enemy || !enemy->get_hit_rect().contains(at))
            continue;
        hit(owner, enemy);
        // Boomerangs ignore piercing and are ended by distance. For other bullets, leaving inside
        // the loop keeps the limit exact: with piercing 0 and two overlapping enemies, only the
        // first in the list is hit.
        if (!boomerang_ && used_up(owner)) {
            remove_later();
            return;
        }
    }
}

void BlasterBullet::sweep_segment(BlasterAttack& owner, engine::Vec2 from, engine::Vec2 to) {
    const auto widen = static_cast<float>(owner.bullet_radius);
    for (const auto& handle : owner.current_enemies()) {
        EnemyBase* enemy = swept(handle);
        if (!enemy)
            continue;
        const engine::Rect box = enemy->get_hit_rect();
        // Growing the box by the bullet's radius lets a near pass count. The path is judged by its
        // point nearest to the box's centre.
        if (box.grown(widen).contains(nearest_on_segment(from, to, box.center())))
            hit(owner, enemy);
    }
}

void BlasterBullet::hit(BlasterAttack& owner, EnemyBase* enemy) {
    if (!enemy || has_hit(enemy))
        return;
    // Noted before any damage, so an executing hit uses up piercing like an ordinary one.
    hits_.emplace_back(enemy);
    // The ratio looks at health before the damage: with a maximum of 100 and a ratio of 0.2, an
    // enemy at 20 dies at once, while one at 25 takes normal damage.
    if (owner.execute_ratio > 0.0 &&
        enemy->get_current_health() <= enemy->max_health * owner.execute_ratio) {
        kill(*enemy);
        return;
    }
    enemy->apply_damage(owner.damage + owner.bonus_damage);
    // This limit looks at what the damage left: 5 health less 2 damage is 3, which an execute_hp
    // of 3 turns into a kill.
    if (owner.execute_hp > 0.0 && enemy->get_current_health() <= owner.execute_hp)
        kill(*enemy);
}

EnemyBase* BlasterBullet::swept(const engine::Handle<EnemyBase>& handle) const {
    EnemyBase* enemy = handle.get();
    // The list was fetched at the start of the step: one killed since has left the battle's.
    if (!enemy || !enemy->is_active() || has_hit(enemy))
        return nullptr;
    return enemy;
}

bool BlasterBullet::has_hit(const EnemyBase* enemy) const {
    // The handle of an enemy that is gone no longer matches anyone, but it stays in the list and
    // so still counts in used_up.
    return std::any_of(hits_.begin(), hits_.end(),
                       [enemy](const auto& handle) { return handle.get() == enemy; });
}

bool BlasterBullet::used_up(const BlasterAttack& owner) const {
    // Piercing 0 allows one hit, piercing 2 allows three.
    return static_cast<int>(hits_.size()) > owner.piercing;
}

void BlasterBullet::draw(engine::Canvas& canvas) const {
    switch (look_) {
        case Look::mist:
            break;  // the cloud child draws itself one layer up
        case Look::boomerang:
            draw_boomerang(canvas);
            break;
        case Look::needle:
            draw_needle(canvas);
            break;
        case Look::orb:
            draw_orb(canvas);
            break;
    }
}

void BlasterBullet::draw_orb(engine::Canvas& canvas) const {
    const float r = radius_;
    canvas.fill_regular_polygon({}, r, ORB_CORNERS, color_);
    // Offset to the upper left of the centre and scaled with the radius, so it keeps its place on
    // an orb of any size.
    const std::array<engine::Vec2, 4> shine{{{-0.35f * r, -0.35f * r},
                                             {0.25f * r, -0.4f * r},
                                             {0.1f * r, -0.1f * r},
                                             {-0.25f * r, -0.05f * r}}};
    canvas.fill_polygon(shine, HIGHLIGHT.with_alpha(0.75f));
}

void BlasterBullet::draw_needle(engine::Canvas& canvas) const {
    const float r = radius_;
    // Drawn with its longer point along +x, which the element's rotation turns to the flight. With
    // radius 9 it reaches 30.6 ahead and 21.6 behind.
    const std::array<engine::Vec2, 4> body{
        {{3.4f * r, 0.0f}, {0.0f, -0.55f * r}, {-2.4f * r, 0.0f}, {0.0f, 0.55f * r}}};
    canvas.fill_polygon(body, color_);
    canvas.polyline(body, outline_of(color_), OUTLINE_WIDTH, true);
    const std::array<engine::Vec2, 4> shine{{{2.2f * r, -0.14f * r},
                                             {-1.4f * r, -0.14f * r},
                                             {-1.4f * r, -0.04f * r},
                                             {2.2f * r, -0.04f * r}}};
    canvas.fill_polygon(shine, HIGHLIGHT.with_alpha(0.55f));
}

void BlasterBullet::draw_boomerang(engine::Canvas& canvas) const {
    const float r = radius_;
    const std::array<engine::Vec2, 4> body{
        {{1.5f * r, 0.0f}, {0.0f, -0.7f * r}, {-1.5f * r, 0.0f}, {0.0f, 0.7f * r}}};
    // Only the body spins. The transform is popped before the highlight is drawn, so the shine
    // holds still while the body turns beneath it.
    canvas.push_transform(engine::Transform::from_parts({}, spin_, {1.0f, 1.0f}));
    canvas.fill_polygon(body, color_);
    canvas.polyline(body, outline_of(color_), OUTLINE_WIDTH, true);
    canvas.pop_transform();
    const std::array<engine::Vec2, 4> shine{
        {{0.7f * r, 0.0f}, {0.0f, -0.3f * r}, {-0.5f * r, 0.0f}, {0.0f, 0.3f * r}}};
    canvas.fill_polygon(shine, HIGHLIGHT.with_alpha(0.6f));
}

}  // namespace game
