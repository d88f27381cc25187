/*
 * Carries one enemy from set-up to removal. Entering lays the kind's values over the element's
 * own, fills its health and puts it on the first waypoint. Each step then counts down a stun, or
 * lands on a waypoint, or walks on and runs the other status timers. Damage from outside and from
 * the burn goes through one method, which can start death. Death and arrival both set dying_,
 * which shuts out further steps, damage, healing and new statuses, and both end in the fade that
 * removes the element.
 */
#include "game/enemies/enemy_base.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/animated_picture.hpp"
#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/loading/animation_set.hpp"
#include "game/enemies/death_puff.hpp"
#include "game/enemies/enemy_health_bar.hpp"

namespace game {

namespace {

// A waypoint less than this far aside does not turn the picture, so a straight vertical
// stretch does not flicker between facings.
constexpr float FACING_DEAD_ZONE = 1.0f;
// Sums of per-step burn shares drift below whole points (60 x 1/60 < 1); this much is
// forgiven so a burn deals all it promises.
constexpr double BURN_ROUNDING = 1e-9;
// The hit radius the death puff is drawn for; bigger enemies get a bigger one.
constexpr double PUFF_HIT_RADIUS = 30.0;

}  // namespace

EnemyBase::EnemyBase() : engine::Element("EnemyBase") {}

EnemyBase::EnemyBase(const EnemyKindDef& kind) : engine::Element("EnemyBase"), kind_(&kind) {}

void EnemyBase::set_up_kind() {
    if (!kind_)
        return;
    move_speed = kind_->move_speed;
    max_health = kind_->max_health;
    walk_anim = kind_->walk_anim;
    death_anim = kind_->death_anim;
    // The flag can only switch flying on; false leaves the data file's choice, just as a radius of
    // 0 does below.
    if (kind_->flying)
        is_flying = true;
    if (kind_->hit_radius > 0.0)
        hit_radius_px = kind_->hit_radius;
    if (kind_->drops_set) {
        coin_drop_chance = kind_->coin_drop_chance;
        coin_drop_amount = kind_->coin_drop_amount;
        diamond_drop_chance = kind_->diamond_drop_chance;
    }
}

engine::AnimatedPicture* EnemyBase::sprite() const {
    return sprite_.get();
}

// The kind's values must be in place first, since the starting health is read from max_health and
// the first animation from walk_anim.
void EnemyBase::entered() {
    set_up_kind();
    sprite_ = find_as<engine::AnimatedPicture>("Sprite");
    health_bar_ = find_as<EnemyHealthBar>("HealthBar");

    current_health_ = max_health;
    update_health_bar();
    if (auto* picture = sprite(); picture && !walk_anim.empty())
        picture->play(walk_anim);

    if (waypoints.empty()) {
        spdlog::warn("[{}] waypoints is empty — enemy stays put", kind_name());
        return;
    }
    set_position(waypoints.front());
    // The enemy already stands on waypoint 0, so it heads for waypoint 1. With a single waypoint
    // the index is already past the end, and step() leaves the enemy there without an arrival.
    target_index_ = 1;
}

void EnemyBase::update(double dt) {
    if (!flash_.is_lit())
        return;
    flash_.advance(dt);
    show_flash();
}

void EnemyBase::step(double dt) {
    if (dying_ || arrived_ || target_index_ >= static_cast<int>(waypoints.size()))
        return;
    // A stunned enemy does nothing but wait, so its slow, vulnerability and burn timers stand
    // still as well.
    if (stun_timer_ > 0.0) {
        stun_timer_ = std::max(0.0, stun_timer_ - dt);
        return;
    }
    const engine::Vec2 target = waypoints[static_cast<size_t>(target_index_)];
    // The factors multiply: speed 120, slow 0.5, weather 1 and a step of 1/60 s give 1 px.
    const double step_length = move_speed * slow_multiplier_ * weather_speed_multiplier * dt;
    const engine::Vec2 to_target = target - position();
    // Landing exactly on the waypoint keeps the enemy from overshooting it; whatever length is
    // left over is not carried into the next stretch.
    if (step_length >= static_cast<double>(to_target.length())) {
        set_position(target);
        ++target_index_;
        if (target_index_ >= static_cast<int>(waypoints.size()))
            arrive();
        return;
    }
    walk(step_length);
    run_status_timers(dt);
}

void EnemyBase::walk(double step_length) {
    // step() calls this only when the target is further away than step_length, so the move cannot
    // pass it.
    const engine::Vec2 direction =
        (waypoints[static_cast<size_t>(target_index_)] - position()).normalized();
    set_position(position() + direction * static_cast<float>(step_length));
    face_target();
}

void EnemyBase::face_target() {
    auto* picture = sprite();
    if (!picture || target_index_ >= static_cast<int>(waypoints.size()))
        return;
    const float dx = waypoints[static_cast<size_t>(target_index_)].x - position().x;
    if (std::abs(dx) <= FACING_DEAD_ZONE)
        return;
    const bool target_left = dx < 0.0f;
    // A picture drawn facing left is mirrored only for a target on the right, and one drawn facing
    // right only for a target on the left.
    picture->set_mirrored(target_left != picture_faces_left());
}

void EnemyBase::run_status_timers(double dt) {
    if (slow_timer_ > 0.0) {
        slow_timer_ -= dt;
        // The multiplier goes back to 1 only when the timer runs out here, and the tint must
        // follow it.
        if (slow_timer_ <= 0.0) {
            slow_timer_ = 0.0;
            slow_multiplier_ = 1.0;
            refresh_tint();
        }
    }
    if (vulnerability_timer_ > 0.0) {
        vulnerability_timer_ -= dt;
        if (vulnerability_timer_ <= 0.0) {
            vulnerability_timer_ = 0.0;
            vulnerability_multiplier_ = 1.0;
            refresh_tint();
        }
    }
    if (burn_timer_ > 0.0) {
        burn_timer_ -= dt;
        // Burn gathers as fractions and is dealt in whole points: 3 per second at 1/60 s adds 0.05
        // a step, so one point falls about every 20 steps.
        burn_accumulator_ += burn_dps_ * dt;
        if (burn_accumulator_ + BURN_ROUNDING >= 1.0) {
            const double whole = std::floor(burn_accumulator_ + BURN_ROUNDING);
            // The forgiven rounding can make the whole part a hair larger than the sum, hence the
            // floor at 0.
            burn_accumulator_ = std::max(0.0, burn_accumulator_ - whole);
            // This takes the same path as a hit, so vulnerability raises it, the flash lights up,
            // and it can kill the enemy in the middle of this method.
            apply_damage(whole);
        }
        if (burn_timer_ <= 0.0) {
            burn_timer_ = 0.0;
            burn_dps_ = 0.0;
            burn_accumulator_ = 0.0;
            refresh_tint();
        }
    }
}

// A radius of 30 at (100, 100) gives a square from (70, 70) to (130, 130).
engine::Rect EnemyBase::get_hit_rect() const {
    const auto radius = static_cast<float>(hit_radius_px);
    return {global_position() - engine::Vec2{radius, radius}, {2.0f * radius, 2.0f * radius}};
}

void EnemyBase::apply_damage(double amount) {
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // amounts.
    if (dying_ || !(amount > 0.0))
        return;
    current_health_ = std::max(current_health_ - amount * vulnerability_multiplier_, 0.0);
    flash_.start();
    show_flash();
    flash_lit.emit(this);
    health_changed.emit(current_health_, max_health);
    update_health_bar();
    // The exact comparison works because the clamp above yields exactly 0. Listeners hear of the
    // final health before died is emitted.
    if (current_health_ == 0.0)
        start_death();
}

void EnemyBase::heal(double amount) {
    if (dying_ || !(amount > 0.0))
        return;
    current_health_ = std::min(current_health_ + amount, max_health);
    health_changed.emit(current_health_, max_health);
    update_health_bar();
}

// Slows do not stack: the stronger multiplier and the longer time are kept separately. A slow of
// 0.5 for 2 s followed by 0.8 for 5 s leaves 0.5 for 5 s. Vulnerability and burn merge the same
// way.
void EnemyBase::apply_slow(double multiplier, double duration) {
    if (dying_ || multiplier >= 1.0)
        return;
    slow_multiplier_ = std::min(slow_multiplier_, multiplier);
    slow_timer_ = std::max(slow_timer_, duration);
    refresh_tint();
}

void EnemyBase::apply_vulnerability(double multiplier, double duration) {
    if (dying_ || !(multiplier > 1.0))
        return;
    vulnerability_multiplier_ = std::max(vulnerability_multiplier_, multiplier);
    vulnerability_timer_ = std::max(vulnerability_timer_, duration);
    refresh_tint();
}

void EnemyBase::apply_burn(double dps, double duration) {
    if (dying_ || !(dps > 0.0))
        return;
    burn_dps_ = std::max(burn_dps_, dps);
    burn_timer_ = std::max(burn_timer_, duration);
    refresh_tint();
}

void EnemyBase::apply_stun(double duration) {
    if (dying_ || !(duration > 0.0))
        return;
    stun_timer_ = std::max(stun_timer_, duration);
}

void EnemyBase::restore_state(engine::Vec2 restore_position, int target_index,
                              double current_health, double slow_multiplier, double slow_timer,
                              double vulnerability_multiplier, double vulnerability_timer) {
    set_position(restore_position);
    // The index may equal the waypoint count, meaning there is nowhere left to walk. The lower
    // limit of 1 keeps the clamp's bounds in order when the list is empty.
    const int last = std::max(1, static_cast<int>(waypoints.size()));
    target_index_ = std::clamp(target_index, 1, last);
    current_health_ = std::clamp(current_health, 0.0, std::max(0.0, max_health));
    slow_multiplier_ = std::max(0.0, slow_multiplier);
    slow_timer_ = std::max(0.0, slow_timer);
    vulnerability_multiplier_ = std::max(1.0, vulnerability_multiplier);
    vulnerability_timer_ = std::max(0.0, vulnerability_timer);
    burn_dps_ = 0.0;
    burn_timer_ = 0.0;
    burn_accumulator_ = 0.0;
    stun_timer_ = 0.0;
    update_health_bar();
    refresh_tint();
}

void EnemyBase::set_light_tint(engine::Rgba light) {
    light_tint_ = light;
    refresh_tint();
}

void EnemyBase::refresh_tint() {
    auto* picture = sprite();
    if (!picture)
        return;
    // One status colour shows at a time, vulnerability before burn before slow; the map's light is
    // multiplied over it in every case.
    engine::Rgba status = engine::Rgba::white();
    if (vulnerability_multiplier_ > 1.0)
        status = VULNERABLE_TINT;
    else if (burn_timer_ > 0.0)
        status = BURN_TINT;
    else if (slow_multiplier_ < 1.0)
        status = SLOW_TINT;
    picture->set_tint(status * light_tint_);
}

void EnemyBase::put_out_flash() {
    flash_.stop();
    show_flash();
}

void EnemyBase::show_flash() {
    if (auto* picture = sprite())
        picture->set_flash(flash_.strength());
}

void EnemyBase::update_health_bar() {
    if (auto* bar = health_bar_.get())
        bar->set_health(current_health_, max_health);
}

void EnemyBase::start_death() {
    // Set before died is emitted, so a listener that deals more damage cannot start a second
    // death.
    dying_ = true;
    died.emit(this);
    if (auto* bar = health_bar_.get())
        bar->set_visible(false);
    // A hit radius of 45 gives a puff scale of 1.5; the scale stays between 0.5 and 3.
    add_child(std::make_unique<DeathPuff>(
        static_cast<float>(std::clamp(hit_radius_px / PUFF_HIT_RADIUS, 0.5, 3.0))));
    // Without its death animation the walking picture stays for the fade.
    double length = 0.0;
    auto* picture = sprite();
    if (picture && picture->animations() && picture->animations()->has(death_anim)) {
        picture->play(death_anim, true);
        length = picture->animation_length(death_anim);
    }
    // The wait stays 0 when there is no death animation, so both cases reach the fade through the
    // same callback.
    engine::Timer::after(*this, length, [this] { finish_death_animation(); });
}

void EnemyBase::finish_death_animation() {
    death_animation_finished.emit(this);
    start_fade();
}

void EnemyBase::arrive() {
    arrived_ = true;
    // Marks the enemy inactive as well, so is_active() turns false without died being emitted or a
    // death animation played.
    dying_ = true;
    reached_castle.emit(this);
    start_fade();
}

void EnemyBase::start_fade() {
    // Starts from the present opacity, so a half-transparent enemy does not jump back to full. The
    // element is removed only after the fade.
    engine::Tween::on(*this)
        ->property([this](float opacity) { set_opacity(opacity); }, opacity(), 0.0f,
                   std::max(0.0, fade_out_time))
        .call([this] { remove_later(); });
}

}  // namespace game
